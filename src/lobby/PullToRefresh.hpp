#pragma once

#include <functional>

#include "engine/Scope.hpp"

namespace quillori {

class App;

/// The spinner that shows while the lobby is pulled down, and the sheet that takes every touch from the
/// moment the pull is far enough until the refresh is over.
class PullToRefresh {
 public:
  PullToRefresh(engine::Scope& scope, App& app, const engine::Group& parent, std::function<void()> onRefresh);

  /// Follows a drag of the lobby, whose content lies `offset` below its place of rest.
  void onDrag(const engine::Touch& touch, float offset);
  /// A turning spinner shrinks away; one that is only being pulled goes at once.
  void stopRefreshSpinner();

 private:
  void follow(float offset);
  /// Stops the turning, and hides the spinner once it has shrunk to nothing.
  void shrinkAway();
  void putAway();

  engine::Scope& scope_;
  std::function<void()> onRefresh_;
  /// The pull at which its picture is opaque, and the pull that refreshes.
  float fadeLength_;
  float threshold_;

  engine::Group spinner_;
  engine::Object pullFrame_;
  engine::Object turningFrame_;
  engine::Object touchSheet_;
  engine::Task timerSpin_;
};

}  // namespace quillori
