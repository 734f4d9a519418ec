/*
 * Turns touches on the slots into moves of the board, and lets the sprites follow. A touch runs
 * through lift(), drag() and release(); finger_ is set only while one is under way, and the later
 * phases are ignored without it. The board decides what is lifted and where it lands, and settle()
 * then glides all the cards to the places that result. Only when they have landed does the word
 * check run, or the letter choice open.
 */
#include "match/board/Hand.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/SoundEffects.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"
#include "match/panels/ShieldNotice.hpp"

namespace quillori::match {

using engine::Phase;
using engine::Point;

namespace {

constexpr auto kGlide = 100ms;
constexpr auto kTiltIn = 100ms;
constexpr auto kTiltOut = 50ms;
constexpr std::string_view kTiltTag = "tilt";

/// Whatever is held leans into its movement, and a pile from the board more so to the left.
float tiltFor(float travel, bool isFromBoard) {
  // A travel of -5 tilts a pile from the board by -10, but a called card by -5. A travel of 5
  // gives 5 for both.
  return isFromBoard && travel < -2 ? 2 * travel : travel;
}

}  // namespace

Hand::Hand(Table& table) : table_(table), moves_(table.scope.child()) {
  const BoardGeometry& geometry = table.boardView().geometry();
  addSlot(std::nullopt, engine::Box::around(geometry.centreSlot(), kCardSize), kCentreSlotId);
  for (const Slot slot : kSlots) {
    addSlot(slot, geometry.slotBox(slot), slotId(slot));
  }
}

std::string Hand::slotId(Slot slot) {
  // The mode is asked about a touch by its id, so allows() and onRefused() depend on this format.
  return fmt::format("cardsListener:{}:{}", static_cast<int>(slot.row), slot.column);
}

void Hand::addSlot(std::optional<Slot> slot, const engine::Box& box, std::string_view id) {
  const engine::Group& layer = table_.boardView().slotLayer();
  const engine::Placement at{.x = box.centre().x, .y = box.centre().y, .alpha = data::kTouchAlpha, .id = id};
  layer.addRect(box.size(), engine::kBlack, at).onTouch([this, slot, layer](const engine::Touch& touch) {
    std::optional<Point> finger;
    // A cancelled touch leaves `finger` empty, and release() then drops the cards without a
    // column.
    if (touch.position && touch.phase != Phase::Cancelled) finger = layer.toLocal(*touch.position);
    if (touch.phase == Phase::Began) {
      // A refused touch does not set finger_, so it starts no drag.
      if (!table_.mode().allows(touch.id)) return table_.mode().onRefused(touch.id);
      lift(slot, *finger);
    } else if (finger_ && touch.phase == Phase::Moved) {
      drag(*finger);
    } else if (finger_) {
      release(finger);
    }
  });
}

void Hand::lift(std::optional<Slot> slot, Point finger) {
  MatchState& state = table_.state();
  Board& board = state.board();
  // Returning before finger_ is set makes the rest of this touch count for nothing. An empty pile
  // on the board does not return here, because release() may still have to take a word back.
  if (!slot && board.calledCards().empty()) return;
  finger_ = finger;
  // Set before the sound, which is played only for cards from the board.
  isFromBoard_ = slot.has_value();
  if (slot) reportLift();
  playCardSound(SoundEffects::kCardMove);

  const Lift result = slot ? board.lift(*slot) : board.liftCalledCard();
  if (result == Lift::Shielded && table_.gates.tableButtons.isOpen()) {
    table_.shieldNotice().showShielded(*slot);
  }
  for (const rules::Card& card : board.selectedDeck()) {
    CardSprite& sprite = table_.boardView().spriteOf(card);
    // A card may still be gliding from the last move, and that glide would pull it away from the
    // finger.
    moves_.cancel(sprite.group());
    sprite.setFace(state.isPlayersTurn() ? CardSprite::Face::Lifted : CardSprite::Face::LiftedOutOfTurn);
    sprite.group().toFront();
  }
  table_.wordCheck().showHeaderLine();
  if (result == Lift::Lifted) table_.mode().onLifted();
}

void Hand::drag(Point finger) {
  // The exchange stores the new position and hands back the old one, so this is the way since the
  // last event, not since the lift.
  const Point travel = finger - std::exchange(*finger_, finger);
  const rules::Pile& pile = table_.state().board().selectedDeck();
  if (pile.empty()) return;
  BoardView& view = table_.boardView();
  // Only the first card's position counts. The others are strung below it anew each time, so their
  // distances cannot drift.
  Point place = view.spriteOf(pile.front()).group().position() + travel;
  // Only the tilts of the last event are cancelled. While the finger moves on, the cards keep
  // leaning, and once it rests they are upright within 150 ms.
  moves_.cancel(kTiltTag);
  for (const rules::Card& card : pile) {
    const engine::Group& group = view.spriteOf(card).group();
    group.setPosition(place);
    place.y += view.geometry().pileStep(pile.size());
    moves_.transition(group, {.rotation = tiltFor(travel.x, isFromBoard_), .time = kTiltIn, .tag = kTiltTag});
    moves_.transition(group, {.rotation = 0, .time = kTiltOut, .delay = kTiltIn, .tag = kTiltTag});
  }
}

void Hand::release(std::optional<Point> finger) {
  finger_.reset();
  playCardSound(SoundEffects::kCardReplace);
  Board& board = table_.state().board();
  const std::optional<int> column =
      finger ? table_.boardView().geometry().dropColumnAt(*finger) : std::nullopt;
  if (!board.selectedDeck().empty()) {
    // The mode hears of the drop at once, but of the changed board only after the cards have
    // landed.
    table_.mode().onDropped(board.drop(column));
    afterMove();
  } else if (column && column == board.arrangedIndex() && rules::isWord(board.arrangedPile())) {
    // With nothing in hand, letting go over the arranged column takes its pile back if it is a
    // word. The test of `column` comes first because two empty values would compare equal.
    takeBackPile();
  }
}

void Hand::takeBackPile() {
  table_.state().board().takeBack();
  afterMove();
}

void Hand::afterMove() {
  if (table_.state().board().columnAwaitingLetter()) {
    // Nothing else may be moved until the wild card has its letter.
    settle([this, hold = table_.gates.boardTouches.hold()] { table_.letterGrid().showLetterChoice(); });
    // The word check and onBoardChanged() are left out here, as the column still lacks a letter.
    return;
  }
  settle([this] {
    table_.wordCheck().checkAllWord();
    table_.mode().onBoardChanged();
  });
}

void Hand::settle(std::function<void()> onLanded) {
  BoardView& view = table_.boardView();
  // This also drops the `onLanded` of a settling that is still under way, so only the latest one
  // is called.
  moves_.close();
  view.refreshFaces();
  for (const BoardView::Place& place : view.places()) {
    CardSprite& sprite = view.spriteOf(place.card);
    const engine::Group& group = sprite.group();
    sprite.setFace(CardSprite::Face::Up);
    // A pile moves as a whole or grows at its top, so this keeps its order.
    if (group.position() != place.point) group.toFront();
    // Cards already in place take part as well, because closing the scope may have stopped one in
    // mid-tilt.
    moves_.transition(group,
                      {.x = place.point.x, .y = place.point.y, .scale = 1, .rotation = 0, .time = kGlide});
  }
  moves_.after(kGlide, std::move(onLanded));
}

// Ends the touch and all gliding, together with a waiting `onLanded`, but neither changes the
// board nor moves the sprites to their places.
void Hand::letGo() {
  finger_.reset();
  moves_.close();
}

void Hand::playCardSound(SoundEffects::Effect sound) const {
  // The lesson sounds every touch of a pile, whoever's turn it is.
  const bool isHeard = table_.state().isPlayersTurn() || table_.mode().traits().isLesson;
  if (isFromBoard_ && isHeard) table_.app.soundEffects->play(sound);
}

void Hand::reportLift() const {
  const std::string_view event = table_.mode().traits().liftEvent;
  // A mode with an empty event name has its lifts left out of the analytics.
  if (event.empty()) return;
  App& app = table_.app;
  app.analytics->logEvent(nameOf(app.navigator().state()), event, app.playerId());
}

}  // namespace quillori::match
