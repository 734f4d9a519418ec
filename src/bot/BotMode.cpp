#include "bot/BotMode.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Holdings.hpp"
#include "app/Journal.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/screens/NewGame.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Dealer.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/Ending.hpp"
#include "rules/ComputerMove.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::match {

using services::Reply;

namespace {

/// Long enough for the player to see who is thinking.
constexpr auto kThinking = 550ms;
constexpr auto kRecheck = 600ms;

constexpr BotMode::GateNumbers kNewMatchGate{alertNumbers::kBotNewMatch, alertNumbers::kBotNewMatchRefused,
                                             alertNumbers::kBotNewMatchUnsuccessful};
constexpr BotMode::GateNumbers kEndTurnGate{alertNumbers::kBotEndTurn, alertNumbers::kBotEndTurnRefused,
                                            alertNumbers::kBotEndTurnUnsuccessful};
constexpr BotMode::GateNumbers kSubmitGate{alertNumbers::kBotSubmit, alertNumbers::kBotSubmitRefused,
                                           alertNumbers::kBotSubmitUnsuccessful};

// The computer's own end panel holds its ways on, and its add-friend button is dimmed. The back button asks
// before a match that is near its end is left (onBack).
constexpr Mode::Traits kTraits{.state = GameState::BotMatch,
                               .liftEvent = "BotGamePlay:cardsListener:began",
                               .header = HeaderGroup::BotMatch,
                               .store = StoreChoice::Coin,
                               .isBackHeldWhileCelebrating = false,
                               .isOpponentAPerson = false,
                               .isRoomOnDevice = true,
                               .counts = {.results = false, .score = false, .powerUses = true},
                               .isLesson = false,
                               .areWaysOnInside = true};

}  // namespace

BotMode::BotMode(Table& table, std::string_view botId, rules::Language language)
    : Mode(table, kTraits),
      level_(rules::levelOf(botId).value()),
      knowledge_(table.app.engine.areas().documents, table.app.engine.areas().resources),
      turnGate_(table.scope.child()) {
  knowledge_.prepare(language);
  knowledge_.keep(language);
}

BotMode::BotMode(Table& table, int background)
    : BotMode(table, table.app.opponent.playerId, table.app.player.selection.language) {
  background_ = background;
}

void BotMode::start() {
  leaderboardGate(table_.scope, kNewMatchGate,
                  {{"lang", rules::codeOf(table_.app.player.selection.language)}}, [this] { newGame(); });
}

void BotMode::newGame() {
  App& app = table_.app;
  const rules::RoomSeed seed{
      .id = fmt::format("KPW-VX-{}-{}-BOT", app.playerId(),
                        formats::formatLocalTime(app.engine.wallTime(), "%Y%m%d%H%M%S")),
      .players = {{{app.playerId(), app.player.authentication.displayName},
                   {app.opponent.playerId, app.opponent.name}}},
      .language = app.player.selection.language,
      .gameMode = app.player.selection.gameMode,
      .creatorId = app.playerId()};
  rules::Room room = referee_.generateRoom(seed, now(), app.random);
  room.player(app.playerId()).background = background_;
  table_.afterPrepare(std::move(room), {.isNew = true});
}

void BotMode::leaderboardGate(engine::Scope& scope, GateNumbers numbers, services::Params params,
                              std::function<void()> onPass) {
  App& app = table_.app;
  request(app, scope,
          {.number = numbers.unanswered,
           .refusedNumber = numbers.refused,
           .unsuccessfulNumber = numbers.unsuccessful,
           .alert = kRequestFailedOk,
           .accepts = [](const Reply& reply) { return reply.ok() && reply.results()["isSuccess"].flagOr(); },
           .keepsCounter = true,
           .onExhausted =
               [this](bool online) {
                 if (!online && table_.isSetUp()) table_.turns().giveUp();
               }},
          services::Action::WriteSinglePlayerLeaderboard, std::move(params),
          [onPass = std::move(onPass)](const Reply&) { onPass(); });
}

