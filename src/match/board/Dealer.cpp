/*
 * Brings the card sprites to the places that BoardView derives from the board, at once or in timed
 * flights that end with the card turning over. A lay-out first puts each card where it belongs,
 * then sends the flying ones back to their starting point, and lets the called cards follow when
 * the piles are done. Each flight answers when it will end, and from these times closeAfter()
 * knows how long to hold the gates before the word check and the mode take over. All the motion
 * runs in one scope, so closing that scope stops a lay-out as a whole.
 */
#include "match/board/Dealer.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/SoundEffects.hpp"
#include "match/Table.hpp"
#include "match/board/Hand.hpp"
#include "match/board/WordCheck.hpp"
#include "match/panels/ShieldNotice.hpp"
#include "match/powers/SuperCharge.hpp"

namespace quillori::match {

using engine::Duration;
using engine::Point;

namespace {

constexpr auto kFlight = 250ms;
/// The two rows take turns, so a row's own cards leave two beats apart.
constexpr auto kBeat = 100ms;
constexpr auto kCalledFlight = 100ms;
constexpr auto kFlipUp = 100ms;
constexpr auto kFlipDown = 200ms;
constexpr auto kClosingPause = 50ms;

}  // namespace

Dealer::Dealer(Table& table) : table_(table), flights_(table.scope.child()) {}

void Dealer::newCard() {
  const BoardView& view = table_.boardView();
  const auto always = [](const rules::Card&) { return true; };
  layOut(view.geometry().dealOrigin(), Side::Opponent, always, table_.mode().traits().isLesson);
}

void Dealer::resumeCard() {
  const BoardView& view = table_.boardView();
  view.showStack();
  // The row of the player whose turn it is gets its new cards first.
  layOut(view.geometry().stack(), table_.state().isPlayersTurn() ? Side::Own : Side::Opponent,
         [](const rules::Card& card) { return card.isNew; });
}

void Dealer::placeCardsAtOnce() {
  layOut(std::nullopt, Side::Own, [](const rules::Card&) { return false; });
}

// `from` may be empty only if `flies` refuses every card, because it is read for each one that
// flies.
void Dealer::layOut(std::optional<Point> from, Side first, bool (*flies)(const rules::Card&), bool isQuiet) {
  // This also drops the waiting end of an earlier lay-out. Its holds stay in place until
  // closeAfter() replaces them.
  flights_.close();
  table_.boardView().refreshFaces();

  // The first row's cards leave at 100, 300 and 500 ms, the second's at 200, 400 and 600 ms. A
  // card that does not fly uses up no beat.
  Duration firstRowDelay = kBeat;
  Duration secondRowDelay = 2 * kBeat;
  Duration lastLanding = 0ms;
  for (const BoardView::Place& place : table_.boardView().places()) {
    // Called cards wait for bringCalledCards(), which needs the time of the last landing.
    if (!place.slot) continue;
    put(place);
    if (!flies(place.card)) continue;
    Duration& delay = place.slot->row == first ? firstRowDelay : secondRowDelay;
    // A card that leaves at 600 ms has turned over at 1150 ms, and the called cards then start at
    // 1200 ms.
    lastLanding = std::max(lastLanding, fly(place, *from, delay, isQuiet));
    delay += 2 * kBeat;
  }
  table_.superCharge().refresh();
  // Laid out at once, the board lets the header's buttons work at once.
  closeAfter(bringCalledCards(from, lastLanding + kClosingPause), from.has_value());
}

Duration Dealer::bringCalledCards(std::optional<Point> from, Duration delay) {
  Duration end = delay;
  for (const BoardView::Place& place : table_.boardView().places()) {
    if (place.slot) continue;
    CardSprite& sprite = table_.boardView().spriteOf(place.card);
    // Read before put() moves the sprite, or a card without a common starting point would have no
    // way to fly.
    const Point start = from.value_or(sprite.group().position());
    put(place);
    if (from) sprite.setFace(CardSprite::Face::Down);
    // All of them fly together, so any one's end is the end for all. Without called cards the
    // answer is `delay` itself.
    end = flyCalledCard(place, start, delay);
  }
  return end;
}

void Dealer::addCalledCard(const rules::Card& card) {
  // Asked before the loop below, where spriteOf() makes the missing sprite.
  const bool isFresh = !table_.boardView().hasSprite(card.index);
  table_.state().addCalledCard(card);
  for (const BoardView::Place& place : table_.boardView().places()) {
    if (place.slot) continue;
    CardSprite& sprite = table_.boardView().spriteOf(place.card);
    // A card drawn only now comes from the table's corner. One that the table has shown before comes from
    // where it lies, and one already waiting moves over to make room for the new card.
    const Point from = place.card.index == card.index && isFresh ? Point{} : sprite.group().position();
    put(place);
    if (place.card.index == card.index) {
      // A wild card once more, whatever letter it was given before.
      sprite.show(place.card);
      sprite.setFace(CardSprite::Face::Down);
    }
    // Each flight keeps its own hold in its callback, outside holds_, so isDealing() does not
    // report it.
    flights_.after(flyCalledCard(place, from, 0ms), [hold = table_.gates.boardTouches.hold()] {});
  }
}

void Dealer::put(const BoardView::Place& place) {
  CardSprite& sprite = table_.boardView().spriteOf(place.card);
  const engine::Group& group = sprite.group();
  sprite.setFace(CardSprite::Face::Up);
  group.setPosition(place.point);
  group.setScale(1);
  group.setRotation(0);
  group.setVisible(true);
  // places() lists a pile from its first card on, so each later card comes to lie over the one
  // before.
  group.toFront();
}

// Expects put() to have run, since it changes only the face and the position and relies on the
// scale, rotation and visibility set there.
Duration Dealer::fly(const BoardView::Place& place, Point from, Duration delay, bool isQuiet) {
  CardSprite& sprite = table_.boardView().spriteOf(place.card);
  sprite.setFace(CardSprite::Face::Down);
  sprite.group().setPosition(from);
  flights_.transition(sprite.group(), {.x = place.point.x,
                                       .y = place.point.y,
                                       .time = kFlight,
                                       .delay = delay,
                                       .onComplete = [this, &sprite, isQuiet] {
                                         if (!isQuiet)
                                           table_.app.soundEffects->play(SoundEffects::kCardReplace);
                                         flip(sprite);
                                       }});
  // The turning over is counted too, although it starts only on landing: 250 + 100 + 200 ms after
  // the delay.
  return delay + kFlight + kFlipUp + kFlipDown;
}

Duration Dealer::flyCalledCard(const BoardView::Place& place, Point from, Duration delay) {
  CardSprite& sprite = table_.boardView().spriteOf(place.card);
  sprite.group().setPosition(from);
  // The card narrows to nothing on the way, so in flip() it only rises before its face opens.
  flights_.transition(sprite.group(), {.x = place.point.x,
                                       .y = place.point.y,
                                       .xScale = 0,
                                       .time = kCalledFlight,
                                       .delay = delay,
                                       .onComplete = [this, &sprite] { flip(sprite); }});
  return delay + kCalledFlight + kFlipUp + kFlipDown;
}

void Dealer::flip(CardSprite& sprite) {
  // Kept from before the rise, so that the second half can bring the card back down to it.
  const float yPos = sprite.group().y();
  const auto turnFaceUp = [this, &sprite, yPos] {
    sprite.setFace(CardSprite::Face::Up);
    flights_.transition(sprite.group(), {.y = yPos, .xScale = 1, .time = kFlipDown});
  };
  // The face changes while the card has no width, which hides the exchange of the pictures.
  flights_.transition(
      sprite.group(),
      {.y = yPos - kCardSize.height / 2, .xScale = 0, .time = kFlipUp, .onComplete = turnFaceUp});
}

void Dealer::closeAfter(Duration delay, bool holdsHeader) {
  // The new hold is taken before the old ones go, so the board does not open between two lay-outs.
  // A hold on the header from the earlier one ends here unless it is taken again.
  holds_ = {table_.gates.boardTouches.hold()};
  if (holdsHeader) holds_.push_back(table_.gates.headerButtons.hold());
  flights_.after(delay, [this] {
    // Let go first, so that the mode finds isDealing() false in onLaidOut().
    holds_.clear();
    table_.wordCheck().checkWordForResume();
    table_.shieldNotice().refreshIcons();
    table_.mode().onLaidOut();
  });
}

}  // namespace quillori::match
