/*
 * Builds a panel from layers: frame pictures, then the list, then a second set of frame pictures,
 * the title and the footer. The list's full height is fixed at construction, and leaveRoomBelow
 * trades part of it for the footer.
 */
#include "progress/ListPanel.hpp"

#include "app/Widgets.hpp"
#include "data/layout/Achievements.hpp"

namespace quillori {
namespace {

using namespace data::ACHIEVEMENTS;
using widgets::createImage;

constexpr float kTitleY = 21;
constexpr float kListTop = 45;
constexpr float kFrameWidth = 10;

}  // namespace

ListPanel::ListPanel(const engine::Group& parent, const engine::Box& area, std::size_t index,
                     const data::TextRecord& title)
    : root_(parent.addGroup({.x = area.centre().x, .y = area.top, .visible = false})),
      listHeight_(area.height() - kListTop - kFrameWidth) {
  // The middle reaches under both ends, so that no seam shows at any scale.
  const engine::Placement middle{.y = MAINBARTOP.H - 1, .anchor = engine::kTop};
  // The 2 is one unit of overlap at each end. With a height of 400 and ends of 60 and 20, the
  // middle runs from 59 to 381, while the ends meet it at 60 and 380.
  const float middleHeight = area.height() - MAINBARTOP.H - MAINBARBOTTOM.H + 2;
  const engine::Placement bottom{.y = area.height(), .anchor = engine::kBottom};

  createImage(root_, MAINBARMID, middle).setHeight(middleHeight);
  createImage(root_, MAINBARTOP[index], {.anchor = engine::kTop});
  createImage(root_, MAINBARBOTTOM, bottom);
  list_ = engine::ScrollView::create(
      root_, {.size = {BARDEFAULT.W, listHeight_}, .friction = 0.95F, .showBar = false},
      {.x = -BARDEFAULT.W / 2, .y = kListTop});
  createImage(root_, MAINBARTOP_B, {.y = kListTop - 1, .anchor = engine::kTop});
  createImage(root_, MAINBARMID_B, middle).setHeight(middleHeight);
  createImage(root_, MAINBARBOTTOM_B, bottom);
  widgets::createText(root_, title, {.y = kTitleY});
  footer_ = root_.addGroup({.y = kListTop + listHeight_});
}

float ListPanel::leaveRoomBelow(float room) const {
  // Measured from the full height, so calls do not add up and a room of 0 restores the whole list.
  list_.setViewSize({BARDEFAULT.W, listHeight_ - room});
  return listHeight_ - room;
}

}  // namespace quillori
