/*
 * Draws a framed row for each friend in a scroll view and puts the friend's picture in place of a
 * spinner once it has downloaded. The list and its downloads belong to scope_, which show() closes
 * before it builds anew, so that two lists do not mix. A touch on a row goes through
 * followTouch(), which dims the row or hands the gesture to the list.
 */
#include "social/FriendListView.hpp"

#include <cmath>

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/DebugLog.hpp"
#include "app/Portrait.hpp"
#include "app/Widgets.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori {
namespace {

using engine::Phase;

constexpr float kTopMargin = 40;
constexpr float kRowHeight = 80;
constexpr float kBorder = 3;
constexpr float kPictureX = 50;
constexpr float kTextX = 90;
constexpr float kDragDistance = 2;
constexpr engine::Size kPictureSize{50, 50};
constexpr engine::Sheet kSpinner{"images/spinner-multi.png", {512, 128}, {128, 128}};

void followTouch(const engine::Touch& touch, const engine::Group& row, const engine::ScrollView& list) {
  const engine::Point travel = touch.travel();
  // The larger of the two directions counts: a travel of (1, 2) is still a tap, while (0, 3) makes
  // the list take the touch over.
  const bool isDrag = std::max(std::abs(travel.x), std::abs(travel.y)) > kDragDistance;
  if (touch.phase != Phase::Moved) return row.setAlpha(touch.phase == Phase::Began ? 0.5F : 1);
  if (isDrag) list.takeFocus();
}

}  // namespace

FriendListView::FriendListView(App& app) : app_(app), scope_(app.scope.child()) {}

void FriendListView::show(const engine::Group& parent, const std::vector<Friend>& friends,
                          const PickListener& onPick) {
  close();
  if (friends.empty()) return;
  const float width = app_.metrics.W;
  const auto list = engine::ScrollView::create(
      scope_.group(parent), {.size = {width, app_.metrics.H}, .friction = 0.95F, .showBar = false});
  int number = 0;
  for (const Friend& person : friends) {
    // Rows are placed by their middle: the first at 40 + 80 * 0.5 = 80, the second at 160. The
    // increment happens here, so loadPicture() below gets numbers that start at 1.
    const engine::Group row = list.content().addGroup({.y = kTopMargin + kRowHeight * (number++ + 0.5F)});
    row.addRect({width, kRowHeight}, {1, 0, 0}, {.x = width / 2});
    // Covers all but a rim of 3 of the rectangle beneath, which leaves a frame.
    row.addRect({width - 2 * kBorder, kRowHeight - 2 * kBorder}, engine::kBlack, {.x = width / 2});
    row.addText(person.name, {.size = 14}, {.x = kTextX, .y = -9, .anchor = engine::kLeft});
    row.addText("2 days ago", {.font = engine::Font::Regular, .size = 12},
                {.x = kTextX, .y = 9, .anchor = engine::kLeft});
    loadPicture(row.addGroup({.x = kPictureX}), person.pictureUrl, number);
    // Captures by value, so the handler keeps its own friend and listener after show() has
    // returned.
    row.onTouch([=](const engine::Touch& touch) {
      followTouch(touch, row, list);
      if (touch.phase == Phase::Ended) onPick(person.id, person.name);
    });
  }
}

void FriendListView::loadPicture(const engine::Group& place, const std::string& url, int number) {
  const engine::Sprite spinner =
      place.addSprite(kSpinner, {.scale = kPictureSize.width / kSpinner.frame.width});
  spinner.play({.count = 4, .time = 500ms});
  downloadPortrait(app_, scope_, url, fmt::format("quillori_{}", number),
                   [=, this](const std::optional<std::string>& picture) {
                     if (!picture) return debugLog(app_, "A friend's picture did not arrive.");
                     spinner.remove();
                     scope_.transition(createPortrait(app_, place, *picture, kPictureSize, {.alpha = 0}),
                                       {.alpha = 1, .time = 1000ms});
                   });
}

}  // namespace quillori
