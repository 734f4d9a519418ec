/*
 * Derives what the player sees about the words from the board's present state and keeps no copy of
 * it, so a repeated check is harmless. checkAllWord() sets the glow, then the icons and the
 * save-word button, then the header; checkWordForResume() does the middle part alone. Both leave
 * the picture as it is while the turn flow is sending. One rule, canSubmit(), decides which icon
 * is live and whether a press on it is passed on.
 */
#include "match/board/WordCheck.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "data/ScreenTexts.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/ColumnEffects.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/flow/TurnFlow.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr std::string_view kSubmitPrefix = "btnDone:";

// A wild card still without a letter shows as a question mark: C, blank, T reads "C?T".
std::string spelling(const rules::Pile& pile) {
  std::string letters;
  for (const rules::Card& card : pile) {
    letters += card.isBlank() ? "?" : card.letter;
  }
  return letters;
}

}  // namespace

WordCheck::WordCheck(Table& table) : table_(table) {
  const BoardView& view = table.boardView();
  const engine::Placement caption{.y = 0.13F * TABLE::BTNDONE.H};
  for (int column = 0; column < rules::kColumns; ++column) {
    const auto [x, y] = view.geometry().submitIconAt(column);
    const std::string id = submitId(column);
    engine::Placement at{.x = x, .y = y, .visible = false};
    SubmitIcon& icon = icons_[column];
    icon.grey = table.addButton(view.slotLayer(), TABLE::BTNDONEGRAY, at, {.silent = true});
    // Set after the grey button is made, so only the live one carries the id; both stand in the
    // same place.
    at.id = id;
    icon.live = table.addButton(view.slotLayer(), TABLE::BTNDONE, at,
                                {.onRelease = [this, column] { submit(column); }, .silent = true});
    for (const engine::Button& button : {icon.live, icon.grey}) {
      widgets::createText(button, table.texts().BTNSUBMIT, caption, kPlainWhite);
    }
  }
}

std::string WordCheck::submitId(int column) {
  return fmt::format("{}{}", kSubmitPrefix, column);
}

bool WordCheck::isSubmitId(std::string_view id) {
  return id.starts_with(kSubmitPrefix);
}

// With nothing arranged, value_or(column) lets each column pass this last test; with column 2
// arranged, only column 2 does. The lookup of the arranged word is a separate step, in
// isArrangedWordValid().
bool WordCheck::canSubmit(int column) const {
  const Board& board = table_.state().board();
  return table_.state().canPlayWords() && rules::isWord(board.pile({Side::Own, column})) &&
         board.arrangedIndex().value_or(column) == column;
}

void WordCheck::submit(int column) const {
  // The icons lag behind the board while a pile is gliding.
  if (canSubmit(column)) table_.turns().submitWord(column);
}

bool WordCheck::isArrangedWordValid() const {
  const rules::Pile& pile = table_.state().board().arrangedPile();
  if (pile.empty()) return true;
  try {
    // A lone wild card with its letter is looked up like any other pile; one still without a letter spells
    // nothing.
    return std::ranges::none_of(pile, &rules::Card::isBlank) &&
           table_.dictionary().contains(rules::wordOf(pile));
  } catch (const rules::DictionaryError& error) {
    // A lookup that fails gives the same answer as a word not found; only the log tells the two
    // apart.
    table_.app.engine.log(error.what());
    return false;
  }
}

void WordCheck::checkAllWord() {
  if (table_.turns().isSending()) return;
  const std::optional<int> arranged = table_.state().board().arrangedIndex();
  if (arranged) {
    table_.effects().showGlowingCard(*arranged);
  } else {
    table_.effects().hideGlowingCard();
  }
  checkWordForResume();
  showHeaderLine();
}

// Has to run after BottomBar::refresh(), which hides the save-word button whatever is arranged.
void WordCheck::checkWordForResume() {
  if (table_.turns().isSending()) return;
  const Board& board = table_.state().board();
  const std::optional<int> arranged = board.arrangedIndex();
  for (int column = 0; column < rules::kColumns; ++column) {
    icons_[column].live.setVisible(canSubmit(column));
    // Grey marks a word that cannot go now: on the player's turn, with column 2 arranged and words
    // in 2 and 4, column 2 is live and 4 grey.
    icons_[column].grey.setVisible(!canSubmit(column) && rules::isWord(board.pile({Side::Own, column})));
  }
  table_.bottomBar().showSaveWord(arranged && canSubmit(*arranged));
}

void WordCheck::showHeaderLine() const {
  const MatchState& state = table_.state();
  const data::TurnStatusTexts& status = table_.texts().HEADERSTATS;
  HeaderBar& header = *table_.app.headerBar;
  const rules::Pile& inHand = state.board().selectedDeck();
  // A pile in hand that is no word gives way to the arranged one; if that is empty, the line tells
  // whose turn it is.
  const rules::Pile& word = rules::isWord(inHand) ? inHand : state.board().arrangedPile();
  if (!word.empty()) {
    header.setWordInfo(spelling(word), rules::wordValue(word));
  } else if (state.isPlayersTurn()) {
    header.setInfo(status.yourTurn);
  } else {
    header.setInfo(status.waiting, status.forOpponent);
  }
}

// Lasts until checkWordForResume() next sets the icons from the board.
void WordCheck::hideSubmitIcons() const {
  for (const SubmitIcon& icon : icons_) {
    icon.live.setVisible(false);
    icon.grey.setVisible(false);
  }
}

}  // namespace quillori::match
