/*
 * Places a pulsing glow behind one of the player's piles, and plays the burst of an accepted word
 * as a chain of timed steps. Both read the pile from the table's state and its place from the
 * board's geometry, and run their transitions in the table's scope. The glow is one lasting
 * picture that is moved about, while each burst makes a shine of its own and removes it at the
 * end.
 */
#include "match/board/ColumnEffects.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/screens/Economy.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr auto kPulse = 750ms;
constexpr auto kBurstStep = 250ms;
constexpr auto kSwell = 750ms;
/// How far the glow reaches beyond the pile, in card heights; the tutorial's glow hugs its piles.
constexpr float kGlowReach = 0.5F;
constexpr float kLessonGlowReach = 0.3F;

}  // namespace

ColumnEffects::ColumnEffects(Table& table)
    : table_(table),
      cardbacklight_(widgets::createImage(table.boardView().glowLayer(), TABLE::CARDBACKLIGHT,
                                          {.visible = false, .id = "cardbacklight"})) {}

void ColumnEffects::showGlowingCard(int column) {
  const MatchState& state = table_.state();
  const Slot slot{Side::Own, column};
  const rules::Pile& pile = state.board().pile(slot);
  // No charged card becomes -1, which is meant to match no card's index.
  const bool isCharged = std::ranges::count(pile, state.chargedCard().value_or(-1), &rules::Card::index) > 0;
  const float count = pile.size();
  const float step = table_.boardView().geometry().pileStep(pile.size());

  cardbacklight_.setPicture((isCharged ? TABLE::CARDBACKLIGHTCHARGED : TABLE::CARDBACKLIGHT).IMG);
  // The pile hangs down from its first card, so its middle lies half of all its steps lower: for
  // three cards, (3 - 1) / 2, which is one step.
  cardbacklight_.setPosition(table_.boardView().geometry().cardDeckPos(slot) +
                             engine::Point{0, (count - 1) * step / 2});
  const float reach = table_.mode().traits().isLesson ? kLessonGlowReach : kGlowReach;
  // Three cards at a step of 0.25 give 1.5 + 0.75 = 2.25 card heights of glow, behind a pile that
  // is 1.5 high.
  cardbacklight_.setSize({1.5F * kCardSize.width, (1 + reach) * kCardSize.height + count * step});
  cardbacklight_.setVisible(true);
  if (pulse_.active()) return;
  cardbacklight_.setAlpha(0);
  pulse_ = table_.scope.transition(
      cardbacklight_, {.alpha = 1, .time = kPulse, .iterations = engine::kForever, .bounce = true});
}

void ColumnEffects::hideGlowingCard() {
  // Hiding alone would leave the pulse active, and the next showGlowingCard() would not start it
  // again from alpha 0.
  pulse_.cancel();
  cardbacklight_.setVisible(false);
}

void ColumnEffects::burstSubmittedColumn(int column, std::function<void()> afterFinish) {
  engine::Scope& scope = table_.scope;
  BoardView& view = table_.boardView();
  const Slot slot{Side::Own, column};
  const engine::Point anchor = view.geometry().cardDeckPos(slot);
  std::vector<engine::Group> cards;
  for (const rules::Card& card : table_.state().board().pile(slot)) {
    // The groups are kept for the later steps, as the pile may have changed on the board by the
    // time they run.
    cards.push_back(view.spriteOf(card).group());
    scope.transition(cards.back(), {.y = anchor.y, .time = kBurstStep});
  }

  const engine::Sprite jelly = widgets::createSprite(view.shieldLayer(), TABLE::SHININGCARD,
                                                     {.x = anchor.x, .y = anchor.y, .alpha = 0});
  // The last step, 1250 ms after the start: `afterFinish` is called as the fade begins and does
  // not wait for its 250 ms.
  const auto fade = [&scope, jelly, afterFinish = std::move(afterFinish)] {
    scope.transition(jelly, {.alpha = 0, .time = kBurstStep, .onComplete = [jelly] { jelly.remove(); }});
    afterFinish();
  };
  // At 500 ms the shine is at full strength over the gathered cards, so they can vanish behind it.
  const auto swell = [this, &view, jelly, cards, anchor, fade] {
    for (const engine::Group& card : cards) {
      card.setVisible(false);
    }
    table_.app.coinBurst->start(
        anchor, [] {}, view.shieldLayer());
    table_.scope.transition(jelly, {.scale = 1.25F, .alpha = 0.5F, .time = kSwell, .onComplete = fade});
  };
  // The delay lets the cards gather at the first card's place during the first 250 ms, before the
  // shine appears.
  scope.transition(jelly, {.alpha = 1, .time = kBurstStep, .delay = kBurstStep, .onComplete = swell});
}

}  // namespace quillori::match
