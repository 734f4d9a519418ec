#pragma once

#include <functional>
#include <optional>

#include "engine/Scope.hpp"
#include "engine/core/Node.hpp"
#include "engine/widgets/ScrollPhysics.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori::engine {

/// What stands behind a ScrollView, whose header holds the contracts.
class ScrollNode : public Node {
 public:
  ScrollNode(Engine& engine, ScrollOptions options);
  void build(const Group& self);

  Group content() const { return content_; }
  float offset() const { return along(content_.position()); }
  float endOffset() const;
  float along(Point point) const { return vertical() ? point.y : point.x; }
  void scrollTo(float offset, Duration time, std::function<void()> onComplete);
  void setScrollLength(std::optional<float> length);
  void setViewSize(Size size);
  void setLocked(bool locked) { locked_ = locked; }

  bool wantsTouch(const Touch& touch) override;
  bool wheel(Point distance) override;
  void onRemoved() override { scope_.close(); }

 private:
  struct Drag {
    /// Where the finger would be at offset 0, if the limits did not resist.
    float origin = 0;
    Speedometer speedometer;
  };

  bool vertical() const { return options_.axis == Axis::Vertical; }
  float viewLength() const { return std::max(along({options_.size.width, options_.size.height}), 1.f); }
  float withinLimits(float offset) const { return std::clamp(offset, endOffset(), 0.f); }
  float fingerAt(Point position) const { return along(toContent().inverse().apply(position)); }
  bool insideAnotherView() const;

  void follow(const Touch& touch);
  void grab(float finger);
  void dragTo(float finger);
  void letGo(float speed);

  void glide(float speed);
  void springBack(float speed);
  void animate(float seconds, std::function<void(float time)> step, std::function<void()> onComplete);
  void stop();
  void settle();

  void moveTo(float offset);
  void showBar();
  void report(Limit limit);

  ScrollOptions options_;
  Scope scope_;
  Object backing_;
  Group content_;
  /// Lies over fast-moving content, so that a touch catches the content and presses nothing in it.
  Object catcher_;
  Object bar_;
  std::optional<float> length_;
  bool locked_ = false;
  std::optional<Drag> drag_;
  /// Where the finger was when the view decided to take its touch over.
  std::optional<float> takenAt_;
  std::optional<float> wheelTarget_;
  Task motion_;
  Task barFade_;
};

}  // namespace quillori::engine
