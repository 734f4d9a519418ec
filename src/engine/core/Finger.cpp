/*
 * Turns the finger's steps into calls to one listener at a time. A Began searches the node tree
 * and stores its target as the focus; a Moved first lets the groups around it claim the touch,
 * then goes to whoever has the focus. The focus is held weakly, so it does not keep a removed node
 * alive. Wheel steps search afresh each time and climb until a node uses them.
 */
#include "engine/core/Finger.hpp"

#include <utility>

#include "engine/core/Dispatcher.hpp"
#include "engine/core/Node.hpp"

namespace quillori::engine {
namespace {

/// The topmost thing at a point of the parent's coordinates that has a listener, or a group around it that
/// has. Answers the innermost such listener's node; `around` is the nearest one outside `node`.
Node* findTarget(Node& node, Point inParent, Node* around) {
  const Transform toParent = node.toParent();
  // Rules out the whole subtree. A transform without an inverse, such as a scale of 0, gives no
  // local point to test.
  if (!node.visible || node.alpha <= 0 || node.inert || !toParent.invertible()) return nullptr;
  const Point local = toParent.inverse().apply(inParent);
  if (node.clip && !node.clip->contains(local)) return nullptr;

  Node* const listening = node.listener ? &node : around;
  // Later children lie on top, so they are searched first.
  for (auto child = node.children().rbegin(); child != node.children().rend(); ++child) {
    if (Node* const target = findTarget(**child, local, listening)) return target;
  }
  // An object with no listener on or around it answers null, and the search goes on to what lies
  // beneath.
  return listening && node.ownSize() && node.ownBox().contains(local) ? listening : nullptr;
}

}  // namespace

void Finger::touch(Phase phase, Point position) {
  position_ = position;
  switch (phase) {
    case Phase::Began:
      // An earlier touch gets its ending while start_ still holds its own starting point.
      abort(Phase::Cancelled);
      start_ = position;
      focus_ = targetAt(position);
      deliver(focus(), phase, position);
      break;
    case Phase::Moved: move(); break;
    case Phase::Ended:
    // The focus is emptied before the listener runs, so nothing it does can bring it a second
    // ending.
    case Phase::Cancelled: deliver(std::exchange(focus_, {}).lock(), phase, position); break;
  }
}

void Finger::move() {
  const auto current = focus();
  if (!current) return;
  // Asks the nearest group first, and none beyond a node that keeps its touches.
  for (Node* node = current.get(); node->parent() && !node->keepsTouches; node = node->parent()) {
    if (node->parent()->wantsTouch({Phase::Moved, position_, start_})) {
      setFocus(node->parent()->shared_from_this());
      break;
    }
  }
  // Looked up again, since the focus may have just changed hands.
  deliver(focus(), Phase::Moved, position_);
}

void Finger::wheel(Point position, Point distance) {
  if (focus()) return;
  auto node = targetAt(position);
  while (node && !node->wheel(distance)) {
    node = node->parent() ? node->parent()->shared_from_this() : nullptr;
  }
}

void Finger::setFocus(const std::shared_ptr<Node>& node) {
  const auto previous = focus_.lock();
  // Only passes on an existing focus; it never starts one.
  if (!previous || previous == node) return;
  focus_ = node;
  deliver(previous, Phase::Cancelled, position_);
}

void Finger::abort(Phase phase) {
  deliver(std::exchange(focus_, {}).lock(), phase,
          phase == Phase::Ended ? std::nullopt : std::optional(position_));
}

std::shared_ptr<Node> Finger::targetAt(Point position) const {
  Node* const target = findTarget(*root_, position, nullptr);
  return target ? target->shared_from_this() : nullptr;
}

std::shared_ptr<Node> Finger::targetAt(Point position, Node& layer) const {
  // The search expects a point in the coordinates of the layer's parent, so the layer must be a
  // direct child of the root.
  Node* const target = findTarget(layer, root_->toParent().inverse().apply(position), nullptr);
  return target ? target->shared_from_this() : nullptr;
}

std::shared_ptr<Node> Finger::focus() const {
  auto node = focus_.lock();
  return node && node->takesInput() ? node : nullptr;
}

void Finger::deliver(const std::shared_ptr<Node>& node, Phase phase, std::optional<Point> position) {
  if (!node || !node->takesInput() || !node->listener) return;
  // A copy, since a listener may replace itself.
  const TouchListener listener = node->listener;
  dispatcher_.run([&] { listener({phase, position, start_, node->id}); });
}

}  // namespace quillori::engine
