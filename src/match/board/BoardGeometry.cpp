#include "match/board/BoardGeometry.hpp"

#include <algorithm>

namespace quillori::match {

using engine::Point;

namespace {

constexpr float kBarHeight = data::TABLE::BARBOTTOM.H;
/// The bar's lowest quarter lies below the screen.
constexpr float kBarShown = 0.75F * kBarHeight;
constexpr std::size_t kLongPile = 5;
constexpr float kCalledCardGap = 20;
/// What is kept free between the tallest pile and a bar, and between the stack and a submit icon.
constexpr float kClearance = 4;

}  // namespace

BoardGeometry::BoardGeometry(const data::Metrics& metrics, float headerHeight, float longPileStep)
    : longPileStep_(longPileStep) {
  const float height = metrics.H - headerHeight;
  const float playHeight = height - metrics.bottomInset - kBarShown;
  const float middle = playHeight / 2 - metrics.topInset;
  pitch_ = metrics.W / rules::kColumns;
  slotHeight_ = 0.32F * (height - kBarHeight);
  barTop_ = metrics.H - 2 * metrics.bottomInset - metrics.topInset - 1.25F * kBarHeight;

  // On a short screen the rows move towards the middle, until the tallest pile stays clear of the bars.
  const float reach = (kLongPile - 2) * pileStep(kLongPile - 1) + kCardSize.height / 2 + kClearance;
  opponentY_ = std::max(middle - 0.28F * playHeight, reach - metrics.topInset);
  ownY_ = std::min(middle + 0.28F * playHeight, barTop_ - reach);
  const float lowestStack = submitIconAt(0).y - (data::TABLE::BTNDONE.H + kCardSize.height) / 2 - kClearance;

  centreSlot_ = {metrics.HW, (height - kBarHeight) / 2};
  dealOrigin_ = {metrics.HW, height - metrics.bottomInset - kBarShown / 2};
  stack_ = {metrics.HW, std::min((height - kBarShown) / 2 - metrics.topInset, lowestStack)};
}

float BoardGeometry::pileStep(std::size_t count) const {
  return kCardSize.height * (count < kLongPile ? 0.25F : longPileStep_);
}

Point BoardGeometry::cardDeckPos(Slot slot) const {
  // The first card meets the left edge, and what the seven columns leave of the width stays on the right.
  return {kCardSize.width / 2 + slot.column * pitch_, slot.row == Side::Own ? ownY_ : opponentY_};
}

Point BoardGeometry::placeInPile(Slot slot, std::size_t position, std::size_t count) const {
  const float anchorPosition = slot.row == Side::Own ? 0 : count - 1;
  return cardDeckPos(slot) + Point{0, (position - anchorPosition) * pileStep(count)};
}

engine::Box BoardGeometry::slotBox(Slot slot) const {
  const float reach = 0.54F * slotHeight_ - kCardSize.height / 2;
  const Point centre = cardDeckPos(slot) + Point{0, slot.row == Side::Own ? reach : -reach};
  return engine::Box::around(centre, {kCardSize.width, slotHeight_});
}

Point BoardGeometry::submitIconAt(int column) const {
  const engine::Box slot = slotBox({Side::Own, column});
  return {slot.centre().x, slot.top - data::TABLE::BTNDONE.H / 2};
}

std::optional<int> BoardGeometry::dropColumnAt(Point point) const {
  for (int column = 0; column < rules::kColumns; ++column) {
    if (slotBox({Side::Own, column}).contains(point)) return column;
  }
  return std::nullopt;
}

Point BoardGeometry::placeOnCentreSlot(std::size_t position, std::size_t count) const {
  return centreSlot_ + Point{(position - (count - 1) / 2.F) * kCalledCardGap, 0};
}

}  // namespace quillori::match
