/*
 * Draws a two-state button as one sprite whose frame follows options_.on, which is also where the
 * current state is kept. Taps and calls from the handle both end in SwitchNode::setOn(), but only
 * a tap goes on to call onPress.
 */
#include "engine/widgets/Switch.hpp"

#include "engine/widgets/Widget.hpp"

namespace quillori::engine {
namespace {

class SwitchNode : public Node {
 public:
  SwitchNode(Engine& engine, SwitchOptions options) : Node(engine), options_(std::move(options)) {}

  void build(const Group& self) {
    face_ = self.addSprite(options_.sheet);
    self.onTap([this] { press(); });
    setOn(options_.on);
  }

  bool on() const { return options_.on; }

  void setOn(bool on) {
    // Must come before the state is stored, because the loop over the siblings turns this switch
    // off as well. It needs a parent, which build() can count on.
    if (on && options_.radio) turnOffRadios();
    options_.on = on;
    face_.setFrame(on ? options_.frameOn : options_.frameOff);
  }

  // Checked by press() alone, so code can still change a disabled switch.
  bool enabled = true;

 private:
  void press() {
    if (!enabled) return;
    // A radio switch that is already on stays on, and onPress is called all the same.
    setOn(options_.radio || !on());
    if (options_.onPress) options_.onPress(on());
  }

  void turnOffRadios() {
    for (const auto& sibling : parent()->children()) {
      auto* other = dynamic_cast<SwitchNode*>(sibling.get());
      if (other && other->options_.radio) other->setOn(false);
    }
  }

  SwitchOptions options_;
  Sprite face_;
};

}  // namespace

Switch Switch::create(const Group& parent, SwitchOptions options, const Placement& at) {
  return addWidget<Switch, SwitchNode>(parent, at, std::move(options));
}

bool Switch::on() const {
  const auto self = nodeAs<SwitchNode>(*this);
  return self && self->on();
}

void Switch::setOn(bool on) const {
  if (const auto self = nodeAs<SwitchNode>(*this)) self->setOn(on);
}

void Switch::setEnabled(bool enabled) const {
  if (const auto self = nodeAs<SwitchNode>(*this)) self->enabled = enabled;
}

}  // namespace quillori::engine