void BotMode::send(Turn turn) {
  const rules::Row ownPiles = turn.request.room.player(turn.request.playerId).row;
  // The referee rules on a copy of itself, so that a turn that never passes the gate has not happened.
  rules::DeviceReferee referee = referee_;
  const rules::Ruling ruling = turn.action == rules::Action::SuperSwap
                                   ? referee.endTurnSuperSwap(std::move(turn.request), now())
                                   : referee.endTurn(std::move(turn.request), now());
  if (!ruling.isAccepted()) {
    table_.turns().giveUp();
    return takeRefereesRoom();
  }
  const auto commit = [this, referee, room = ruling.room] {
    // The table gives the turn up when the player answers a lost connection meanwhile: then it has not
    // happened.
    if (!table_.turns().isSending()) return;
    referee_ = referee;
    accept(room);
  };
  if (turn.action == rules::Action::Finish) {
    reportFinishedWords(ruling.room.language, ownPiles);
    return commit();
  }
  turnGate_.close();
  const bool isSubmit = turn.action == rules::Action::Submit;
  // The turn names its match, whose boosts it spends.
  services::Params params{{"lang", rules::codeOf(ruling.room.language)}, {"roomid", ruling.room.id}};
  // The server keeps the player's best words, and hears of these nowhere else.
  if (isSubmit) {
    params.emplace_back("word", ruling.room.lastWord.word);
    params.emplace_back("point", ruling.room.lastWord.value);
  }
  leaderboardGate(turnGate_, isSubmit ? kSubmitGate : kEndTurnGate, std::move(params), commit);
}

// Finishing scores the words left on the player's row without the check that other turns pass, so the server
// hears of them here, for the player's best words.
void BotMode::reportFinishedWords(rules::Language language, const rules::Row& piles) {
  App& app = table_.app;
  for (const rules::Pile& pile : piles) {
    if (!rules::isWord(pile)) continue;
    request(app, app.session,
            {.alert = {.title = &data::AlertTitles::sendError,
                       .message = &data::AlertMessages::notDelivered,
                       .giveUpButton = &data::AlertButtons::cancel}},
            services::Action::WriteSinglePlayerLeaderboard,
            {{"lang", rules::codeOf(language)},
             {"roomid", table_.state().room().id},
             {"word", rules::wordOf(pile)},
             {"point", rules::wordValue(pile)}});
  }
}

void BotMode::accept(const rules::Room& room) {
  table_.app.retryCount = 0;
  table_.turns().accept(room, [this, action = room.lastAction, language = room.language] {
    if (action.kind != rules::Action::Save && action.kind != rules::Action::Submit) return;
    knowledge_.learn(action.word, action.amount, language);
  });
}

/// A refusal means that the table and the referee disagree, and the referee is right.
void BotMode::takeRefereesRoom() {
  table_.rooms().showOpponentsTurn(referee_.acceptedRoom().value());
}

// A computer that was only waiting for the new cards need not wait for its next look at the table.
void BotMode::onLaidOut() {
  const auto hasFlown = [](const BoardView::Place& place) { return place.card.isNew; };
  if (wait_.active() && std::ranges::any_of(table_.boardView().places(), hasFlown)) startBot();
}

void BotMode::startBot() {
  wait_.cancel();
  const MatchState& state = table_.state();
  if (state.isPlayersTurn() || !state.room().isOpen()) return;
  if (table_.dealer().isDealing() || !table_.gates.opponentsTurn.isOpen()) {
    wait_ = table_.scope.after(kRecheck, [this] { startBot(); });
    return;
  }
  table_.app.engine.cancelTouch();
  table_.app.botThinking->show(level_, state.opponent().displayName);
  wait_ = table_.scope.after(kThinking, [this] { playBotTurn(); });
}

