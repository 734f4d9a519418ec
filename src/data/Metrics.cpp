/*
 * Chooses one source for the drawing size: the whole display with its insets on a notched phone,
 * otherwise the content area with zero insets.
 */
#include "data/Metrics.hpp"

namespace quillori::data {

Metrics Metrics::of(Size content, Size visible, Insets insets) {
  // Insets of 40 above and 30 below count; 20 above alone is dropped.
  const bool notched = (insets.top > 0 && insets.bottom > 0) || (insets.left > 0 && insets.right > 0);
  const Size area = notched ? visible : content;
  const Insets kept = notched ? insets : Insets{};
  return {.W = area.W,
          .H = area.H,
          .HW = content.W / 2,
          .HH = content.H / 2,
          .topInset = kept.top,
          .bottomInset = kept.bottom,
          .isNotched = notched};
}

}  // namespace quillori::data
