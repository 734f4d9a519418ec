#include "match/Gate.hpp"

#include <cassert>

namespace quillori::match {

Gate::Gate(engine::Object cover) : cover_(std::move(cover)) {
  cover_.setVisible(false);
}

bool Gate::isOpen() const {
  const bool open = hold_.expired();
  // A cover that its scope has removed can no longer be asked.
  assert(!cover_ || cover_.visible() != open);
  return open;
}

Hold Gate::hold() {
  if (!isOpen()) return hold_.lock();
  cover_.setVisible(true);
  Hold held(this, [cover = cover_](void*) {
    // Nobody but the gate shows or hides its cover, so the last holder finds it shown.
    assert(!cover || cover.visible());
    cover.setVisible(false);
  });
  hold_ = held;
  return held;
}

}  // namespace quillori::match
