/*
 * Forwards calls on a view's handle to the ScrollNode behind it, which is looked up anew each
 * time. When the lookup finds none, reads answer 0 or an empty Group and commands do nothing, so a
 * scrollTo() then drops its onComplete uncalled.
 */
#include "engine/widgets/ScrollView.hpp"

#include "engine/Engine.hpp"
#include "engine/widgets/ScrollNode.hpp"
#include "engine/widgets/Widget.hpp"

namespace quillori::engine {

ScrollView ScrollView::create(const Group& parent, ScrollOptions options, const Placement& at) {
  return addWidget<ScrollView, ScrollNode>(parent, at, std::move(options));
}

Group ScrollView::content() const {
  const auto view = nodeAs<ScrollNode>(*this);
  return view ? view->content() : Group();
}

float ScrollView::offset() const {
  const auto view = nodeAs<ScrollNode>(*this);
  return view ? view->offset() : 0;
}

float ScrollView::endOffset() const {
  const auto view = nodeAs<ScrollNode>(*this);
  return view ? view->endOffset() : 0;
}

void ScrollView::scrollTo(float offset, Duration time, std::function<void()> onComplete) const {
  if (const auto view = nodeAs<ScrollNode>(*this)) view->scrollTo(offset, time, std::move(onComplete));
}

// The end is measured once, at the call: content that grows during the motion does not change the
// offset passed on.
void ScrollView::scrollTo(Limit limit, Duration time, std::function<void()> onComplete) const {
  scrollTo(limit == Limit::Start ? 0 : endOffset(), time, std::move(onComplete));
}

void ScrollView::setScrollLength(std::optional<float> length) const {
  if (const auto view = nodeAs<ScrollNode>(*this)) view->setScrollLength(length);
}

void ScrollView::setViewSize(Size size) const {
  if (const auto view = nodeAs<ScrollNode>(*this)) view->setViewSize(size);
}

void ScrollView::setLocked(bool locked) const {
  if (const auto view = nodeAs<ScrollNode>(*this)) view->setLocked(locked);
}

// Needs only the engine, so any live node will do and no cast to ScrollNode is made.
void ScrollView::takeFocus() const {
  if (const auto view = node()) view->engine().setFocus(*this);
}

}  // namespace quillori::engine
