#pragma once

#include <array>
#include <string>

#include "engine/Display.hpp"
#include "match/model/Board.hpp"
#include "rules/Room.hpp"

namespace quillori::match {

class Table;

/// The names and scores under the buttons: the player's on the left and the opponent's on the right.
class Plates {
 public:
  explicit Plates(Table& table);

  /// The name as the plates and the announcements show it: "Ann Smith" is "Ann S.".
  static std::string shortName(const rules::PlayerEntry& player);
  /// The name on the player's plate.
  std::string playerName() const;

  /// Writes both names, and both scores outside the tutorial.
  void refreshStat();
  /// Writes a score on that side's plate.
  void showScore(Side side, int score);

 private:
  struct Plate {
    engine::Text name;
    engine::Text score;
  };

  Table& table_;
  std::array<Plate, 2> plates_;
};

}  // namespace quillori::match
