/*
 * Runs an online match from getting its room to leaving the table. Once the room has come, start()
 * prepares the table and then the chat; when the table is laid out, the relay and the next-match
 * button join in. Refreshing, resigning, rematching and chatting each begin here and pass on to
 * those helpers or to other screens. Requests about the match on show run on the table's scope,
 * while a resignation and a rematch use longer-lived ones, so that they can finish without the
 * table.
 */
#include "online/OnlineMode.hpp"

#include <nlohmann/json.hpp>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Holdings.hpp"
#include "app/Invitable.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Nudges.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/NewGame.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "match/board/PullDown.hpp"
#include "match/panels/Announcements.hpp"
#include "match/panels/Ending.hpp"
#include "match/panels/WordPanel.hpp"
#include "match/powers/PowerBar.hpp"
#include "match/powers/SwapView.hpp"
#include "online/MatchStart.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::match {

using services::Action;
using services::Reply;

namespace {

/// Long enough to see the overlay's progress bar fill.
constexpr auto kRefreshPause = 500ms;

constexpr Mode::Traits kTraits{.state = GameState::OnlineMatch,
                               .liftEvent = "gameplay:cardsListener:began",
                               .header = HeaderGroup::OnlineMatch,
                               .store = StoreChoice::None,
                               .isBackHeldWhileCelebrating = true,
                               .isOpponentAPerson = true,
                               .isRoomOnDevice = false,
                               .counts = {.results = true, .score = true, .powerUses = true},
                               .isLesson = false,
                               .areWaysOnInside = false};

}  // namespace

// The helpers receive the mode while it is still being built, so their constructors may keep the
// reference but must not call into it.
OnlineMode::OnlineMode(Table& table)
    : Mode(table, kTraits),
      relay_(table, *this),
      reload_(table, *this),
      turns_(table, *this),
      nextMatch_(table) {}

void OnlineMode::start() {
  App& app = table_.app;
  const bool isNew = app.player.selection.matchEntry == MatchEntry::New;
  const auto onRoom = [this, &app, isNew](rules::Room room) {
    table_.afterPrepare(std::move(room), {.isNew = isNew});
    // Preparing can end without a table that is set up, and the chat below needs the table's
    // layers.
    if (!table_.isSetUp()) return;
    // A new match has no unread messages, while for a resumed one the count was put into the App
    // beforehand.
    if (isNew) app.unreadChats = 0;
    app.headerBar->showUnreadCount(app.unreadChats);
    app.matchChat->init(table_.layers.chat);
    if (!isNew) app.matchChat->resumeChat();
  };
  // If no room can be had, onRoom is not called and the chat is never set up.
  isNew ? newGame(table_, onRoom) : resumeGame(table_, onRoom);
}

void OnlineMode::onLaidOut() {
  relay_.onLaidOut();
  nextMatch_.offer();
}

bool OnlineMode::onPullDown() {
  manualRefresh();
  return true;
}

void OnlineMode::manualRefresh() {
  App& app = table_.app;
  relay_.join();
  // Reply, lost connection and giving up all end here, because the pull-down has to be released
  // and the overlay hidden in each case. Only a reply can say that the table is behind.
  const auto finish = [this, &app](bool isBehind) {
    app.loadingOverlay->setLoadingProgress(100);
    table_.scope.after(kRefreshPause, [this, &app, isBehind] {
      if (isBehind) reload_.reloadRoom();
      app.matchChat->getChat();
      table_.pullDown().release();
      app.loadingOverlay->hide();
    });
  };
  // A look that met no connection is the player's to pull for again.
  request(
      app, table_.scope,
      {.alert = {.giveUpButton = &data::AlertButtons::cancel},
       .accepts = anyReply,
       .onExhausted =
           [finish](bool online) {
             if (!online) finish(false);
           },
       .onGiveUp = [finish] { finish(false); }},
      Action::GetLastMove, {{"roomid", table_.state().room().id}}, [this, finish](const Reply& reply) {
        // The reply is compared with the room's last move as it stands when the reply arrives, not
        // when it was asked for. A reply without results counts as up to date, so the room is not
        // reloaded.
        finish(reply.results().present() && reply.results().json() != table_.state().room().lastMove.text());
      });
}

