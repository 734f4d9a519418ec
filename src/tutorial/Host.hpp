#pragma once

#include <functional>
#include <string_view>

#include "engine/Scope.hpp"
#include "tutorial/Script.hpp"

namespace quillori::match {

class Table;

/// Vaku and his speech balloon, between the two rows.
class Host {
 public:
  explicit Host(Table& table);

  /// Replaces what he was saying. A tap does nothing until awaitTap().
  void say(std::string_view words, HostPose pose, bool isIndented);
  /// Blinks the press mark, and calls `onTap` once when the balloon is tapped.
  void awaitTap(std::function<void()> onTap);
  void hide();

 private:
  /// `turnsPage` is false for what only takes the touch.
  void onTouch(const engine::Touch& touch, bool turnsPage);
  void ShowTrianglePressAnim();

  Table& table_;
  engine::Scope speech_;
  engine::Group groupTutorialActor_;
  engine::Image tutorVaku_;
  HostPose pose_ = HostPose::Explain;
  engine::Group tutorBaloon_;
  engine::Text tutorText_;
  std::function<void()> onTap_;
};

}  // namespace quillori::match
