#include "tutorial/Host.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Tutorial.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"

namespace quillori::match {

using namespace data::TUTORIAL;
using engine::Phase;

namespace {

constexpr std::string_view kId = "btnTutorBaloon";
// The balloon's tail takes its right end, and its shadow a little of its foot.
constexpr engine::Box kTextBox{-0.45F * BALLOONBAR.W, -0.44F * BALLOONBAR.H, 0.41F * BALLOONBAR.W,
                               0.39F * BALLOONBAR.H};
/// Room for the hand that points at the submit icon under the balloon's left end.
constexpr float kIndent = 0.85F * VAKUHAND.W;
constexpr auto kBlink = 250ms;

}  // namespace

Host::Host(Table& table) : table_(table), speech_(table.scope.child()) {
  actor_ = table.layers.controls.addGroup({.x = table.app.metrics.W - VAKU.W / 2 + 5,
                                           .y = table.boardView().geometry().stack().y,
                                           .visible = false,
                                           .id = "tutorActor"});
  balloon_ = actor_.addGroup({.x = -VAKU.W / 2 - 0.43F * BALLOONBAR.W, .id = kId});
  widgets::createImage(balloon_, BALLOONBAR);
  vaku_ = widgets::createImage(actor_, VAKU[0], {.id = "tutorVaku"});
  actor_.onTouch([this](const engine::Touch& touch) { onTouch(touch, true); });
  // Only while he explains is he a part of what he says; praising or stealing, he just takes the touch.
  vaku_.onTouch([this](const engine::Touch& touch) { onTouch(touch, pose_ == HostPose::Explain); });
}

void Host::say(std::string_view words, HostPose pose) {
  hide();
  actor_.setVisible(true);
  pose_ = pose;
  vaku_.setPicture(VAKU.IMG[static_cast<int>(pose)]);
  text_ = speech_.own(balloon_.addText(
      words,
      {.font = engine::Font::Regular,
       .size = fontSize_,
       .color = kOnPanel.color,
       .wrapWidth = kTextBox.width() - (isIndented_ ? kIndent : 0),
       .fitHeight = kTextBox.height(),
       .align = engine::Align::Left},
      {.x = kTextBox.right, .y = kTextBox.centre().y, .anchor = engine::kRight, .id = "tutorText"}));
}

void Host::restyle(float fontSize, bool isIndented) {
  fontSize_ = fontSize;
  isIndented_ = isIndented;
}

float Host::balloonLeft() const {
  return actor_.x() + balloon_.x() - BALLOONBAR.W / 2;
}

void Host::awaitTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  blinkPressMark();
}

void Host::hide() {
  speech_.close();
  onTap_ = {};
  actor_.setVisible(false);
}

void Host::onTouch(const engine::Touch& touch, bool turnsPage) {
  if (touch.phase == Phase::Began) table_.app.soundEffects->play(SoundEffects::kPressButton);
  const bool isLive = turnsPage && onTap_ && table_.gates.tableButtons.isOpen();
  text_.setVisible(!isLive || touch.phase == Phase::Ended || touch.phase == Phase::Cancelled);
  // A touch that a suspend has ended has no position, and turns no page.
  if (isLive && touch.phase == Phase::Ended && touch.position) std::exchange(onTap_, {})();
}

void Host::blinkPressMark() {
  const engine::Image mark = speech_.own(widgets::createImage(
      balloon_, TRIANGLEPRESS[0],
      {.x = 0.32F * BALLOONBAR.W, .y = 0.52F * BALLOONBAR.H, .id = "tutorTrainglePress"}));
  speech_.every(kBlink, [mark, frame = std::size_t{0}]() mutable {
    mark.setPicture(TRIANGLEPRESS.IMG[++frame % TRIANGLEPRESS.IMG.size()]);
  });
}

}  // namespace quillori::match
