/*
 * Lists the nodes of the engine's tree that a player could see, once, when a Sight is made, with
 * parents before children and so from back to front. Queries filter that fixed list, but read
 * texts, positions and touch targets from the nodes as they are when asked. To find a touch point,
 * a node's visible part is sampled and, failing that, the scroll views around it are moved.
 */
#include "support/Sight.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Core.hpp"
#include "engine/core/Shapes.hpp"
#include "engine/widgets/ScrollNode.hpp"

namespace quillori::test {
namespace {

using namespace engine;

constexpr float kFar = std::numeric_limits<float>::max();
constexpr Box kEverywhere{-kFar, -kFar, kFar, kFar};
/// Where an object is tried, as shares of its width and height: from the middle out to a peeping edge.
constexpr float kShares[] = {0.5, 0.3, 0.7, 0.15, 0.85, 0.04, 0.96};

Box boundsOf(const Node& node) {
  return node.extent(node.toContent()).value_or(Box{});
}

bool isWithin(const Node* node, const Node& group) {
  while (node && node != &group) {
    node = node->parent();
  }
  return node != nullptr;
}

const std::string* textOf(const Node& node) {
  const auto* text = dynamic_cast<const TextNode*>(&node);
  return text && !text->text().empty() ? &text->text() : nullptr;
}

const std::string* pictureOf(const Node& node) {
  const auto* image = dynamic_cast<const ImageNode*>(&node);
  return image && image->loaded() ? &image->path() : nullptr;
}

bool hasName(const Node& node, std::string_view name) {
  if (node.id == name) return true;
  if (const std::string* text = textOf(node)) return *text == name;
  const std::string* path = pictureOf(node);
  // The slash makes "btn.png" match "art/btn.png" but not "art/bigbtn.png".
  return path && (*path == name || path->ends_with(fmt::format("/{}", name)));
}

std::vector<std::string> collect(const std::vector<std::shared_ptr<Node>>& nodes,
                                 const std::string* (*read)(const Node&)) {
  std::vector<std::string> found;
  for (const auto& node : nodes) {
    if (const std::string* value = read(*node)) found.push_back(*value);
  }
  return found;
}

}  // namespace

Sight::Sight(Engine& engine) : engine_(engine) {
  gather(*engine.core().root, engine.device().screenBox());
}

void Sight::gather(Node& node, const Box& window) {
  if (!node.visible || node.alpha <= 0) return;
  // A node without a size of its own goes on, since its children may still lie in the window.
  if (node.ownSize() && window.intersection(boundsOf(node)).empty()) return;
  Box inner = node.clip ? window.intersection(node.toContent().bounds(*node.clip)) : window;
  if (inner.empty()) return;
  // Below a scroll view the window is unbounded, so rows scrolled out of it are kept. One whose
  // own clip lies outside the window has already been dropped above.
  if (dynamic_cast<ScrollNode*>(&node)) inner = kEverywhere;

  nodes_.push_back(node.shared_from_this());
  for (const auto& child : node.children()) {
    gather(*child, inner);
  }
}

std::vector<std::string> Sight::texts() const {
  return collect(nodes_, textOf);
}

std::vector<std::string> Sight::pictures() const {
  return collect(nodes_, pictureOf);
}

std::vector<Object> Sight::named(std::string_view name) const {
  std::vector<Object> found;
  for (const auto& node : nodes_) {
    if (hasName(*node, name)) found.emplace_back(node);
  }
  return found;
}

bool Sight::isInFront(std::string_view front, std::string_view back) const {
  std::optional<std::size_t> firstOfFront;
  std::optional<std::size_t> lastOfBack;
  for (std::size_t at = 0; at < nodes_.size(); ++at) {
    if (!firstOfFront && hasName(*nodes_[at], front)) firstOfFront = at;
    if (hasName(*nodes_[at], back)) lastOfBack = at;
  }
  // With the front name at 5 and 7 and the back name at 2 and 4, 5 > 4 holds; another back at 6
  // would make it false. A name not found gives false.
  return firstOfFront && lastOfBack && *firstOfFront > *lastOfBack;
}

std::vector<Touchable> Sight::touchables() const {
  std::vector<Touchable> found;
  for (const auto& node : nodes_) {
    if (!node->listener) continue;
    if (const auto point = pointOn(*node)) found.push_back({Object(node), *point});
  }
  return found;
}

bool Sight::reaches(Point point, const Node& node) const {
  const auto target = engine_.core().finger.targetAt(point);
  // A node that listens has to be the target itself: a child that takes the touch does not count.
  if (!target || node.listener) return target.get() == &node;
  if (isWithin(target.get(), node) || isWithin(&node, *target)) return true;
  // What is left is a listener drawn earlier, beneath the node. A target missing from the list is
  // found at its end and fails the comparison.
  return node.ownSize() &&
         std::ranges::find(nodes_, target) < std::ranges::find(nodes_, node.shared_from_this());
}

std::optional<Point> Sight::pointOn(Node& node) const {
  if (!node.shown() || !node.takesInput()) return std::nullopt;
  Box box = boundsOf(node).intersection(engine_.device().screenBox());
  for (const Node* group = node.parent(); group; group = group->parent()) {
    if (group->clip) box = box.intersection(group->toContent().bounds(*group->clip));
  }
  if (box.empty()) return std::nullopt;

  // The middle row goes first, from its centre: with left 20 and width 100, x is 70, 50, 90 and so
  // on, up to 49 points in all.
  for (const float down : kShares) {
    for (const float across : kShares) {
      const Point point{box.left + across * box.width(), box.top + down * box.height()};
      if (reaches(point, node)) return point;
    }
  }
  return std::nullopt;
}

std::optional<Point> Sight::scrollTo(Node& node) const {
  std::vector<std::pair<ScrollNode*, float>> moved;
  for (Node* group = node.parent(); group; group = group->parent()) {
    auto* view = dynamic_cast<ScrollNode*>(group);
    if (!view) continue;
    // Measured afresh for each view, from the innermost out, so that an outer view allows for what
    // an inner one has just moved.
    const Point away = view->toContent().inverse().apply(boundsOf(node).centre()) - view->clip->centre();
    moved.emplace_back(view, view->offset());
    // Offsets run from 0 down to endOffset(). From 0, a node 300 further along asks for -300,
    // which an endOffset() of -200 limits to -200.
    view->scrollTo(std::clamp(view->offset() - view->along(away), view->endOffset(), 0.f), 0ms, {});
  }
  const auto point = pointOn(node);
  for (const auto& [view, offset] : moved) {
    // On success the views stay moved, because the point holds for their new offsets.
    if (!point) view->scrollTo(offset, 0ms, {});
  }
  return point;
}

std::optional<Point> Sight::reach(const std::vector<Object>& objects) const {
  std::optional<Point> best;
  float smallest = kFar;
  for (const Object& object : objects) {
    const auto point = object ? pointOn(*object.node()) : std::nullopt;
    if (!point) continue;
    const Box listener = boundsOf(*engine_.core().finger.targetAt(*point));
    // The area is that of the listener taking the touch, not of the object. On a tie the later
    // object wins, which in a list from named() is the one further in front.
    if (listener.width() * listener.height() > smallest) continue;
    smallest = listener.width() * listener.height();
    best = point;
  }
  for (const Object& object : objects) {
    if (!best && object) best = scrollTo(*object.node());
  }
  return best;
}

std::string Sight::describe() const {
  std::vector<std::string> ids;
  for (const Touchable& touchable : touchables()) {
    if (!touchable.object.id().empty()) ids.push_back(touchable.object.id());
  }
  const Alert* alert = engine_.core().dialogs->current();
  return fmt::format("  texts: {}\n  within reach: {}\n{}{}", fmt::join(texts(), " | "), fmt::join(ids, ", "),
                     alert ? fmt::format("  alert: {}: {}\n", alert->title, alert->message) : "",
                     engine_.activityIndicator() ? "  the activity indicator is up\n" : "");
}

}  // namespace quillori::test
