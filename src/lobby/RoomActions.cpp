#include "lobby/RoomActions.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/DictionaryFile.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Nudges.hpp"
#include "app/Retry.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/NewGame.hpp"
#include "app/screens/Progress.hpp"
#include "app/screens/Settings.hpp"
#include "data/Achievements.hpp"
#include "data/Texts.hpp"
#include "lobby/GameRow.hpp"
#include "rules/RoomJson.hpp"

namespace quillori {

using services::Action;

namespace {

/// Loads the lobby again to show what became of an action. A player who has gone on meanwhile, to a match
/// say, is left there, and the lobby is brought up to date when it shows next.
void reloadLobby(App& app) {
  if (app.navigator().state() != GameState::Lobby) return app.lobby->refreshWhenShown();
  app.lobby->loadLobby();
}

}  // namespace

void RoomActions::open(const GameRow& row, std::optional<int> idx) {
  if (!select(row, idx)) return;
  app_.unreadChats = row.unreadChats();
  enterMatch();
}

void RoomActions::accept(const GameRow& row, int idx, std::size_t rowPosition) {
  if (!select(row, idx)) return;
  std::vector<int>& queue = app_.turnQueue.waiting;
  queue.insert(queue.begin() + std::min(rowPosition, queue.size()), idx);
  app_.achievementChecks->checkAchievement(data::achievements::kFirstChallenge);
  app_.analytics->report("mainscreen:accinvit");
  enterMatch();
}

bool RoomActions::select(const GameRow& row, std::optional<int> idx) {
  const rules::Room& room = row.room();
  auto& selection = app_.player.selection;
  app_.room = room;
  selection.language = room.language;
  if (!hasDictionary(app_, room.language)) {
    app_.dictionaryDownload->offer();
    return false;
  }
  selection.matchEntry = MatchEntry::Resume;
  selection.gameMode = room.gameMode;
  app_.turnQueue.playing = idx;
  app_.opponent.picture = row.picture();
  return true;
}

void RoomActions::enterMatch() {
  app_.gameStart->resumeOnlineGame();
  app_.lobby->hide();
}

// The lobby's actions outlive it, and whatever the server made of them shows in the lobby that follows. One
// that is refused says so, and may be given up.
Site RoomActions::siteOf(bool reloadsInFull) {
  Site site{.alert = {.giveUpButton = &data::AlertButtons::cancel}};
  site.onGiveUp = [&app = app_, reloadsInFull] {
    reloadsInFull ? reloadLobby(app) : app.lobby->refreshWhenShown();
  };
  return site;
}

void RoomActions::decline(const rules::Room& room) {
  app_.loadingOverlay->show();
  app_.room = room;
  app_.analytics->report("mainscreen:rjcinvit");
  request(app_, app_.session, siteOf(true), Action::RejectGame, {{"room", toJson(room)}},
          [&app = app_](const auto&) { reloadLobby(app); });
}

void RoomActions::resign(const rules::Room& room) {
  notices::askYesNo(app_, scope_, app_.texts().titles.resign, app_.texts().messages.resignFromLobby,
                    [this, room] { sendResignation(room); });
}

void RoomActions::sendResignation(const rules::Room& room) {
  app_.analytics->report("general:resigngame");
  app_.loadingOverlay->show();
  app_.room = room;
  request(app_, app_.session, siteOf(true), Action::ResignGame, {{"room", toJson(room)}},
          [&app = app_, opponent = room.opponentOf(app_.playerId()).playerId](const auto&) {
            sendTurnNotice(app, opponent);
            app.lobby->getUpToDateRooms();
          });
}

void RoomActions::poke(const rules::Room& room) {
  app_.room = room;
  app_.analytics->report("mainscreen:poke");
  // Its button is gone at the tap, and comes back with the lobby's rows if the poke is given up.
  request(app_, app_.session, siteOf(false), Action::Poke, {{"roomid", room.id}});
}

}  // namespace quillori
