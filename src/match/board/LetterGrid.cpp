/*
 * Lays the letters of the match's language over the table as a pop-up with two uses. Both entry
 * points go through open(), which builds shade, cells and close button anew inside scope_, so
 * closing that scope takes the grid down. In the choice view a released cell hands its letter to
 * the board and lets the hand finish the move, while closing without a letter sends the dropped
 * pile back. In the counts view a released cell does nothing, and closing leaves the board alone.
 */
#include "match/board/LetterGrid.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Hand.hpp"

namespace quillori::match {

using engine::Point;

namespace {

struct Scheme {
  /// Of the screen's height.
  float firstRowY;
  /// In card heights.
  float rowStep;
};

constexpr Scheme kFourRows{0.17F, 1.42F};
constexpr Scheme kFiveRows{0.09F, 1.38F};
constexpr std::size_t kMostInFourRows = 27;

constexpr std::string_view kCellPrefix = "cardQuilAndEyeGod:";
constexpr float kShadeAlpha = 0.7F;
/// Below the cell's centre, in card heights: the count stands on the shade under its card.
constexpr float kCountY = 0.62F;

}  // namespace

LetterGrid::LetterGrid(Table& table) : table_(table), scope_(table.scope.child()) {}

std::string LetterGrid::cellId(std::string_view letter) {
  return std::string(kCellPrefix) + std::string(letter);
}

bool LetterGrid::isCellId(std::string_view id) {
  return id.starts_with(kCellPrefix);
}

void LetterGrid::showLetterChoice() {
  open(View::Choice);
}

void LetterGrid::showLetterCounts() {
  open(View::Counts);
}

// Leaves an open count view alone and, unlike close(), sends no pile back.
void LetterGrid::hideChoice() {
  if (view_ == View::Choice) scope_.close();
}

void LetterGrid::open(View view) {
  scope_.close();
  view_ = view;
  group_ = scope_.group(table_.layers.popUps, {.id = "letterGrid"});
  table_.addShade(group_, kShadeAlpha).setId("blackRectQuil");
  table_.answerBackKey(scope_, group_, [this] { close(); });

  const data::Metrics& metrics = table_.app.metrics;
  const BoardGeometry& geometry = table_.boardView().geometry();
  const auto entries = rules::letterCards(table_.state().room().language);
  // The wild card counts here in both views, so they share one row spacing: 28 entries take the
  // five-row scheme even though the choice shows 27 cells.
  const Scheme scheme = entries.size() > kMostInFourRows ? kFiveRows : kFourRows;
  // The wild card is the last entry, and no letter to choose.
  const int count = static_cast<int>(entries.size()) - (view == View::Choice ? 1 : 0);
  Point point;
  for (int i = 0; i < count; ++i) {
    const int row = i / rules::kColumns;
    const int cellsInRow = std::min(rules::kColumns, count - row * rules::kColumns);
    // A short last row is centred by half the width of its missing cells: with two missing it
    // shifts right by one column pitch.
    point = {geometry.cardDeckPos({Side::Own, i % rules::kColumns}).x +
                 (rules::kColumns - cellsInRow) * geometry.columnPitch() / 2,
             scheme.firstRowY * metrics.H + row * scheme.rowStep * kCardSize.height};
    addCell(entries[i], point);
  }
  // After the loop, point still holds the last cell's place, so the button follows the last row
  // down.
  table_.addButton(
      group_, data::TABLE::BTNQUILCLOSE, {.x = metrics.HW, .y = point.y + 1.3F * kCardSize.height},
      {.caption = table_.texts().BTNCLOSEACHIEVEMENTS, .onRelease = [this] { close(); }}, Guard::None);
}

void LetterGrid::addCell(const rules::LetterCard& entry, Point point) {
  const std::string id = cellId(entry.letter);
  CardSprite cell(group_, {.letter = std::string(entry.letter)}, false,
                  {.x = point.x, .y = point.y, .id = id});
  const bool isChoice = view_ == View::Choice;
  cell.group().onTouch([this, id, isChoice, letter = entry.letter](const engine::Touch& touch) {
    Mode& mode = table_.mode();
    if (touch.phase == engine::Phase::Began) return mode.allows(id) ? mode.onPressed(id) : mode.onRefused(id);
    // The letter the finger came down on is chosen wherever the finger leaves the grid.
    const bool isLetGo = touch.phase == engine::Phase::Ended && touch.position;
    // A touch that ends without a position picks nothing, and the mode is asked anew at the
    // release.
    if (!isLetGo || !isChoice || !mode.allows(id)) return;
    mode.onUsed(id);
    chooseLetter(letter);
  });
  if (isChoice) return;
  const auto undealt = std::ranges::count_if(table_.state().room().cards, [&](const rules::Card& card) {
    return !card.isOpen && card.letter == entry.letter;
  });
  cell.setPointsText(std::to_string(entry.value));
  cell.group().addText(std::to_string(undealt), {.size = data::kDefaultBoldFont.SIZE - 8},
                       {.y = kCountY * kCardSize.height, .id = "cardTextRemain"});
}

// The grid closes before afterMove(), which may ask for another wild card's letter and so open it
// again.
void LetterGrid::chooseLetter(std::string_view letter) {
  Board& board = table_.state().board();
  board.chooseLetter(letter);
  scope_.close();
  table_.hand().afterMove();
}

// Closing the scope leaves view_ as it was, so the test after it still knows which view was up.
void LetterGrid::close() {
  scope_.close();
  if (view_ == View::Choice) table_.hand().takeBackPile();
}

}  // namespace quillori::match
