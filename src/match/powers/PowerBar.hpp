#pragma once

#include <array>
#include <optional>

#include "engine/Scope.hpp"
#include "engine/widgets/Switch.hpp"
#include "match/powers/PowerUse.hpp"
#include "rules/Power.hpp"

namespace quillori::match {

class Table;

/// The four power switches in the bottom bar's power row, and the description that slides up from behind the
/// bar with the button that uses the power.
class PowerBar {
 public:
  explicit PowerBar(Table& table);

  /// Greys the powers that cannot be used on this turn. Called whenever the board is set up from the room.
  void refresh();
  /// Closes the open description, if there is one, and brings the main buttons back.
  void close();
  /// The same, but the power row stays in.
  void closeDescription();
  PowerUse& use() { return use_; }

 private:
  void addSwitch(rules::Power power);
  void toggleDescription(rules::Power power);
  void describe(rules::Power power);
  void addUseButton(rules::Power power);
  bool isAvailable(rules::Power power) const;
  void markSwitches() const;
  void slideTo(float drop, std::function<void()> onArrival);

  Table& table_;
  PowerUse use_;
  std::array<engine::Switch, rules::kPowers.size()> powerButtons_;
  std::array<engine::Image, rules::kPowers.size()> greyCovers_;
  engine::Scope description_;
  engine::Group panel_;
  std::optional<rules::Power> shown_;
};

}  // namespace quillori::match