void OnlineMode::resign() {
  App& app = table_.app;
  app.analytics->report("general:resigngame");
  app.loadingOverlay->show();
  // Whether it worked shows in the lobby. The resignation outlives the table, which it leaves once answered;
  // one answered after the player has left the table is told from the lobby, as the lobby's own is.
  const auto wasAtTable = std::make_shared<bool>(false);
  // The guard keeps this from running once the table's scope has closed, and the flag then stays
  // false. The flag is shared through a pointer because the reply's callback reads what this one
  // has written.
  const auto leave = table_.scope.guard([this, wasAtTable] {
    *wasAtTable = true;
    relay_.oweTurnNotice();
    table_.backToLobby();
  });
  // The request runs on the session's scope, and its callback holds a copy of the opponent's id,
  // since by then there may be no table to ask.
  request(app, app.session,
          {.alert = {.giveUpButton = &data::AlertButtons::cancel}, .onGiveUp = [&app] { app.stopWaiting(); }},
          Action::ResignGame, {{"room", toJson(table_.state().room())}},
          [&app, leave, wasAtTable, opponent = table_.state().opponent().playerId](const Reply&) {
            // This must come before the flag is read: at the table it sets the flag and leaves the
            // turn notice to the relay. Otherwise the notice is sent here and the lobby is told to
            // refresh.
            leave();
            if (*wasAtTable) return;
            sendTurnNotice(app, opponent);
            app.lobby->refreshWhenShown();
          });
}

void OnlineMode::onBack() {
  // Before the table is set up there is no purchase to lose, so the key leaves at once.
  if (!table_.isSetUp()) return table_.backToLobby();
  // The key waits for a power that has been paid for to be given.
  if (table_.powerBar().use().isUnderWay()) return;
  // What was bought for this turn goes with the table, so only then is the player asked first.
  if (!isPurchasePending()) return table_.backToLobby();
  const data::Texts& t = table_.app.texts();
  notices::askYesNo(table_.app, table_.scope, t.titles.areYouSure, t.messages.leaveLosesPurchase,
                    [this] { table_.backToLobby(); });
}

// A purchase counts only during the player's own turn in an open match. It is pending while a
// charged card, a bought super swap or a word laid out by a power has not been used up.
bool OnlineMode::isPurchasePending() const {
  const MatchState& state = table_.state();
  if (!state.isPlayersTurn() || !state.room().isOpen()) return false;
  return state.chargedCard() || table_.swapView().isSuperSwapBought() ||
         table_.powerBar().use().isWordLaidOut();
}

void OnlineMode::rematch() {
  App& app = table_.app;
  checkInvitable(app, table_.scope,
                 {.number = alertNumbers::kOnlineRematch, .tag = FromTag::NoInternetConnection},
                 [this, &app](Invitable answer) {
                   app.engine.setActivityIndicator(false);
                   if (answer == Invitable::Yes) return startRematch();
                   // The game limit leads to the premium offer here, while the other refusals are
                   // explained at the table.
                   if (answer == Invitable::NeedsUpgrade) return app.offers->showPremiumOffer();
                   explainRefusal(app, table_.scope, answer);
                 });
}

void OnlineMode::startRematch() {
  App& app = table_.app;
  app.loadingOverlay->show();
  // The finished match goes first, so that nothing of it waits for the coins.
  engine::Scope& onward = table_.onward;
  table_.hide();
  // The scope used is `onward`, because the table's own match has been hidden by now. The callback
  // therefore captures the App and not the mode. The balance is taken before the new match starts,
  // as its table shows it on opening.
  request(app, onward, {.number = alertNumbers::kOnlineNextMatch, .tag = FromTag::NoInternetConnection},
          services::backendCalls::getUserCombinedInfo(app.ticket()), [&app](const Reply& reply) {
            // The next table shows it as it opens.
            takeBalance(app, app.session, reply, reply.data()["VirtualCurrency"]["DC"],
                        reply.data()["figuresOrder"], true);
            app.gameStart->newGameAgainstOpponent();
          });
}

void OnlineMode::onChat() {
  // The chat stays shut until the table is set up, and while the ending shows its letters.
  if (!table_.isSetUp() || table_.ending().areLettersShown()) return;
  App& app = table_.app;
  app.headerBar->hideFlyingCoin();
  // Announcements and pop-ups are put away before the chat opens over the table.
  hideAnnouncements();
  table_.layers.popUps.setVisible(false);
  // Once the match is being celebrated or its end screen is ready, the chat can still be read but
  // nothing can be sent.
  const bool isOver = table_.ending().isCelebrating() || table_.ending().isEndScreenReady();
  app.matchChat->show({.canSend = !isOver});
}

void OnlineMode::hideAnnouncements() {
  table_.announcements().hideForChat();
  table_.wordPanel().hideForChat();
}

void OnlineMode::onClose() {
  relay_.leave();
  table_.app.matchChat->destroyChat();
}

}  // namespace quillori::match
