#pragma once


namespace quillori::match {

class Table;

/// The four power switches in the bottom bar's power row, their descriptions, and the use of a power.
class PowerBar {
 public:
  explicit PowerBar(Table& table);

  /// Greys the powers that cannot be used on this turn. Called whenever the board is set up from the room.
  void refresh();
  /// Closes the open description, if there is one, and brings the main buttons back.
  void CloseShieldEtcView();

 private:
  Table& table_;
};

}  // namespace quillori::match
