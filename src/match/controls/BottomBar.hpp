#pragma once

#include <array>
#include <optional>
#include <utility>

#include "app/Widgets.hpp"
#include "engine/Scope.hpp"
#include "engine/Showing.hpp"
#include "engine/widgets/Button.hpp"

namespace quillori {
class HelpPages;
}

namespace quillori::match {

class Table;

/// The bar along the lower edge: the card counter, the main buttons, the trigger that slides the powers in,
/// and the help button. Its plates and its finish button are owners of their own.
class BottomBar {
 public:
  explicit BottomBar(Table& table);

  /// The upper edge of the bar, in the coordinates of the table's layers.
  float top() const { return top_; }
  /// Where the main button with this number stands, and the power switch of the same number in its row.
  engine::Point buttonPlace(int number) const;
  engine::Point triggerPlace() const;
  /// The height at which the plates and the help button stand.
  float plateY() const;
  /// For PowerBar's switches. It waits off the screen while the main buttons show.
  const engine::Group& powerRow() const { return powerRow_; }
  /// Writes under the icon of a main button or a power switch.
  static void addCaption(const engine::Group& button, Label caption);

  /// Sets the counter, and enables or greys the buttons by whose turn it is and how many cards are left.
  void refresh();
  /// Puts the save-word button in the end-turn button's place, or the other way round.
  void showSaveWord(bool shown) const;
  bool isSaveWordShown() const { return saveWordButton_.visible(); }
  /// The finish button has taken the place of the counter and the trigger.
  void hideCounter() const;

  bool areMainButtonsShown() const { return areMainButtonsShown_; }
  /// Slides the row that shows out and the other one in.
  void swapRows();
  /// At once, without a slide.
  void showMainButtons();

 private:
  enum MainButton { kEndTurn, kUndo, kSwap, kResign };

  void addCounter(const engine::Group& bar);
  void addMainButtons();
  /// Without a split, or with other than two lines, the caption is one block on the caption line.
  static void addMainCaption(const engine::Group& button, Label caption,
                             std::optional<std::pair<float, float>> split);
  void enable(MainButton button, bool enabled) const;
  void onTrigger(const engine::Touch& touch);
  void showHelp();

  Table& table_;
  engine::Scope slide_;
  engine::Showing<HelpPages> help_;
  float top_;
  engine::Group counter_;
  engine::Text txtCardCount_;
  engine::Text titleCardLeft_;
  engine::Button triggerButton_;
  engine::Group mainRow_;
  engine::Group powerRow_;
  std::array<engine::Button, 4> mainButtons_;
  engine::Button saveWordButton_;
  bool areMainButtonsShown_ = true;
  bool isResignClosed_ = false;
};

}  // namespace quillori::match
