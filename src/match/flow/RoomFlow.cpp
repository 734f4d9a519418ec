#include "match/flow/RoomFlow.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/ColumnEffects.hpp"
#include "match/board/Dealer.hpp"
#include "match/board/Hand.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/controls/FinishButton.hpp"
#include "match/controls/Plates.hpp"
#include "match/panels/AdsRotation.hpp"
#include "match/panels/Announcements.hpp"
#include "match/panels/Ending.hpp"
#include "match/panels/WordPanel.hpp"
#include "match/powers/PowerBar.hpp"
#include "match/powers/SuperCharge.hpp"
#include "match/powers/SwapView.hpp"

namespace quillori::match {

using rules::Action;

namespace {

constexpr auto kOfferAtOpening = 800ms;
constexpr auto kOfferAfterAnnouncement = 100ms;

}  // namespace

void RoomFlow::open(bool isNew) {
  const MatchState& state = table_.state();
  skipToldMove();
  clearBoard();
  if (isNew) {
    table_.dealer().newCard();
  } else {
    table_.dealer().resumeCard();
  }
  if (state.room().isOpen() && !state.isPlayersTurn() && state.me().hasFinished) {
    waitForOpponentsFinish();
  } else if (state.room().completed || state.room().lastAction.kind != Action::None) {
    announceNext();
  } else if (state.isPlayersTurn()) {
    table_.superCharge().showOffer(kOfferAtOpening);
  } else {
    table_.mode().onOpponentsTurn();
  }
}

void RoomFlow::showOpponentsTurn(rules::Room room) {
  if (room.resigned || room.rejected) return table_.showRoomStatus(room);
  table_.powerBar().close();
  table_.bottomBar().showMainButtons();
  table_.swapView().hideSwapCards();
  table_.announcements().dismiss();
  show(std::move(room));
  skipToldMove();
  // An opponent who is quick has moved before the word panel closes, and its closing announces that move.
  isRoomUnderPanel_ = table_.wordPanel().isShown();
  if (isRoomUnderPanel_) return;
  announceNext();
  // The bar's shade stayed up for what the room brings; a word panel has one of its own.
  if (table_.wordPanel().isShown()) table_.announcements().handOverShade();
}

void RoomFlow::showOwnTurn(rules::Room room, Action action, const rules::Pile& word) {
  if (room.resigned || room.rejected) return table_.showRoomStatus(room);
  show(std::move(room));
  // The player's own move is told as it is made.
  noteMove();
  isMoveTold_ = false;
  const MatchState& state = table_.state();
  if (action == Action::Submit) {
    announceWord(rules::wordOf(word), rules::wordValue(word));
  } else if (action == Action::Finish && !state.room().completed) {
    if (state.me().announcements.quillori > 0)
      return table_.ending().showQuilloriLetters([this] { waitForOpponentsFinish(); });
    // Said as the finish is taken: a table opened later tells whose turn it is, as always.
    table_.app.headerBar->setInfo(table_.texts().HEADERSTATS.finished);
    waitForOpponentsFinish();
  } else {
    announceNext({.isAfterSuperSwap = action == Action::SuperSwap});
  }
}

void RoomFlow::resetArrangement() {
  table_.state().resetArrangement();
  clearBoard();
  table_.dealer().placeCardsAtOnce();
}

void RoomFlow::show(rules::Room room) {
  table_.app.engine.setActivityIndicator(false);
  table_.state().take(std::move(room));
  clearBoard();
  table_.dealer().resumeCard();
}

/// Brings all but the cards in line with a board on which nothing has been moved.
void RoomFlow::clearBoard() {
  table_.hand().letGo();
  table_.letterGrid().hideChoice();
  table_.effects().hideGlowingCard();
  table_.wordCheck().hideSubmitIcons();
  table_.wordCheck().showHeaderLine();
  table_.plates().refreshStat();
  table_.bottomBar().refresh();
  table_.finishButton().refresh();
  table_.powerBar().refresh();
}

void RoomFlow::announceNext(const After& after) {
  MatchState& state = table_.state();
  rules::Room& room = state.room();
  rules::AnimationMarks& marks = state.me().announcements;
  const bool isOwnSwap = room.swapMark && room.swapMark->playerId == state.playerId();

  if (marks.steal > 0 && !room.completed) {
    announceSteal();
  } else if (marks.steal > 0) {
    // The result says all there is to say about the last move.
    marks.steal = 0;
    announceNext();
  } else if (marks.bigWord > 0) {
    announceWord(room.lastAction.word, room.lastAction.amount);
  } else if (marks.spare > 0) {
    marks.spare = 0;
    announceNext();
  } else if (marks.quillori > 0) {
    announceQuillori();
  } else if (room.swapMark && !isOwnSwap && !room.completed) {
    announceLastAction();
  } else if (isOwnSwap && !room.completed) {
    // Only the opponent hears of a swap. After a super swap the player goes on with the turn at once.
    if (!after.isAfterSuperSwap) table_.ads().advance();
    // The computer has its turn to play all the same.
    if (!state.isPlayersTurn() && !table_.mode().traits().isOpponentAPerson) table_.mode().onOpponentsTurn();
  } else if (room.completed) {
    table_.ending().conclude();
  } else if (state.isPlayersTurn()) {
    isMoveTold_ ? afterLastAction() : announceLastAction();
  } else {
    handOver();
  }
}

bool RoomFlow::noteMove() {
  const Mode::Traits& traits = table_.mode().traits();
  const MatchState& state = table_.state();
  const rules::Room& room = state.room();
  if (traits.isRoomOnDevice || traits.isLesson || !room.isOpen()) return false;
  App& app = table_.app;
  const bool wasTold = app.toldMoves.note(state.playerId(), room.id, ToldMoves::moveOf(room));
  // Kept at once: a game that is closed without a word would otherwise tell the move again.
  if (!wasTold) app.saveRecord();
  return wasTold;
}

void RoomFlow::skipToldMove() {
  isMoveTold_ = noteMove();
  if (!isMoveTold_) return;
  MatchState& state = table_.state();
  rules::AnimationMarks& marks = state.me().announcements;
  marks.steal = marks.bigWord = marks.spare = 0;
  state.room().swapMark.reset();
}

void RoomFlow::announceSteal() {
  // The robbed player goes on to hear of the move; for the thief it was their own move.
  const bool isRobbed = table_.state().isPlayersTurn();
  table_.state().me().announcements.steal = 0;
  table_.announcements().showSteal([this, isRobbed] {
    if (isRobbed) return announceNext();
    if (!table_.state().isPlayersTurn()) handOver();
  });
}

void RoomFlow::announceWord(const std::string& word, int points) {
  table_.state().me().announcements.bigWord = 0;
  // On the player's turn the word was the opponent's move, and has been told with it.
  table_.wordPanel().show(word, points, [this] {
    if (std::exchange(isRoomUnderPanel_, false) || !table_.state().isPlayersTurn() ||
        table_.state().room().completed)
      announceNext();
  });
}

void RoomFlow::announceQuillori() {
  Ending& ending = table_.ending();
  if (table_.state().room().completed) return ending.conclude();
  // The player's own finish, while the opponent has still to finish: the letters have their turn once.
  if (ending.wereLettersShown()) return waitForOpponentsFinish();
  ending.showQuilloriLetters([this] { waitForOpponentsFinish(); });
}

void RoomFlow::announceLastAction() {
  table_.announcements().showLastAction([this] { afterLastAction(); });
  table_.state().room().swapMark.reset();
}

void RoomFlow::afterLastAction() {
  table_.superCharge().showOffer(kOfferAfterAnnouncement, /*isAfterOpponentsMove=*/true);
  if (table_.state().isPlayersTurn()) table_.mode().onPlayersTurn();
}

void RoomFlow::waitForOpponentsFinish() {
  if (!table_.mode().traits().isOpponentAPerson) return handOver();
  table_.announcements().showWaiting([this] { handOver(); });
}

void RoomFlow::handOver() {
  table_.ads().advance();
  table_.mode().onOpponentsTurn();
}

}  // namespace quillori::match
