#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Time.hpp"
#include "engine/Touch.hpp"

namespace quillori::engine {

class Group;
class Node;

/// How a new object stands in its parent.
struct Placement {
  float x = 0;
  float y = 0;
  /// The point of the object that lies at x, y: {0, 0} is its top left corner. Groups have no anchor.
  Point anchor{0.5, 0.5};
  float scale = 1;
  /// Degrees, clockwise.
  float rotation = 0;
  float alpha = 1;
  bool visible = true;
  /// What touches report, and what tests find the object by.
  std::string_view id;
};

inline constexpr Point kTopLeft{0, 0};
inline constexpr Point kTop{0.5, 0};
inline constexpr Point kLeft{0, 0.5};
inline constexpr Point kRight{1, 0.5};
inline constexpr Point kBottom{0.5, 1};

/// A picture that shows an object where it is white, and hides it where it is black and beyond its edges. It
/// lies centred on the object (on a group's origin) and moves with it.
struct Mask {
  std::string_view picture;
  Size size;
  Point offset;
};

/// A handle to something in the display tree.
///
/// The tree owns the objects; handles are weak and cheap to copy. A handle that is empty or whose object has
/// been removed is false, reads as zeros and ignores changes. Removing is safe anywhere, also in the object's
/// own listener.
class Object {
 public:
  Object() = default;
  explicit Object(std::weak_ptr<Node> node) : node_(std::move(node)) {}

  explicit operator bool() const { return node() != nullptr; }
  friend bool operator==(const Object& a, const Object& b) { return a.node() == b.node(); }

  float x() const { return position().x; }
  float y() const { return position().y; }
  Point position() const;
  void setX(float x) const { setPosition({x, y()}); }
  void setY(float y) const { setPosition({x(), y}); }
  void setPosition(Point position) const;

  /// Before the object's own scale and rotation. A group measures what it holds, as scaled.
  Size size() const;
  float width() const { return size().width; }
  float height() const { return size().height; }
  /// Resizes a picture or rectangle; anything else is scaled to that size.
  void setSize(Size size) const;
  void setWidth(float width) const { setSize({width, height()}); }
  void setHeight(float height) const { setSize({width(), height}); }

  Point scale() const;
  void setScale(float scale) const { setScale(scale, scale); }
  /// A negative scale mirrors.
  void setScale(float x, float y) const;
  float rotation() const;
  void setRotation(float degrees) const;

  float alpha() const;
  void setAlpha(float alpha) const;
  /// The object's own flag; a group around it may still hide it.
  bool visible() const;
  void setVisible(bool visible) const;
  /// The fill of a rectangle, the colour of a text, the tint of a picture or of all that a group holds.
  void setColor(Color color) const;

  void setMask(const Mask& mask) const;

  std::string id() const;
  void setId(std::string_view id) const;

  /// Replaces the listener; without one, touches pass through. Alpha 0 passes them too, alpha 0.005 does not.
  void onTouch(TouchListener listener) const;
  /// Listens for a touch that ends on the object.
  void onTap(std::function<void()> listener) const;
  /// Takes the touches that land on the object and does nothing with them.
  void blockTouches() const;

  Group parent() const;
  void toFront() const;
  void toBack() const;
  void remove() const;

  Point toContent(Point local) const;
  Point toLocal(Point content) const;
  /// The upright box around the object, in content coordinates.
  Box bounds() const;

  /// For the engine's own use. Null once removed.
  std::shared_ptr<Node> node() const;

 private:
  std::weak_ptr<Node> node_;
};

/// A picture stretched to a size. A relative path names a resource, an absolute one any other file.
class Image : public Object {
 public:
  using Object::Object;

  /// False when the file is missing or is no picture; the object then draws nothing.
  bool loaded() const;
  std::string picture() const;
  /// Keeps the picture it has, and answers false, when the new one cannot be loaded.
  bool setPicture(std::string_view path) const;
};

enum class Font { Regular, Bold };
enum class Align { Left, Center, Right };

struct TextStyle {
  Font font = Font::Bold;
  float size = 18;
  Color color = kWhite;
  /// Sets the letters off from their ground with a dark edge below.
  bool embossed = false;
  /// Breaks lines at blanks (within a word if it must) and makes the object this wide. "\n" always breaks.
  float wrapWidth = 0;
  /// Shrinks the letters of a text that would be wider, or higher, than this.
  float fitWidth = 0;
  float fitHeight = 0;
  /// How the lines stand within the object.
  Align align = Align::Center;
};

/// UTF-8 text. It measures the same on every display and is drawn at the display's real scale.
class Text : public Object {
 public:
  using Object::Object;

  std::string text() const;
  void setText(std::string_view text) const;
  void setFontSize(float size) const;
};

/// A picture cut into frames of equal size, counted from 0 along the rows.
struct Sheet {
  std::string_view picture;
  Size size;
  Size frame;
};

struct Sequence {
  int first = 0;
  int count = 1;
  /// For one pass over the frames.
  Duration time = 1000ms;
  int loops = kForever;
  /// Each loop runs forward and then back.
  bool bounce = false;
  std::function<void()> onEnd;
};

/// One frame of a sheet at a time.
class Sprite : public Object {
 public:
  using Object::Object;

  int frame() const;
  /// Stops playing and shows this frame.
  void setFrame(int frame) const;
  void play(Sequence sequence) const;
  void pause() const;
};

/// Holds objects, the later ones in front, and moves, scales, fades and hides them together. Adding to a
/// group that has been removed gives an empty handle.
class Group : public Object {
 public:
  using Object::Object;

  Group addGroup(const Placement& at = {}) const;
  Image addImage(std::string_view path, Size size, const Placement& at = {}) const;
  Object addRect(Size size, Color fill, const Placement& at = {}) const;
  Object addRoundedRect(Size size, float radius, Color fill, const Placement& at = {}) const;
  Text addText(std::string_view text, const TextStyle& style, const Placement& at = {}) const;
  Sprite addSprite(const Sheet& sheet, const Placement& at = {}) const;

  /// Moves an object here, in front. Its coordinates stay as they are.
  void insert(const Object& object) const;
  std::vector<Object> children() const;
  /// Removes all that the group holds.
  void clear() const;
  /// Shows, and lets the finger reach, only what lies in this box of the group's own coordinates.
  void setClip(const Box& box) const;
};

}  // namespace quillori::engine
