#include "tutorial/TutorialMode.hpp"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "app/screens/Account.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/NewGame.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Dealer.hpp"
#include "match/board/Hand.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/PullDown.hpp"
#include "match/board/WordCheck.hpp"
#include "match/controls/FinishButton.hpp"
#include "match/controls/Plates.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/powers/PowerBar.hpp"
#include "tutorial/Finale.hpp"

namespace quillori::match {

using rules::Power;

namespace {

/// How far right of the submit icon's centre the hand reaches under the balloon.
constexpr float kSubmitReach = 20;

// Nothing of the lesson counts, and it reports no lift of a pile: its steps are reported instead. The room
// keeps its scores at 0, and the plates are written as the moves are told.
constexpr Mode::Traits kTraits{.state = GameState::Tutorial,
                               .liftEvent = "",
                               .header = HeaderGroup::OnlineMatch,
                               .store = StoreChoice::None,
                               .isBackHeldWhileCelebrating = true,
                               .isOpponentAPerson = false,
                               .isRoomOnDevice = true,
                               .counts = {.results = false, .score = false, .powerUses = false},
                               .isLesson = true,
                               .areWaysOnInside = false};

}  // namespace

TutorialMode::TutorialMode(Table& table)
    : Mode(table, kTraits), lines_(table.app.texts().tutorial), finale_(table.scope) {}

void TutorialMode::start() {
  report("general:tutorialShow", table_.app.navigator().wayBack());
  table_.afterPrepare(tutorialDeal::firstRoom(),
                      {.isNew = true, .playerId = std::string(tutorialDeal::kPlayerId)});
  if (!table_.isSetUp()) return;
  host_.emplace(table_);
  hints_.emplace(table_);
  showNextPage();
}

void TutorialMode::showNextPage() {
  ++pageNow_;
  report(fmt::format("tutorial:step:{}", pageNow_), GameState::Tutorial);
  const TutorStep& now = step();
  restyleBalloon();
  if (now.line) {
    host_->say(lines_.*now.line, now.pose);
  } else {
    host_->hide();
  }
  if (now.turn == tutorialDeal::Snapshot::Finish) table_.finishButton().show();
  showCue(0);

  const auto awaitTap = [this] { host_->awaitTap([this] { showNextPage(); }); };
  if (now.row) {
    hints_->showRow(*now.row, awaitTap);
  } else if (now.until == Until::Balloon) {
    awaitTap();
  } else if (now.until == Until::HostPlayed) {
    table_.rooms().showOpponentsTurn(tutorialDeal::roomAfter(now.turn.value(), table_.state().room()));
  }
}

// The words of the submit step make way for the hand only where it points under the balloon.
void TutorialMode::restyleBalloon() {
  const App& app = table_.app;
  const std::optional<float> size =
      balloonFontSize(app.player.selection.appLanguage, pageNow_, app.isAndroid());
  if (!size) return;
  if (step().line != &data::TutorialLines::submitWord) return host_->restyle(*size, false);
  const float submitX = table_.boardView().geometry().submitIconAt(0).x;
  if (host_->balloonLeft() < submitX + kSubmitReach) host_->restyle(*size, true);
}

void TutorialMode::advanceOn(Until event) {
  if (step().until == event) showNextPage();
}

void TutorialMode::showCue(std::size_t number) {
  cueNow_ = number;
  if (number == step().cues.size()) return hints_->clear();
  std::visit([this](const auto& next) { hints_->show(next); }, step().cues[number]);
}

template <class CueKind>
const CueKind* TutorialMode::cue() const {
  return cueNow_ < step().cues.size() ? std::get_if<CueKind>(&step().cues[cueNow_]) : nullptr;
}

bool TutorialMode::allows(std::string_view id) const {
  if (const auto* tap = cue<TapCue>()) return id == tap->id;
  if (const auto* drag = cue<DragCue>())
    return id == (drag->from ? Hand::slotId(*drag->from) : Hand::kCentreSlotId);
  // The celebrations take their taps as in any match.
  return step().until == Until::MatchOver && (id == "rectQuilloriLetterAnim" || id == "EndGameBar");
}

// The lesson's room never changes behind the table, but a pull asks all the same, as in a real match.
bool TutorialMode::onPullDown() {
  const auto release = [this] { table_.pullDown().release(); };
  // A look that met no connection is the player's to pull for again.
  request(table_.app, table_.scope,
          {.alert = {.giveUpButton = &data::AlertButtons::cancel},
           .accepts = anyReply,
           .onExhausted =
               [release](bool online) {
                 if (!online) release();
               },
           .onGiveUp = release},
          services::Action::GetLastMove, {{"roomid", table_.state().room().id}},
          [release](const services::Reply&) { release(); });
  return true;
}

void TutorialMode::onRefused(std::string_view id) {
  const bool isSilent = id == Hand::kCentreSlotId || std::ranges::any_of(kSlots, [id](Slot slot) {
                          return slot.row == Side::Opponent && id == Hand::slotId(slot);
                        });
  if (!isSilent) table_.app.soundEffects->play(SoundEffects::kPressButton);
}

// A word is handed in, and the letter asked for laid, with the sound of cards.
void TutorialMode::onPressed(std::string_view id) {
  if (WordCheck::isSubmitId(id)) {
    table_.app.soundEffects->play(SoundEffects::kCardSubmit);
  } else if (LetterGrid::isCellId(id)) {
    table_.app.soundEffects->play(SoundEffects::kCardMove);
  }
}

void TutorialMode::onUsed(std::string_view id) {
  const auto* tap = cue<TapCue>();
  // A turn's button stays the cue until its turn is sent, since the word check may still refuse it.
  if (!tap || tap->id != id || step().turn) return;
  showCue(cueNow_ + 1);
  if (cueNow_ == step().cues.size()) advanceOn(Until::CuesDone);
}

// A pile may land on any column that the board allows; the lesson takes one that landed elsewhere than the
// hand asked back once it is there. The hand that was running meanwhile keeps running, unless a word is
// being built: then it is shown again from the pile it asks for.
void TutorialMode::onDropped(Drop drop) {
  const auto* drag = cue<DragCue>();
  const Board& board = table_.state().board();
  isWrongDrop_ = drop == Drop::Stacked && drag && board.arrangedIndex() != drag->column;
  if (drop == Drop::Stacked && !isWrongDrop_) return showCue(cueNow_ + 1);
  if (drop != Drop::Stacked && board.arrangedIndex()) showCue(cueNow_);
}

void TutorialMode::onBoardChanged() {
  if (std::exchange(isWrongDrop_, false)) return table_.rooms().resetArrangement();
  if (cueNow_ == step().cues.size()) return advanceOn(Until::WordBuilt);
  // Half a word is not to be submitted.
  table_.wordCheck().hideSubmitIcons();
}

// Nothing is paid and no use is counted for the achievements. The Word and Call of God are spent as in a
// match, so their panels show them as used; the lesson's room gives the shield and the eye no use to spend.
bool TutorialMode::usePower(Power power) {
  PowerBar& bar = table_.powerBar();
  rules::PlayerEntry& me = table_.state().me();
  // The power row stays in for the next power, and the shield is the last.
  if (power != Power::Shield) bar.closeDescription();
  switch (power) {
    case Power::Eye: table_.letterGrid().showLetterCounts(); break;
    case Power::Word:
      me.powerUses[Power::Word] = 0;
      bar.use().arrangeWordOfGod(tutorialDeal::wordOfGodAfterGreat());
      break;
    case Power::Call:
      host_->hide();
      me.powerUses[Power::Call] = 0;
      table_.dealer().addCalledCard(rules::nextCalledCard(table_.state().room()));
      break;
    case Power::Shield:
      me.effects.shield = rules::kShieldTurns;
      bar.close();
      break;
  }
  return true;
}

// The room keeps its scores at 0: the plates tell them as the moves are shown. The player's is written as the
// word panel tells it.
void TutorialMode::send(Turn turn) {
  host_->hide();
  showCue(step().cues.size());
  const tutorialDeal::Snapshot played = step().turn.value();
  table_.turns().accept(tutorialDeal::roomAfter(played, std::move(turn.request.room)),
                        [this, played] { showScore(Side::Own, tutorialDeal::toldScores(played)[0]); });
}

// Vaku's score is written once the announcement of his move has been read.
void TutorialMode::onPlayersTurn() {
  if (step().until == Until::HostPlayed) showScore(Side::Opponent, tutorialDeal::toldScores(*step().turn)[1]);
  advanceOn(Until::HostPlayed);
}

// The match-score counter follows the player's score here as in a real match, though nothing is unlocked by
// it.
void TutorialMode::showScore(Side side, int score) {
  table_.plates().showScore(side, score);
  if (side == Side::Own) table_.app.player.matchScore = score;
}

void TutorialMode::onOpponentsTurn() {
  if (step().until != Until::MatchOver) return advanceOn(Until::TurnPlayed);
  finale_.open(table_, [this] { complete(); });
}

void TutorialMode::complete() {
  App& app = table_.app;
  showNextPage();
  app.player.needsHelp = false;
  ++app.player.tutorialsWatched;
  report("tutorial:finish", GameState::Tutorial);
  app.achievementChecks->checkAchievement(data::achievements::kViewTutorial);
}

void TutorialMode::report(std::string_view action, GameState category) const {
  const App& app = table_.app;
  const std::string id = app.player.authentication.isSignedIn ? app.playerId() : "null";
  app.analytics->designEvent(fmt::format("{}:{}", action, id));
  app.analytics->logEvent(nameOf(category), action, id);
}

void TutorialMode::leave() {
  App& app = table_.app;
  app.navigator().moveTo(GameState::None);
  app.loadingOverlay->show();
  table_.hide();
  const GameState wayBack = app.navigator().back();
  // A screen that opens after the lesson finds the lesson as its way back.
  app.navigator().detour(GameState::Tutorial);
  switch (wayBack) {
    case GameState::AccountMenu: app.headerBar->hide(); return app.accountMenu->show();
    case GameState::CreateGame: return app.createGame->show();
    default: return app.lobby->show();
  }
}

// The lesson's own seat is named "PLAYER 1"; opened from the create-game screen, it is the player's own.
std::optional<std::string> TutorialMode::ownName() const {
  const App& app = table_.app;
  if (app.navigator().wayBack() != GameState::CreateGame) return std::nullopt;
  return app.player.authentication.displayName;
}

void TutorialMode::onClose() {
  table_.app.room.reset();
}

}  // namespace quillori::match
