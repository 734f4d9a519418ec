/*
 * Keeps the tree of nodes. A group owns its children through shared pointers, and each child has a
 * bare pointer back, which detach() and the group's destructor clear. Transforms, visibility and
 * input are worked out by walking up to the root, extents by walking down. Changes to the tree end
 * in changed(), which marks the core dirty unless the node lay covered in this frame.
 */
#include "engine/core/Node.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/Core.hpp"

namespace quillori::engine {

Node::Node(Engine& engine) : engine_(engine) {
  ++engine_.core().nodeCount;
}

Node::~Node() {
  --engine_.core().nodeCount;
  for (const auto& child : children_) {
    child->parent_ = nullptr;
  }
}

void Node::resize(Size size) {
  const Size natural = extent({}).value_or(Box{}).size();
  // The natural size leaves this node's own scale out, so the old scale gives only its sign, which
  // keeps a mirrored node mirrored. With a natural width of 50 and a scale of -2, a width of 200
  // gives -4.
  if (natural.width > 0) scale.x = std::copysign(size.width / natural.width, scale.x);
  if (natural.height > 0) scale.y = std::copysign(size.height / natural.height, scale.y);
}

void Node::changed() const {
  Core& core = engine_.core();
  // Nothing drawn wholly under an opaque picture that fills the screen can show, so an animation left running
  // beneath a loading screen costs no frames.
  if (drawn.frame == core.frames && drawn.last < core.coveredBelow) return;
  core.dirty = true;
}

void Node::insert(const std::shared_ptr<Node>& child, bool inFront) {
  for (const Node* node = this; node; node = node->parent_) {
    if (node == child.get()) throw std::logic_error("a group cannot be put inside itself");
  }
  // The reference may be to the list that detach() shortens.
  const std::shared_ptr<Node> moved = child;
  moved->detach();
  moved->parent_ = this;
  children_.insert(inFront ? children_.end() : children_.begin(), moved);
  changed();
}

void Node::remove() {
  if (removed_) return;
  // Comes before detach(), which may drop the last other reference to the node.
  engine_.keepUntilIdle(shared_from_this());
  detach();
  markRemoved();
  changed();
}

void Node::detach() {
  if (parent_) std::erase_if(parent_->children_, [this](const auto& child) { return child.get() == this; });
  parent_ = nullptr;
}

void Node::markRemoved() {
  removed_ = true;
  // A copy, since a child's onRemoved() may alter the list. Children are told before their group.
  for (const auto& child : std::vector(children_)) {
    if (!child->removed_) child->markRemoved();
  }
  onRemoved();
}

Transform Node::toContent() const {
  return parent_ ? parent_->toContent() * toParent() : toParent();
}

Box Node::ownBox() const {
  const Size size = ownSize().value_or(Size{});
  const Point corner{-anchor.x * size.width, -anchor.y * size.height};
  return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

std::optional<Box> Node::extent(const Transform& transform) const {
  std::optional<Box> result;
  if (ownSize()) result = transform.bounds(ownBox());
  for (const auto& child : children_) {
    if (const auto box = child->extent(transform * child->toParent()))
      result = box->united(result.value_or(*box));
  }
  if (result && clip) {
    // The clip is in the node's own coordinates and cuts the children as well. What lies wholly
    // outside it counts as absent, so it does not widen the box of the group around.
    result = result->intersection(transform.bounds(*clip));
    if (result->empty()) result.reset();
  }
  return result;
}

bool Node::shown() const {
  return visible && alpha > 0 && !removed_ && (!parent_ || parent_->shown());
}

bool Node::takesInput() const {
  return !inert && !removed_ && (!parent_ || parent_->takesInput());
}

void place(Node& node, const Placement& at) {
  node.position = {at.x, at.y};
  node.anchor = at.anchor;
  node.scale = {at.scale, at.scale};
  node.rotation = at.rotation;
  node.alpha = at.alpha;
  node.visible = at.visible;
  node.id = at.id;
}

}  // namespace quillori::engine
