/*
 * Passes typed text and key presses to the node that has the keyboard, and tells nodes when they
 * gain or lose it. The node is held weakly and looked up anew for each input.
 */
#include "engine/core/Keyboard.hpp"

#include "engine/core/Node.hpp"

namespace quillori::engine {
namespace {

KeyTarget* asTarget(const std::shared_ptr<Node>& node) {
  return dynamic_cast<KeyTarget*>(node.get());
}

}  // namespace

void Keyboard::setFocus(const std::shared_ptr<Node>& node) {
  const auto previous = focus();
  if (previous == node) return;
  // Set before loseKeyboard() runs, so that a further setFocus() made in there is not overwritten
  // afterwards.
  focus_ = node;
  if (auto* const target = asTarget(previous)) target->loseKeyboard();
  // The field that lost it may have passed the keyboard elsewhere.
  if (auto* const target = asTarget(node); target && focus() == node) target->gainKeyboard();
}

std::shared_ptr<Node> Keyboard::focus() const {
  auto node = focus_.lock();
  return node && node->takesInput() ? node : nullptr;
}

void Keyboard::type(std::string_view text) {
  if (const auto node = focus(); asTarget(node) && node->shown()) asTarget(node)->type(text);
}

void Keyboard::press(Key key) {
  if (const auto node = focus(); asTarget(node) && node->shown()) asTarget(node)->press(key);
}

}  // namespace quillori::engine
