/*
 * Carries out what is asked of display handles by looking up the node behind each one. When that
 * node is gone, getters answer zeros or empty values and changes are dropped. Simple fields go
 * through read and write, which also decide whether a new frame is needed; texts, pictures and
 * sprites pass their calls on to their own kind of node. The add methods of a group create the
 * nodes and wrap them in handles.
 */
#include "engine/Display.hpp"

#include <algorithm>

#include "engine/core/Core.hpp"
#include "engine/core/Shapes.hpp"

namespace quillori::engine {
namespace {

/// A field of the object, or its zero once the object is gone.
template <class Value>
Value read(const Object& object, Value Node::*field) {
  const auto node = object.node();
  return node ? (*node).*field : Value{};
}

/// Sets a field, and asks for a new frame only if that changes it.
template <class Value>
void write(const Object& object, Value Node::*field, const Value& value) {
  const auto node = object.node();
  if (!node || (*node).*field == value) return;
  // Visibility is asked before and after the change, because the field may itself hide or reveal
  // the object. Setting visible to false leaves it unshown, yet a frame is needed to make it
  // disappear. An object hidden both times costs no frame.
  const bool wasShown = node->shown();
  (*node).*field = value;
  if (wasShown || node->shown()) node->changed();
}

}  // namespace

// A removed node can live on while someone still holds a shared pointer to it, so a successful
// lock is not enough: the flag makes handles empty as soon as the node is removed.
std::shared_ptr<Node> Object::node() const {
  auto node = node_.lock();
  return node && !node->removed() ? node : nullptr;
}

Point Object::position() const {
  return read(*this, &Node::position);
}
void Object::setPosition(Point position) const {
  write(*this, &Node::position, position);
}
Point Object::scale() const {
  return read(*this, &Node::scale);
}
void Object::setScale(float x, float y) const {
  write(*this, &Node::scale, {x, y});
}
float Object::rotation() const {
  return read(*this, &Node::rotation);
}
void Object::setRotation(float degrees) const {
  write(*this, &Node::rotation, degrees);
}
float Object::alpha() const {
  return read(*this, &Node::alpha);
}
// Clamped before it is compared, so setting 1.4 on an object at 1 changes nothing and asks for no
// frame.
void Object::setAlpha(float alpha) const {
  write(*this, &Node::alpha, std::clamp(alpha, 0.f, 1.f));
}
bool Object::visible() const {
  return read(*this, &Node::visible);
}
void Object::setVisible(bool visible) const {
  write(*this, &Node::visible, visible);
}
void Object::setColor(Color color) const {
  write(*this, &Node::color, color);
}
std::string Object::id() const {
  return read(*this, &Node::id);
}

void Object::setId(std::string_view id) const {
  // Set directly, without asking for a frame, since an id is not drawn.
  if (const auto self = node()) self->id = id;
}

Size Object::size() const {
  const auto self = node();
  if (!self) return {};
  if (const auto own = self->ownSize()) return *own;
  // A node without a size of its own is measured by its contents under its scale alone, leaving
  // out position and rotation. With nothing to measure the size is zero.
  return self->extent(Transform::of({}, self->scale)).value_or(Box{}).size();
}

void Object::setSize(Size size) const {
  if (const auto self = node()) {
    self->resize(size);
    self->changed();
  }
}

void Object::setMask(const Mask& mask) const {
  if (const auto self = node()) {
    const auto picture = self->engine().core().pictures.find(mask.picture, Picture::Use::Mask);
    // A picture that cannot be found leaves the former mask in place.
    if (picture) self->mask = NodeMask{picture, mask.size, mask.offset};
    self->changed();
  }
}

void Object::onTouch(TouchListener listener) const {
  if (const auto self = node()) self->listener = std::move(listener);
}

// Takes the place of any touch listener, as an object has just one. The listener holds a weak
// handle, so the node does not keep itself alive through it. The bounds are taken when the touch
// ends, and are upright: on a rotated object, the empty corners of the box count as hits.
void Object::onTap(std::function<void()> listener) const {
  onTouch([self = *this, listener = std::move(listener)](const Touch& touch) {
    if (touch.phase == Phase::Ended && touch.position && self.bounds().contains(*touch.position)) listener();
  });
}

void Object::blockTouches() const {
  onTouch([](const Touch&) {});
}

Group Object::parent() const {
  const auto self = node();
  return self && self->parent() ? Group(self->parent()->weak_from_this()) : Group();
}

void Object::toFront() const {
  // Inserting an object into the parent it already has moves it in front of its siblings. Without
  // a parent the handle is empty and nothing happens.
  parent().insert(*this);
}

void Object::toBack() const {
  if (const auto self = node(); self && self->parent()) self->parent()->insert(self, false);
}

void Object::remove() const {
  if (const auto self = node()) self->remove();
}

Point Object::toContent(Point local) const {
  const auto self = node();
  return self ? self->toContent().apply(local) : Point{};
}

Point Object::toLocal(Point content) const {
  const auto self = node();
  return self ? self->toContent().inverse().apply(content) : Point{};
}

Box Object::bounds() const {
  const auto self = node();
  // An object with nothing to measure, such as an empty group, gives a box of no size at its own
  // origin; a removed one gives the zero box.
  return self ? self->extent(self->toContent()).value_or(Box::around(toContent({}), {})) : Box{};
}

bool Image::loaded() const {
  const auto self = nodeAs<ImageNode>(*this);
  return self && self->loaded();
}

std::string Image::picture() const {
  const auto self = nodeAs<ImageNode>(*this);
  return self ? self->path() : "";
}

bool Image::setPicture(std::string_view path) const {
  const auto self = nodeAs<ImageNode>(*this);
  return self && self->load(path);
}

std::string Text::text() const {
  const auto self = nodeAs<TextNode>(*this);
  return self ? self->text() : "";
}

void Text::setText(std::string_view text) const {
  // An unchanged text is not set again, so a caller may repeat the same text, as a counter does,
  // without causing work.
  if (const auto self = nodeAs<TextNode>(*this); self && self->text() != text) self->set(text, self->style());
}

void Text::setFontSize(float size) const {
  if (const auto self = nodeAs<TextNode>(*this)) {
    TextStyle style = self->style();
    style.size = size;
    self->set(self->text(), style);
  }
}

int Sprite::frame() const {
  const auto self = nodeAs<SpriteNode>(*this);
  return self ? self->frame() : 0;
}

void Sprite::setFrame(int frame) const {
  // A sequence still playing would soon replace the frame set here.
  pause();
  if (const auto self = nodeAs<SpriteNode>(*this)) self->show(frame);
}

void Sprite::play(Sequence sequence) const {
  if (const auto self = nodeAs<SpriteNode>(*this)) self->play(std::move(sequence));
}

void Sprite::pause() const {
  if (const auto self = nodeAs<SpriteNode>(*this)) self->pause();
}

Group Group::addGroup(const Placement& at) const {
  return Group(addNode<Node>(*this, at));
}

Image Group::addImage(std::string_view path, Size size, const Placement& at) const {
  const Image image(addNode<ImageNode>(*this, at, size));
  // The answer is dropped on purpose of the handle's own loaded(): the object joins the group even
  // if its picture cannot be loaded.
  image.setPicture(path);
  return image;
}

Object Group::addRect(Size size, Color fill, const Placement& at) const {
  return addRoundedRect(size, 0, fill, at);
}

Object Group::addRoundedRect(Size size, float radius, Color fill, const Placement& at) const {
  const Object rect(addNode<RectNode>(*this, at, size, radius));
  rect.setColor(fill);
  return rect;
}

Text Group::addText(std::string_view text, const TextStyle& style, const Placement& at) const {
  return Text(addNode<TextNode>(*this, at, text, style));
}

Sprite Group::addSprite(const Sheet& sheet, const Placement& at) const {
  return Sprite(addNode<SpriteNode>(*this, at, sheet));
}

void Group::insert(const Object& object) const {
  const auto self = node();
  const auto child = object.node();
  if (self && child) self->insert(child);
}

std::vector<Object> Group::children() const {
  const auto self = node();
  if (!self) return {};
  // A copy of the list, which later changes to the group do not touch. clear() relies on this, as
  // it removes children while it walks through them.
  std::vector<Object> children;
  for (const auto& child : self->children()) {
    children.emplace_back(child);
  }
  return children;
}

void Group::clear() const {
  for (const Object& child : children()) {
    child.remove();
  }
}

void Group::setClip(const Box& box) const {
  if (const auto self = node()) {
    self->clip = box;
    self->changed();
  }
}

}  // namespace quillori::engine
