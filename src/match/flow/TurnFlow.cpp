/*
 * Takes the player's turn from the button to the applied answer. The entry points check or confirm
 * what is arranged and draft a turn, which send passes to the mode. After that, either accept and
 * apply bring the new room to the table, or giveUp puts the controls back. In between, pending_
 * keeps the turn and blocker_ holds the gate of the board's touches; both are let go together.
 */
#include "match/flow/TurnFlow.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/Notices.hpp"
#include "app/SoundEffects.hpp"
#include "app/screens/Progress.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "match/board/ColumnEffects.hpp"
#include "match/board/WordCheck.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/controls/FinishButton.hpp"
#include "match/controls/PopUps.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/panels/Toasts.hpp"
#include "match/powers/PowerBar.hpp"
#include "match/powers/PowerUse.hpp"
#include "match/powers/SwapView.hpp"

namespace quillori::match {

using rules::Action;

namespace {

/// After this many passes in a row, by both players together, a player must move or resign.
constexpr int kPassLimit = 2;

}  // namespace

void TurnFlow::endTurn() {
  const MatchState& state = table_.state();
  const data::Texts& t = table_.app.texts();
  // Comes first, so that at the limit a player who has done nothing on the board is asked about
  // resigning and not about another pass.
  if (!state.board().isMadeAction() && state.passesInRow() >= kPassLimit) {
    confirm(t.titles.endTurn, t.messages.passLimit, [this] { table_.mode().resign(); });
  } else if (table_.wordCheck().isArrangedWordValid()) {
    // A word is saved at once; with nothing that could be saved arranged, the pass is confirmed first.
    if (table_.bottomBar().isSaveWordShown()) return send(state.draftEndTurn());
    // Drafted only when the player says yes, from the state of that moment.
    confirm(t.titles.endTurn, t.messages.endTurnWithoutWord, [this] { send(table_.state().draftEndTurn()); });
  } else if (table_.gates.tableButtons.isOpen()) {
    // The button itself waits for nothing; only its pop-up waits for the table to settle.
    table_.popUps().showWordNotFound();
  }
}

void TurnFlow::submitWord(int column) {
  if (checkArrangedWord()) send(table_.state().draftSubmit(column));
}

void TurnFlow::finishGame() {
  if (checkArrangedWord()) send(table_.state().draftFinish());
}

void TurnFlow::swapCards(std::span<const int> columns, bool isSuper) {
  send(table_.state().draftSwap(columns, isSuper));
}

void TurnFlow::askToResign() {
  const data::Texts& t = table_.app.texts();
  confirm(t.titles.gameName, t.messages.resign, [this] { table_.mode().resign(); });
}

bool TurnFlow::checkArrangedWord() {
  if (table_.wordCheck().isArrangedWordValid()) return true;
  table_.popUps().showWordNotFound();
  return false;
}

void TurnFlow::confirm(std::string_view title, std::string_view message, std::function<void()> onYes) {
  notices::askYesNo(table_.app, table_.scope, title, message, std::move(onYes));
}

void TurnFlow::send(Turn turn) {
  // A second tap, or a yes given when the turn is no longer the player's, is dropped silently.
  if (pending_ || !table_.state().isPlayersTurn()) return;
  // Copied, because the turn is moved away below while accept and apply still need its column,
  // action and word. Set before the mode is called, so that even an immediate answer finds it.
  pending_ = turn;
  blocker_ = table_.gates.boardTouches.hold();
  if (turn.action == Action::Finish) {
    table_.finishButton().refresh();
    table_.app.engine.setActivityIndicator(true);
  } else {
    table_.toasts().showSavingInfo(turn.action);
  }
  if (turn.action == Action::Submit) {
    table_.wordCheck().hideSubmitIcons();
    table_.bottomBar().showSaveWord(false);
  }
  table_.powerBar().use().onTurnSent();
  table_.mode().send(std::move(turn));
}

void TurnFlow::accept(rules::Room room, std::function<void()> onApplied) {
  table_.toasts().hideSavingInfo();
  table_.swapView().onTurnAccepted();
  // Needs a pending turn: value() throws without one. A turn without a submitted column has
  // nothing to burst and is applied at once.
  const std::optional<int> submitted = pending_.value().request.submittedColumn;
  if (!submitted) return apply(std::move(room), onApplied);

  // The turn is accepted from here on, so giveUp must leave pending_ alone: apply still takes the
  // turn out of it.
  isBursting_ = true;
  table_.app.soundEffects->play(SoundEffects::kCardReplace);
  table_.effects().hideGlowingCard();
  table_.effects().burstSubmittedColumn(
      *submitted,
      [this, room = std::move(room), onApplied = std::move(onApplied)] { apply(room, onApplied); });
}

void TurnFlow::apply(rules::Room room, const std::function<void()>& onApplied) {
  // Emptied, like the hold, before the room is shown; otherwise send would refuse a turn made from
  // within showOwnTurn.
  const Turn turn = *std::exchange(pending_, std::nullopt);
  isBursting_ = false;
  blocker_.reset();
  table_.rooms().showOwnTurn(std::move(room), turn.action, turn.word);
  if (table_.mode().traits().counts.powerUses) {
    table_.app.achievementChecks->countPowerUses(table_.state().me().powerUses);
  }
  if (onApplied) onApplied();
}

void TurnFlow::giveUp() {
  if (!pending_ || isBursting_) return;
  pending_.reset();
  blocker_.reset();
  // An accepted turn has this done when its room is shown; here no room follows.
  table_.app.engine.setActivityIndicator(false);
  table_.toasts().hideSavingInfo();
  table_.finishButton().refresh();
  table_.wordCheck().checkAllWord();
}

}  // namespace quillori::match
