#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"

namespace quillori::test {

/// Something that takes touches, and a point at which the finger does reach it.
struct Touchable {
  engine::Object object;
  engine::Point point;
};

/// What a player has before them at this moment. That is all that is shown within the screen, covered or not,
/// and all that a scroll view there could bring into view.
///
/// A name stands for the objects that have it as their id, as their whole text, or as the end of their
/// picture's path (from a "/" on).
class Sight {
 public:
  explicit Sight(engine::Engine& engine);

  /// From back to front.
  std::vector<std::string> texts() const;
  std::vector<std::string> pictures() const;
  std::vector<engine::Object> named(std::string_view name) const;
  /// Whether both are seen, and every object of the first name is drawn over every object of the second.
  bool isInFront(std::string_view front, std::string_view back) const;
  std::vector<Touchable> touchables() const;

  /// A point at which a touch reaches one of these, scrolling to it if need be. A caption or picture counts
  /// as reached through a listener around it or beneath it, never through one that covers it. Of several, the
  /// one with the smallest listener wins: a button rather than a heading on a backdrop.
  std::optional<engine::Point> reach(const std::vector<engine::Object>& objects) const;

  /// For the message of a failure.
  std::string describe() const;

 private:
  void gather(engine::Node& node, const engine::Box& window);
  bool reaches(engine::Point point, const engine::Node& node) const;
  std::optional<engine::Point> pointOn(engine::Node& node) const;
  std::optional<engine::Point> scrollTo(engine::Node& node) const;

  engine::Engine& engine_;
  /// From back to front.
  std::vector<std::shared_ptr<engine::Node>> nodes_;
};

}  // namespace quillori::test
