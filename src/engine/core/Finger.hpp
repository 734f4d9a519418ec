#pragma once

#include <memory>
#include <optional>

#include "engine/Touch.hpp"

namespace quillori::engine {

class Dispatcher;
class Node;

/// The one finger: finds what it lands on, and follows the touch to its end.
class Finger {
 public:
  Finger(const std::shared_ptr<Node>& root, Dispatcher& dispatcher) : root_(root), dispatcher_(dispatcher) {}

  void touch(Phase phase, Point position);
  void wheel(Point position, Point distance);
  /// See Engine::setFocus(). The new focus hears of the touch with its next step.
  void setFocus(const std::shared_ptr<Node>& node);
  /// Ends the touch from within: `Ended` then has no position.
  void abort(Phase phase);

  /// The node whose listener a touch at this point would reach.
  std::shared_ptr<Node> targetAt(Point position) const;
  /// The same, as though nothing but this child of the root were shown.
  std::shared_ptr<Node> targetAt(Point position, Node& layer) const;
  std::shared_ptr<Node> focus() const;

 private:
  void move();
  void deliver(const std::shared_ptr<Node>& node, Phase phase, std::optional<Point> position);

  const std::shared_ptr<Node>& root_;
  Dispatcher& dispatcher_;
  std::weak_ptr<Node> focus_;
  Point start_;
  Point position_;
};

}  // namespace quillori::engine
