/*
 * Sends each way of starting a match through prepare() and then on to its next screen. prepare()
 * has to come first, because the later screens read the selection to decide what to request, where
 * Back leads and which table opens. A random match opens the search, and a known opponent or a bot
 * leads to the background tiles. A resumed match goes straight to the table unless the player is
 * still marked as invited.
 */
#include "newgame/GameStartRouter.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Retry.hpp"
#include "app/screens/Match.hpp"
#include "data/layout/Default.hpp"
#include "newgame/RandomSearch.hpp"

namespace quillori {
namespace {

struct Computer {
  std::string_view name;
  data::Picture portrait;
};

/// By level.
constexpr std::array<Computer, rules::kLevels.size()> kComputers{{
    {"Baby Vaku", data::DEFAULT::PORTRAITEASY},
    {"Cool Vaku", data::DEFAULT::PORTRAITMEDIUM},
    {"Vedudaduv", data::DEFAULT::PORTRAITEXTREME},
}};

}  // namespace

GameStartRouter::GameStartRouter(App& app) : GameStart(app), search_(app.session) {}

void GameStartRouter::prepare(MatchEntry entry, OpponentFrom from) {
  // Ends a search left from an earlier start, so that it cannot go on beside the new match.
  // newRandomGame() opens its own only afterwards.
  search_.close();
  app_.navigator().moveTo(GameState::PreparingMatch);
  app_.player.selection.matchEntry = entry;
  app_.player.selection.opponentFrom = from;
  // Whatever screen an online match was entered from (a notification reaches one from any), its new game is
  // chosen on the create-game screen.
  if (from != OpponentFrom::Bot) app_.navigator().leadMatchLanguageTo(AfterMatchLanguage::CreateGame);
}

void GameStartRouter::newRandomGame() {
  prepare(MatchEntry::New, OpponentFrom::Random);
  search_.open(app_);
}

void GameStartRouter::newGameAgainstOpponent() {
  prepare(MatchEntry::New, OpponentFrom::Known);
  app_.backgroundSelect->show();
}

void GameStartRouter::newBotGame(rules::Level level) {
  prepare(MatchEntry::New, OpponentFrom::Bot);
  // The level's value is the index, so the table has to keep the order of the levels.
  const Computer& computer = kComputers[static_cast<std::size_t>(level)];
  // Replaces the opponent as a whole, so a social id from an earlier match does not stay behind.
  app_.opponent = {.playerId = std::string(rules::botIdOf(level)),
                   .name = std::string(computer.name),
                   .picture = std::string(computer.portrait.NAME())};
  app_.singlePlayer->hide();
  app_.backgroundSelect->show();
}

void GameStartRouter::resumeOnlineGame() {
  prepare(MatchEntry::Resume, OpponentFrom::Known);
  app_.loadingOverlay->show();
  // `app_.room` has to hold the match before this is called.
  const rules::Room& room = app_.room.value();
  const rules::PlayerEntry& own = room.player(app_.playerId());
  const rules::PlayerEntry& other = room.opponentOf(app_.playerId());
  app_.opponent.playerId = other.playerId;
  app_.opponent.socialId = other.social ? other.social->socialId : "";
  app_.opponent.name = other.displayName;

  if (room.hasPlayer(app_.playerId()) && own.isInvited) {
    // Until it is answered the lobby would offer the invitation again.
    request(app_, app_.session, {.alert = {.giveUpButton = &data::AlertButtons::cancel}},
            services::Action::UpdateInvitation,
            {{"roomid", room.id}, {"PlayFabId", app_.playerId()}, {"Invitation", 0}});
    // Does not wait for the reply. The request runs in the session's scope, not in that of a
    // screen.
    return app_.backgroundSelect->show();
  }
  // A match already joined keeps the background noted in its room, and skips both the tiles and
  // the versus screen.
  app_.player.selection.background = own.background;
  app_.onlineMatch->show(own.background);
}

}  // namespace quillori
