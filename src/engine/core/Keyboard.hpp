#pragma once

#include <memory>
#include <string_view>

#include "engine/Engine.hpp"

namespace quillori::engine {

class Node;

/// A node that can have the keyboard.
class KeyTarget {
 public:
  virtual void gainKeyboard() = 0;
  virtual void loseKeyboard() = 0;
  virtual void type(std::string_view text) = 0;
  virtual void press(Key key) = 0;

 protected:
  ~KeyTarget() = default;
};

/// Knows which text field has the keyboard. One that is hidden or closed gets no input.
class Keyboard {
 public:
  /// `node` is a KeyTarget, or null to take the keyboard away.
  void setFocus(const std::shared_ptr<Node>& node);
  std::shared_ptr<Node> focus() const;
  void type(std::string_view text);
  void press(Key key);

 private:
  std::weak_ptr<Node> focus_;
};

}  // namespace quillori::engine
