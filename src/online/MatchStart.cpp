/*
 * Gets the room for an online match, made anew from the player's selection or fetched by its id,
 * and passes it to the listener. Requests for a room go through ask(), which turns a reply without
 * results into the room-missing alert. A new match that the back-end refuses leads to the lobby
 * with the reason. Each room is checked to be one of the player's own before the listener gets it.
 */
#include "online/MatchStart.hpp"

#include <nlohmann/json.hpp>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Invitable.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::match {

using base::Field;
using base::Json;
using services::Action;
using services::Params;

namespace {

void ask(Table& table, int site, Action action, const Params& params,
         std::function<void(const Field& results)> listener) {
  request(table.app, table.scope, {.number = site, .tag = FromTag::NoInternetConnection, .accepts = anyReply},
          action, params, [&table, listener = std::move(listener)](const services::Reply& reply) {
            if (!reply.results().present()) return showRoomMissing(table);
            listener(reply.results());
          });
}

/// Back to the lobby, and the player is told why: an invitation that came while the background was chosen,
/// for one, counts towards the game limit.
void refuseNewRoom(Table& table) {
  checkRefusedMatch(table.app, table.scope,
                    {.number = alertNumbers::kRefusedMatch, .tag = FromTag::NoInternetConnection},
                    [&table](Invitable answer) {
                      // The App is taken from the table before the table is left, and the
                      // explanation runs on the session's scope, since it is given after the
                      // return to the lobby.
                      App& app = table.app;
                      table.backToLobby();
                      explainRefusedMatch(app, app.session, answer);
                    });
}

void askForNewRoom(Table& table, Action action, const Params& params, RoomListener listener) {
  ask(table, alertNumbers::kNewRoom, action, params,
      [&table, listener = std::move(listener)](const Field& results) {
        // The result is either the literal false, for a refusal, or the room itself, so false has
        // to be ruled out before it is read as a room.
        if (results["result"].json() == false) return refuseNewRoom(table);
        listener(readOwnRoom(table.app, results["result"]));
      });
}

}  // namespace

void newGame(Table& table, RoomListener listener) {
  const App& app = table.app;
  const auto& selection = app.player.selection;
  // The back-end's background numbers are one higher than the selection's: choice 0 is sent as 1.
  const int background = selection.background + 1;
  Params room{{"lang", codeOf(selection.language)}, {"gMode", codeOf(selection.gameMode)}};
  if (selection.opponentFrom == OpponentFrom::Random) {
    // For a random game the background goes beside the room, as there is no list of players to put
    // it in.
    return askForNewRoom(table, Action::NewRandomGame, {{"room", room}, {"bgIdx", background}}, listener);
  }

  room.emplace_back("players", Json::array({{{"PlayFabId", app.playerId()}, {"bgIdx", background}},
                                            {{"PlayFabId", app.opponent.playerId}}}));
  // A match against a chosen opponent takes two requests: the first fetches a name, which becomes
  // the room's id in the second. The room and the listener are captured by value because newGame()
  // has returned before the reply comes.
  ask(table, alertNumbers::kRoomName, Action::GenerateRoomName, {},
      [&table, room, listener](const Field& results) {
        Params named = room;
        named.emplace_back("id", results["result"].text());
        askForNewRoom(table, Action::NewGame, {{"room", named}}, listener);
      });
}

void resumeGame(Table& table, RoomListener listener) {
  App& app = table.app;
  // value() throws when no room is set, so `App::room` must be filled before a match is resumed.
  ask(table, alertNumbers::kRoom, Action::GetRoom, {{"roomid", app.room.value().id}},
      [&app, listener = std::move(listener)](const Field& results) {
        rules::Room room = readOwnRoom(app, results);
        app.analytics->report("general:resumegame");
        listener(std::move(room));
      });
}

rules::Room readOwnRoom(const App& app, const Field& field) {
  rules::Room room = rules::readRoom(field);
  if (!room.hasPlayer(app.playerId())) field.fail("must be a match of the player's");
  return room;
}

void showRoomMissing(Table& table) {
  const data::Texts& t = table.app.texts();
  table.app.engine.setActivityIndicator(false);
  table.scope.alert({t.titles.gameName, t.messages.matchNotLoaded, {t.buttons.back}, [&table](int) {
                       table.backToLobby();
                     }});
}

}  // namespace quillori::match
