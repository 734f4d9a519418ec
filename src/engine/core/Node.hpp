#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.hpp"
#include "engine/core/Transform.hpp"

namespace quillori::engine {

class Canvas;
class Engine;
class Picture;

struct NodeMask {
  std::shared_ptr<Picture> picture;
  Size size;
  Point offset;
};

/// What stands behind an Object handle. A plain node is a group; pictures, texts and widgets derive from it.
/// Whoever changes what a node looks like calls changed().
class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(Engine& engine);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  /// The size of what the node draws itself; absent for a group.
  virtual std::optional<Size> ownSize() const { return std::nullopt; }
  /// Scales the node to that size, unless it can do better.
  virtual void resize(Size size);
  /// Draws the node itself, not its children. `toPixels` maps its own coordinates; `tint` includes its alpha.
  virtual void draw(Canvas&, const Transform& /*toPixels*/, Color /*tint*/) {}

  /// Asked, from the inside out, of the groups around the focus at each move: true takes the touch over.
  virtual bool wantsTouch(const Touch&) { return false; }
  /// Asked, from the inside out, of the groups under the pointer: true uses the wheel's movement up.
  virtual bool wheel(Point /*distance*/) { return false; }
  /// Called once when the node, or a group around it, is removed.
  virtual void onRemoved() {}

  Engine& engine() const { return engine_; }
  void changed() const;

  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  /// Takes the child from wherever it is and puts it in front, or at the back.
  void insert(const std::shared_ptr<Node>& child, bool inFront = true);
  /// The node stays in memory until the current event has been handled, so its own code may run on.
  void remove();
  bool removed() const { return removed_; }

  Transform toParent() const { return Transform::of(position, scale, rotation); }
  Transform toContent() const;
  /// Where a node with a size of its own lies in its own coordinates.
  Box ownBox() const;
  /// The box around the node and all that it holds, within its clip, mapped by `transform`. Absent if empty.
  std::optional<Box> extent(const Transform& transform) const;
  /// Whether it and all groups around it are visible and not wholly transparent.
  bool shown() const;
  /// False once a scope that owns it, or a group around it, has closed.
  bool takesInput() const;

  Point position;
  Point anchor{0.5, 0.5};
  Point scale{1, 1};
  float rotation = 0;
  float alpha = 1;
  Color color = kWhite;
  bool visible = true;
  bool inert = false;
  bool keepsTouches = false;
  std::optional<Box> clip;
  std::optional<NodeMask> mask;
  std::string id;
  TouchListener listener;
  /// Where the node and all that it holds came in the order of drawing, in the frame of that number.
  struct DrawnPlace {
    std::uint64_t frame = 0;
    int first = 0;
    int last = 0;
  } drawn;

 private:
  void detach();
  void markRemoved();

  Engine& engine_;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  bool removed_ = false;
};

void place(Node& node, const Placement& at);

/// Makes `Kind(engine, arguments...)` in a group. Null when the group has been removed.
template <class Kind, class... Arguments>
std::shared_ptr<Kind> addNode(const Group& group, const Placement& at, Arguments&&... arguments) {
  const auto parent = group.node();
  if (!parent) return nullptr;
  auto node = std::make_shared<Kind>(parent->engine(), std::forward<Arguments>(arguments)...);
  place(*node, at);
  parent->insert(node);
  return node;
}

/// The node behind a handle, if it is still there and of that kind.
template <class Kind>
std::shared_ptr<Kind> nodeAs(const Object& object) {
  return std::dynamic_pointer_cast<Kind>(object.node());
}

}  // namespace quillori::engine
