/*
 * Points out the next move in the tutorial, with a finger that bobs at a control or one that
 * swipes across glowing cards again and again. Each way of showing a cue begins with clear() and
 * then ties its pictures, timers and animations to scope_, so that they end together. A tap cue is
 * aimed anew on every frame. The board cues work out their places once, from the piles as they lie
 * at that moment, so a changed board needs its cue shown again.
 */
#include "tutorial/Hints.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/Tutorial.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"

namespace quillori::match {

using engine::Box;
using engine::Point;

namespace {

/// Where the fingertip is in the hand's picture.
constexpr Point kFingertip{0.35F, 0.97F};
// The hand's rotations.
constexpr float kPointingUp = 180;
constexpr float kPointingUpLeft = 150;
/// How far the fingertip reaches over the edge of what it points at, and how far it draws back.
constexpr float kReach = 8;
constexpr float kBob = 0.3F * kCardSize.height;
constexpr auto kBobTime = 400ms;

/// A swipe that goes at most this far left, and rises at most this far, is quick.
constexpr float kShortSwipe = 150;
constexpr float kShortRise = 80;
constexpr auto kRestAtEnd = 400ms;
constexpr auto kBetweenSwipes = 800ms;

constexpr auto kPulse = 750ms;
constexpr float kGlowMargin = 0.25F * kCardSize.height;
constexpr engine::Color kDimmed{0.7F, 0.7F, 0.7F};

// Anchored at the fingertip, so that a position means the spot pointed at and a rotation turns the
// hand about it. Unrotated, the finger points down.
engine::Image addHand(const engine::Group& parent, engine::Placement at) {
  at.anchor = kFingertip;
  return widgets::createImage(parent, data::TUTORIAL::VAKUHAND, at);
}

// Searches depth first and returns the first match, or an empty object. A hidden parent rules out
// everything beneath it, so a control inside a hidden panel isn't found.
engine::Object findShown(const engine::Object& object, std::string_view id) {
  if (!object.visible()) return {};
  if (object.id() == id) return object;
  for (const engine::Object& child : engine::Group(object.node()).children()) {
    if (const engine::Object found = findShown(child, id)) return found;
  }
  return {};
}

}  // namespace

Hints::Hints(Table& table) : table_(table), scope_(table.scope.child()) {}

// The outer group takes the position and rotation and the hand inside it takes the bob, so
// follow() can move the one without disturbing the other. The group starts hidden, and follow()
// shows it once the control is there.
void Hints::show(const TapCue& cue) {
  clear();
  target_ = {};
  // In front of the table's own pop-ups, whenever they open.
  const engine::Group pointer =
      scope_.group(table_.app.layers.popUps,
                   {.rotation = cue.pointsUp ? kPointingUp : 0, .visible = false, .id = "tutorFinger"});
  // The hand starts kBob short of the spot and moves onto it. The group's rotation turns this path
  // too, so the same numbers serve for pointing up and down.
  scope_.transition(addHand(pointer, {.y = -kBob}), {.y = 0,
                                                     .time = kBobTime,
                                                     .easing = engine::Easing::InOutSine,
                                                     .iterations = engine::kForever,
                                                     .bounce = true});
  scope_.onFrame([this, pointer, cue](engine::Duration) { follow(pointer, cue); });
}

// The control may have yet to be made, or be sliding in.
void Hints::follow(const engine::Group& pointer, const TapCue& cue) {
  // The whole stage is searched only while there is no visible target, so a control that goes away
  // and is made again gets found again.
  if (!target_.visible()) target_ = findShown(table_.app.engine.stage(), cue.id);
  // Both gates must be open, so that the finger doesn't ask for a tap while input is held back.
  pointer.setVisible(target_ && table_.gates.tableButtons.isOpen() && table_.gates.boardTouches.isOpen());
  const Box box = target_.bounds();
  // Not the middle of its bounds, which wander with the finish button's shine.
  pointer.setPosition({target_.parent().toContent(target_.position()).x,
                       cue.pointsUp ? box.bottom - kReach : box.top + kReach});
}

void Hints::show(const DragCue& cue) {
  clear();
  const Box source = pileBox(cue.from);
  const Box target = pileBox(Slot{Side::Own, cue.column});
  sourceGlow_ = addGlow(source);
  addGlow(target);
  dimAllBut(cue);
  // Beside the letters, so that they can still be read.
  constexpr Point kGrip{0.2F * kCardSize.width, 0.25F * kCardSize.height};
  swipeFinger(source.centre() + kGrip, target.centre() + kGrip, kPointingUpLeft);
}

void Hints::showRow(Side row, std::function<void()> onFirstPass) {
  clear();
  const Box first = pileBox(Slot{row, 0});
  const Box last = pileBox(Slot{row, rules::kColumns - 1});
  // One light behind the whole row, centred on its middle card.
  const BoardGeometry& geometry = table_.boardView().geometry();
  const Point middle = geometry.cardDeckPos(Slot{row, rules::kColumns / 2});
  // Measured between the centres of the outer cards, then widened by four cards and 20 so that the
  // light reaches past both ends.
  const float width = geometry.cardDeckPos(Slot{row, rules::kColumns - 1}).x -
                      geometry.cardDeckPos(Slot{row, 0}).x + 4 * data::TABLE::MIDDLECARD.W + 20;
  pulse(table_.boardView().glowLayer().addImage(
      data::TABLE::CARDBACKLIGHT.IMG, {width, data::TABLE::MIDDLECARD.H + 40},
      {.x = middle.x, .y = middle.y, .alpha = 0, .id = "tutorRowGlow"}));
  const float y = row == Side::Own ? first.bottom - kReach : first.top + kReach;
  swipeFinger({first.centre().x, y}, {last.centre().x, y}, row == Side::Own ? kPointingUp : 0,
              std::move(onFirstPass));
}

// Makes a new hand for each pass and calls itself for the next. The repeat leaves out onPassed,
// which therefore runs only after the first pass.
void Hints::swipeFinger(Point from, Point to, float rotation, std::function<void()> onPassed) {
  const engine::Image hand = scope_.own(addHand(
      table_.layers.controls, {.x = from.x, .y = from.y, .rotation = rotation, .id = "tutorFingerSWIPE"}));
  const auto lift = [=, this] {
    hand.remove();
    // Scheduled before onPassed runs. If that callback shows another cue, this swipe is already in
    // scope_ when clear() is called, rather than being added to the new cue afterwards.
    scope_.after(kBetweenSwipes, [=, this] { swipeFinger(from, to, rotation); });
    if (onPassed) onPassed();
  };
  // From (200, 300) to (100, 240) goes 100 left and 60 up, so it takes 400 ms. A swipe to the
  // right takes 1000 ms however short it is.
  const bool isShort = from.x >= to.x && from.x - to.x < kShortSwipe && from.y - to.y <= kShortRise;
  scope_.transition(hand, {.x = to.x,
                           .y = to.y,
                           .time = isShort ? 400ms : 1000ms,
                           .delay = 50ms,
                           .easing = engine::Easing::InOutSine,
                           .onComplete = [this, lift] { scope_.after(kRestAtEnd, lift); }});
}

engine::Image Hints::addGlow(const Box& around) {
  return pulse(table_.boardView().glowLayer().addImage(
      data::TABLE::CARDBACKLIGHT.IMG, {around.width() + 2 * kGlowMargin, around.height() + 2 * kGlowMargin},
      {.x = around.centre().x, .y = around.centre().y, .alpha = 0}));
}

engine::Image Hints::pulse(const engine::Image& glow) {
  scope_.own(glow);
  scope_.transition(glow, {.alpha = 1, .time = kPulse, .iterations = engine::kForever, .bounce = true});
  return glow;
}

Box Hints::pileBox(std::optional<Slot> slot) const {
  const BoardGeometry& geometry = table_.boardView().geometry();
  if (!slot) return Box::around(geometry.centreSlot(), kCardSize);
  // An empty pile counts as one card, which gives the box where its first card would lie and keeps
  // the unsigned count - 1 from wrapping round. With three cards, the box joins those of cards 0
  // and 2.
  const std::size_t count = std::max<std::size_t>(table_.state().board().pile(*slot).size(), 1);
  return Box::around(geometry.placeInPile(*slot, 0, count), kCardSize)
      .united(Box::around(geometry.placeInPile(*slot, count - 1, count), kCardSize));
}

void Hints::dimAllBut(const DragCue& cue) {
  BoardView& view = table_.boardView();
  for (const BoardView::Place& place : view.places()) {
    if (place.slot == cue.from || place.slot == Slot{Side::Own, cue.column}) continue;
    const engine::Group card = view.spriteOf(place.card).group();
    card.setColor(kDimmed);
    // Restores the colour when scope_ closes, so that no card stays dim after its cue. The closure
    // holds the card's own group, so it doesn't matter if the card has changed places since.
    scope_.onClose([card] { card.setColor(engine::kWhite); });
  }
}

}  // namespace quillori::match