void BotMode::playBotTurn() {
  rules::computerMove::Result result = rules::computerMove::playTurn(
      table_.state().room(), level_, knowledge_, referee_, now(), table_.app.random);
  table_.app.botThinking->hide();
  table_.app.retryCount = 0;
  if (!result.isAccepted) return takeRefereesRoom();
  // Only the device knows that the computer gave up, so the result is owed until the services have it; the
  // player goes on to the lobby meanwhile.
  if (result.room.resigned) {
    table_.app.journal->owe(Owed::ComputerResult, services::Action::SettleComputerMatch,
                            {{"room", rules::roomToText(result.room)}});
  }
  table_.rooms().showOpponentsTurn(std::move(result.room));
}

void BotMode::resign() {
  App& app = table_.app;
  const std::string& roomId = table_.state().room().id;
  app.analytics->designEvent(fmt::format("general:resigngame:{}:{}", app.playerId(), roomId));
  app.analytics->logEvent(nameOf(app.navigator().state()), "general:resigngame:" + roomId, app.playerId());
  wait_.cancel();
  app.loadingOverlay->show();
  // The resignation outlives the table, which it leaves once answered, and is owed until then, also after
  // the player gives up waiting or closes the game.
  app.journal->pay(
      app.session,
      {.alert = {.giveUpButton = &data::AlertButtons::cancel}, .onGiveUp = [&app] { app.stopWaiting(); }},
      Owed::ComputerResult, services::Action::ResignGame, resignation(),
      table_.scope.guard([this](const Reply&) { table_.backToLobby(); }));
}

services::Params BotMode::resignation() const {
  return {{"room", toJson(table_.state().room())}};
}

void BotMode::onBack() {
  if (!table_.isSetUp() || table_.ending().isEndScreenReady()) return table_.backToLobby();
  const Ending& ending = table_.ending();
  const bool isEnding =
      table_.state().closedCards() == 0 || ending.isCelebrating() || ending.isAwaitingReward();
  if (!isEnding) return askToLeave();
  // This near the end the match is played out to its reward, unless the reward could not be fetched anyway.
  connectivity::checkInternetConnection(table_.app, table_.scope, [this](bool online) {
    if (!online) askToLeave();
  });
}

void BotMode::askToLeave() {
  const data::Texts& t = table_.app.texts();
  notices::askYesNo(table_.app, table_.scope, t.titles.areYouSure, t.messages.leaveLosesMatch, [this] {
    // The player was told that leaving loses the match, and it counts so, once the services hear of it.
    if (table_.isSetUp() && table_.state().room().isOpen()) {
      table_.app.journal->owe(Owed::ComputerResult, services::Action::ResignGame, resignation());
    }
    table_.backToLobby();
  });
}

void BotMode::rematchBot() {
  App& app = table_.app;
  app.engine.setActivityIndicator(false);
  app.loadingOverlay->show();
  connectivity::checkInternetConnection(app, table_.scope, [this, &app](bool online) {
    if (!online) return connectivity::alertNoInternetConnection(app, FromTag::NoInternetConnection);
    // The finished match goes first, so that nothing of it waits for the coins.
    engine::Scope& onward = table_.onward;
    table_.hide();
    request(app, onward, {.number = alertNumbers::kBotNextMatch, .tag = FromTag::NoInternetConnection},
            services::backendCalls::getUserCombinedInfo(app.ticket()),
            [&app, level = level_](const Reply& reply) {
              // The next table shows it as it opens.
              takeBalance(app, app.session, reply, reply.data()["VirtualCurrency"]["DC"],
                          reply.data()["figuresOrder"], true);
              app.player.selection.matchEntry = MatchEntry::New;
              app.gameStart->newBotGame(level);
            });
  });
}

void BotMode::onClose() {
  table_.app.botThinking->hide();
  // The match lives on this table alone, so a power's use kept for it can never be asked for again.
  if (table_.isSetUp()) table_.app.journal->forgetRoom(table_.state().room().id);
}

base::Date BotMode::now() const {
  return base::Date::onDevice(std::chrono::sys_seconds(std::chrono::seconds(table_.app.engine.wallTime())));
}

}  // namespace quillori::match
