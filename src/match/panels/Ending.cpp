#include "match/panels/Ending.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Holdings.hpp"
#include "app/Journal.hpp"
#include "app/Retry.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "match/controls/Plates.hpp"
#include "match/ending/EndPanel.hpp"
#include "match/ending/Farewell.hpp"
#include "match/ending/QuilloriLetters.hpp"
#include "match/ending/Result.hpp"
#include "match/panels/Announcements.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::match {

Ending::Ending(Table& table)
    : table_(table), letters_(table.scope), panel_(table.scope), farewell_(table.scope) {}

void Ending::showQuilloriLetters(std::function<void()> onClosed) {
  wereLettersShown_ = true;
  letters_.open(table_, [this, onClosed = std::move(onClosed)] {
    if (stage_ == Stage::Decided) return awaitReward();
    onClosed();
  });
}

void Ending::conclude() {
  if (stage_ != Stage::Playing) return;
  stage_ = Stage::Decided;
  App& app = table_.app;
  const MatchState& state = table_.state();
  if (table_.mode().traits().counts.results) {
    countAchievements(app, state);
  } else {
    reportComputerMatch(app, state);
  }
  app.headerBar->setInfo(table_.texts().HEADERSTATS.finished);

  if (letters_) {
    letters_->end();
  } else if (state.me().announcements.quillori > 0 && !wereLettersShown_) {
    showQuilloriLetters({});
  } else {
    awaitReward();
  }
}

void Ending::awaitReward() {
  table_.app.engine.setActivityIndicator(true);
  requestReward();
}

// Without the activity indicator, so that a player who is still not connected can reach the back button.
void Ending::onRecovered() {
  if (stage_ == Stage::Unconnected) requestReward();
}

void Ending::requestReward() {
  stage_ = Stage::AskingReward;
  App& app = table_.app;
  const rules::Room& room = table_.state().room();
  const bool isRoomOnDevice = table_.mode().traits().isRoomOnDevice;
  app.retryCount = 0;
  // A power's use that was never answered is given in its room alone, which has ended.
  app.journal->forgetRoom(room.id);
  const Site site{
      .number = alertNumbers::kEnding,
      .alert = kSendFailed,
      .tag = noConnectionTag(),
      // An ended or expired ticket is renewed by the helper, which then asks again; every other answer,
      // refusals too, is the listener's to tell.
      .accepts = [](const services::Reply& reply) { return reply.errorCode != services::kNotAuthenticated; },
      .onExhausted = [this](bool online) { stage_ = online ? Stage::AskingReward : Stage::Unconnected; }};
  const auto listener = [this](const services::Reply& reply) { takeReward(reply); };
  if (!isRoomOnDevice) {
    return request(app, table_.scope, site, services::Action::MarkEndSeen, {{"roomid", room.id}}, listener);
  }
  // Only the device knows of a match against the computer, so its result is owed until the services have it,
  // also after a close.
  app.journal->pay(table_.scope, site, Owed::ComputerResult, services::Action::SettleComputerMatch,
                   {{"room", rules::roomToText(room)}}, listener);
}

/// Against the computer, the recovery brings the finish button back while it is grey, and otherwise gives the
/// computer its turn again.
FromTag Ending::noConnectionTag() const {
  if (table_.mode().traits().isOpponentAPerson) return FromTag::None;
  return table_.state().closedCards() == 0 ? FromTag::FinishGameNoInternetConnection : FromTag::BotTurn;
}

void Ending::takeReward(const services::Reply& reply) {
  App& app = table_.app;
  if (!reply.ok() || !reply.results()["isSucces"].flagOr()) {
    const data::Texts& t = app.texts();
    table_.scope.alert({t.titles.*kSendFailed.title,
                        alertNumbers::prefix(alertNumbers::kEndingReward) + t.messages.*kSendFailed.message,
                        {t.buttons.*kSendFailed.retryButton},
                        [this](int) { requestReward(); }});
    return;
  }
  const base::Field player = reply.results()["player"];
  const Reward reward{.coinsWon = player["getCoins"].integerOr(0, {.min = 0}),
                      .isHighScore = player["getHighestScore"].integerOr(-1) != -1};
  // The end panel counts the header up to it.
  takeBalance(app, table_.scope, reply, player["balance"], player["figuresOrder"], true);
  takeOwnEntry(player);
  app.engine.setActivityIndicator(false);
  showEndPanel(reward);
}

/// The back-end's word on the player's side of the match is the last. A reply that only names the reward
/// leaves the entry as the table knows it.
void Ending::takeOwnEntry(const base::Field& player) {
  MatchState& state = table_.state();
  if (!player["PlayFabId"].present()) return;
  try {
    rules::PlayerEntry entry = rules::readPlayer(player, state.room());
    if (entry.playerId != state.playerId()) return;
    state.me() = std::move(entry);
    table_.plates().refreshStat();
  } catch (const base::JsonError& error) {
    table_.app.engine.log(std::string("The reward's player entry is not kept: ") + error.what());
  }
}

void Ending::showEndPanel(const Reward& reward) {
  stage_ = Stage::ResultShown;
  // The panel's shade takes over from the one that the waiting bar left.
  table_.announcements().handOverShade();
  const auto onContinue = [this] {
    stage_ = Stage::SummaryShown;
    header_ = table_.gates.headerButtons.hold();
  };
  const auto onReady = [this] {
    stage_ = Stage::Over;
    header_.reset();
  };
  panel_.open(table_,
              EndPanel::Options{.result = resultOf(table_.state()),
                                .isOpponentQuillori = table_.state().opponent().announcements.quillori > 0,
                                .onContinue = onContinue,
                                .onSecondStage = [this, reward, onReady](const engine::Group& contents) {
                                  farewell_.open(table_, contents, reward, onReady);
                                }});
}

bool Ending::isCelebrating() const {
  if (letters_ || stage_ == Stage::ResultShown) return true;
  // A win's celebration ends with its fireworks.
  return stage_ >= Stage::SummaryShown && resultOf(table_.state()) != Result::Win;
}

}  // namespace quillori::match
