#pragma once

#include <functional>
#include <string_view>

#include "data/Constants.hpp"
#include "engine/Scope.hpp"
#include "tutorial/Script.hpp"

namespace quillori::match {

class Table;

/// Vaku and his speech balloon, between the two rows.
class Host {
 public:
  explicit Host(Table& table);

  /// Replaces what he was saying. A tap does nothing until awaitTap().
  void say(std::string_view words, HostPose pose);
  /// How what he says from now on is set. `isIndented` leaves the balloon's left end to a pointing hand.
  void restyle(float fontSize, bool isIndented);
  /// The x of the balloon's left end, in the table's coordinates.
  float balloonLeft() const;
  /// Blinks the press mark, and calls `onTap` once when the balloon is tapped.
  void awaitTap(std::function<void()> onTap);
  void hide();

 private:
  /// `turnsPage` is false for what only takes the touch.
  void onTouch(const engine::Touch& touch, bool turnsPage);
  void blinkPressMark();

  Table& table_;
  engine::Scope speech_;
  engine::Group actor_;
  engine::Image vaku_;
  HostPose pose_ = HostPose::Explain;
  float fontSize_ = data::kDefaultFont.SIZE - 4;
  bool isIndented_ = false;
  engine::Group balloon_;
  engine::Text text_;
  std::function<void()> onTap_;
};

}  // namespace quillori::match
