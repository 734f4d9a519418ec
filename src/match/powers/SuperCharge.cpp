/*
 * Offers the player a super charge on the first turn, sells it and marks the charged card with a
 * glow. An offer is built hidden, pops in after a delay, and ends with "No", the back key or the
 * purchase's answer. Once paid, a random card on the player's own side is charged in the match
 * state, and the glow is then drawn from that state. The offer and the glow live in separate
 * scopes, so either can be closed without touching the other.
 */
#include "match/powers/SuperCharge.hpp"

#include <vector>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Motion.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "engine/Skeleton.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/WordCheck.hpp"
#include "match/panels/Motion.hpp"
#include "match/powers/Boost.hpp"
#include "rules/Coins.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr float kShadeAlpha = 0.61F;
constexpr float kGlowScale = 0.51F;

}  // namespace

SuperCharge::SuperCharge(Table& table)
    : table_(table), offer_(table.scope.child()), glow_(table.scope.child()) {}

void SuperCharge::showOffer(engine::Duration delay, bool isAfterOpponentsMove) {
  const MatchState& state = table_.state();
  // Without isAfterOpponentsMove an opponent who has taken one turn rules the offer out; the later
  // call that passes true lets it through, as long as the player has taken none.
  const bool isFirstTurn =
      state.me().turnsTaken == 0 && (isAfterOpponentsMove || state.opponent().turnsTaken <= 0);
  const bool isDue = state.isPlayersTurn() && isFirstTurn && state.room().isOpen() && !state.chargedCard();
  if (!isDue || table_.mode().traits().isLesson) return;

  createSuperChargeView();
  const Hold hold = table_.gates.tableButtons.hold();
  // The empty callback exists to carry the hold, which keeps the table's buttons held through the
  // delay and the pop-in.
  offer_.after(delay, [this, hold] { popIn(offer_, groupSuperCharge_, [hold] {}); });
}

void SuperCharge::closeOffer() {
  // An offer still waiting out its delay is not visible yet, so there is nothing to shrink and it
  // is closed at once.
  if (!groupSuperCharge_.visible()) return offer_.close();
  shrinkAway(offer_, groupSuperCharge_, {.toPeak = 100ms, .toEnd = 200ms},
             [this, hold = table_.gates.tableButtons.hold()] { offer_.close(); });
}

void SuperCharge::createSuperChargeView() {
  const App& app = table_.app;
  const data::ScreenTexts& t = table_.texts();
  const float height = TABLE::BARSUPERCHARGE.H;
  const float buttonX = 0.57F * TABLE::BTNYESSUPERCHARGE.W;
  const float buttonY = 0.29F * height;

  // Closing first means that a second call replaces the offer instead of stacking another on it.
  offer_.close();
  const engine::Group layer = offer_.group(table_.layers.popUps);
  table_.addShade(layer, kShadeAlpha).setId("rectHidenDscptn");
  // The key answers "No", as the offer's own button does.
  table_.answerBackKey(offer_, layer, [this] { closeOffer(); });
  groupSuperCharge_ = layer.addGroup(
      {.x = app.metrics.HW, .y = app.metrics.HH - 0.1F * app.headerBar->getHeight(), .visible = false});
  const engine::Group panel = groupSuperCharge_.addGroup({.y = 0.3F * height});
  widgets::createImage(panel, TABLE::VAKUSUPERCHARGE, {.y = -height / 2 - 0.36F * TABLE::VAKUSUPERCHARGE.H});
  widgets::createImage(panel, TABLE::BARSUPERCHARGE);
  widgets::createText(panel, t.RIBBONSUPERCHARGE, {.y = -0.38F * height});
  panel.addText(std::to_string(rules::coins::kSuperCharge),
                {.size = data::kDefaultBoldFont.SIZE, .color = kOnPanel.color},
                {.x = -8, .y = -0.18F * height});
  widgets::createLines(panel, t.INFOCHARGE, {.y = 0.02F * height}, kOnPanel);
  table_.addButton(panel, TABLE::BTNYESSUPERCHARGE, {.x = -buttonX, .y = buttonY},
                   {.caption = t.BTNYESCHARGE, .onRelease = [this] { buySuperCharge(); }});
  table_.addButton(panel, TABLE::BTNNOSUPERCHARGE, {.x = buttonX, .y = buttonY},
                   {.caption = t.BTNNOCHARGE, .onRelease = [this] { closeOffer(); }});
}

void SuperCharge::buySuperCharge() {
  table_.app.analytics->report("general:btnOKCharge");
  // The offer goes whether or not the purchase succeeded; a card is charged only if it was paid.
  buyBoost(table_, services::Action::UseSuperCharge, [this](bool isPaid) {
    closeOffer();
    if (isPaid) applySuperCharge();
  });
}

void SuperCharge::applySuperCharge() {
  MatchState& state = table_.state();
  // Empty columns are left out, so the inner pick always has a card to choose from. The pile is
  // drawn before the card: with even draws over piles of one and three cards, the single card has
  // a chance of 1/2 and each of the others 1/6.
  std::vector<rules::Pile> piles;
  for (int column = 0; column < rules::kColumns; ++column) {
    const rules::Pile& pile = state.board().pile({Side::Own, column});
    if (!pile.empty()) piles.push_back(pile);
  }
  if (piles.empty()) return;

  base::Random& random = table_.app.random;
  // The charge must be in the state before the views are refreshed, because refresh() reads it
  // back from there.
  state.charge(random.pick(random.pick(piles)).index);
  table_.boardView().refreshFaces();
  table_.wordCheck().showHeaderLine();
  refresh();
}

void SuperCharge::refresh() {
  // The old glow goes first, so repeated calls leave at most one, and none if no card is charged
  // or the charged card has no sprite.
  glow_.close();
  const std::optional<int> charged = table_.state().chargedCard();
  const CardSprite* const sprite = charged ? table_.boardView().findSprite(*charged) : nullptr;
  if (!sprite) return;

  const auto glow =
      glow_.own(engine::Skeleton::create(sprite->group(), TABLE::SUPERCHARGESKELETON, TABLE::SUPERCHARGEDIR,
                                         {.scale = kGlowScale, .id = "superChargeGlow"}));
  // It crackles at two fifths of its track's pace.
  glow_.onFrame([glow](engine::Duration elapsed) { glow.step(elapsed * 2 / 5); });
}

}  // namespace quillori::match
