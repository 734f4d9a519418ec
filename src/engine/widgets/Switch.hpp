#pragma once

#include <functional>

#include "engine/Display.hpp"

namespace quillori::engine {

struct SwitchOptions {
  Sheet sheet;
  int frameOff = 0;
  int frameOn = 1;
  bool on = false;
  /// A press only turns it on, and turns off the other radio switches of its parent group.
  bool radio = false;
  /// Called at every press, with the state after it.
  std::function<void(bool on)> onPress;
};

/// A check box or radio button cut from a sheet. It is a group centred on its position.
class Switch : public Group {
 public:
  using Group::Group;
  static Switch create(const Group& parent, SwitchOptions options, const Placement& at = {});

  bool on() const;
  /// Calls no listener.
  void setOn(bool on) const;
  void setEnabled(bool enabled) const;
};

}  // namespace quillori::engine
