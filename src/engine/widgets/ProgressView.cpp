/*
 * Draws progress as a rounded fill over a rounded track. setProgress() limits the value and sizes
 * the fill to match, and build() ends with it so that the bar starts out empty.
 */
#include "engine/widgets/ProgressView.hpp"

#include <algorithm>

#include "engine/widgets/Widget.hpp"

namespace quillori::engine {
namespace {

class ProgressNode : public Node {
 public:
  ProgressNode(Engine& engine, const ProgressOptions& options) : Node(engine), options_(options) {}

  void build(const Group& self) {
    const Size size = options_.size;
    self.addRoundedRect(size, size.height / 2, options_.track);
    // Anchored at the track's left edge, so a change of width moves only the right end.
    fill_ =
        self.addRoundedRect(size, size.height / 2, options_.fill, {.x = -size.width / 2, .anchor = kLeft});
    setProgress(0);
  }

  float progress() const { return progress_; }

  void setProgress(float progress) {
    // Written so that 0 of 0 bytes, which is not a number, counts as nothing.
    progress_ = progress > 0 ? std::min(progress, 1.f) : 0;
    // The width runs from the height, which leaves room for the round ends, up to the full width:
    // at 160 by 10, a half gives 85. As it does not shrink to 0, an empty bar is hidden instead.
    fill_.setVisible(progress_ > 0);
    fill_.setWidth(std::lerp(options_.size.height, options_.size.width, progress_));
  }

 private:
  ProgressOptions options_;
  Object fill_;
  float progress_ = 0;
};

}  // namespace

ProgressView ProgressView::create(const Group& parent, const ProgressOptions& options, const Placement& at) {
  return addWidget<ProgressView, ProgressNode>(parent, at, options);
}

float ProgressView::progress() const {
  const auto view = nodeAs<ProgressNode>(*this);
  return view ? view->progress() : 0;
}

void ProgressView::setProgress(float progress) const {
  if (const auto view = nodeAs<ProgressNode>(*this)) view->setProgress(progress);
}

}  // namespace quillori::engine
