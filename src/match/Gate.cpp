#include "match/Gate.hpp"

namespace quillori::match {

Hold Gate::hold() {
  if (!isOpen()) return hold_.lock();
  cover_.setVisible(true);
  Hold held(this, [cover = cover_](void*) { cover.setVisible(false); });
  hold_ = held;
  return held;
}

}  // namespace quillori::match
