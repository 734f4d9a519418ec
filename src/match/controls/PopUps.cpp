/*
 * Shows one of three panels over a shade and takes it down again on a touch, on the back key or on
 * the way to the store. The show methods call open(), which builds the shade and an empty panel in
 * `panel_`, and then fill that panel, so open() has to come first. The display objects hang on one
 * scope, and closing it removes the pop-up. `closes_` and `isClosing_` describe the pop-up now
 * showing and are set anew by open().
 */
#include "match/controls/PopUps.hpp"

#include <utility>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Motion.hpp"
#include "app/SoundEffects.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/powers/PowerBar.hpp"
#include "match/powers/SwapView.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr float kShadeAlpha = 0.65F;
constexpr float kCoinShadeAlpha = 0.75F;
/// The refusal of a word is written in a warmer brown than the other panels.
constexpr TextLook kWordNotFoundLook{.color = {0.298F, 0.215F, 0.133F}, .embossed = false};

}  // namespace

PopUps::PopUps(Table& table) : table_(table), scope_(table.scope.child()) {}

void PopUps::showWordNotFound() {
  const data::Picture& bar = TABLE::BARWORDNOTFOUND;
  open(table_.layers.panels, bar, TABLE::BTNOKWORDNOTFOUND.ID, kShadeAlpha, Closes::OnRelease);
  widgets::createText(panel_, table_.texts().WORDNOTFOUND, {.y = -0.12F * bar.H}, kWordNotFoundLook);
  addCloseButton(TABLE::BTNOKWORDNOTFOUND, {.y = 0.25F * bar.H}, table_.texts().BTNOK);
}

void PopUps::showNoSpecialAction() {
  const data::Picture& bar = TABLE::BARNOSPECIALACTION;
  open(table_.layers.panels, bar, TABLE::BTNOKNOSPECIALACTION.ID, kShadeAlpha, Closes::OnPress);
  widgets::createLines(panel_, table_.texts().NOSPECIALPOW, {.y = 0.19F * bar.H}, kOnPanel);
  addCloseButton(TABLE::BTNOKNOSPECIALACTION, {.y = 0.46F * bar.H}, table_.texts().BTNOK);
}

void PopUps::showNotEnoughCoin() {
  constexpr std::string_view kCloseId = "btnHideNotEnoughCoin";
  const data::Picture& bar = TABLE::BARNOCOIN;
  // Stands in the layer for pop-ups instead of the one for panels, and is raised by 0.3 of the
  // header's height.
  open(table_.layers.popUps, bar, kCloseId, kCoinShadeAlpha, Closes::OnRelease,
       0.3F * table_.app.headerBar->getHeight());
  widgets::createLines(panel_, table_.texts().NOCOIN, {.y = 0.19F * bar.H}, kOnPanel);
  addCloseButton(TABLE::BTNCLOSE, {.x = 0.47F * bar.W, .y = -0.46F * bar.H, .id = kCloseId}, {});
  widgets::createButton(table_.app, panel_, TABLE::BTNNOCOIN, {.y = 0.46F * bar.H},
                        {.caption = table_.texts().BTNGOTOSHOP, .onRelease = [this] { goToShop(); }});
}

void PopUps::open(const engine::Group& layer, const data::Picture& bar, std::string_view closeId,
                  float shadeAlpha, Closes closes, float raise) {
  // Clears away a pop-up that is still up or still shrinking, so two never overlap; its pending
  // pop-out must not close the new one.
  scope_.close();
  closes_ = closes;
  isClosing_ = false;
  const engine::Group group = scope_.group(layer, {.id = closeId});
  group.onTouch([this](const engine::Touch& touch) { onTouch(touch.phase); });
  table_.answerBackKey(scope_, group, [this] { close(); });
  table_.addShade(group, shadeAlpha).onTouch({});
  // The middle is given in screen coordinates and turned into the group's own, so the panel is
  // centred even if the layer is shifted.
  const engine::Point centre = group.toLocal({table_.app.metrics.HW, table_.app.metrics.HH - raise});
  panel_ = group.addGroup({.x = centre.x, .y = centre.y});
  widgets::createImage(panel_, bar);
  // The empty callback is there for its capture: it holds the table's buttons for as long as the
  // animation keeps it.
  popIn(scope_, panel_, [hold = table_.gates.tableButtons.hold()] {});
}

// The button passes its touches to the same onTouch() as the shade. It is silent because that
// method already plays the press sound.
void PopUps::addCloseButton(const data::ButtonRecord& record, const engine::Placement& at, Label caption) {
  widgets::createButton(table_.app, panel_, record, at,
                        {.caption = caption,
                         .onTouch = [this](const engine::Touch& touch) { onTouch(touch.phase); },
                         .silent = true});
}

void PopUps::onTouch(engine::Phase phase) {
  if (phase == engine::Phase::Began) {
    table_.app.soundEffects->play(SoundEffects::kPressButton);
    // The gate is held while the panel grows, so a press during that time makes the sound but does
    // not close the pop-up.
    if (closes_ == Closes::OnPress && table_.gates.tableButtons.isOpen()) close();
  } else if (phase == engine::Phase::Ended && closes_ == Closes::OnRelease) {
    close();
  }
}

void PopUps::close() {
  // One tap can ask for closing more than once, as from the store button and the group behind it;
  // only the first request starts the animation.
  if (std::exchange(isClosing_, true)) return;
  // Stops a pop-in still under way, which would otherwise pull at the panel's scale together with
  // the pop-out.
  scope_.cancel(panel_);
  popOut(scope_, panel_, [this, hold = table_.gates.tableButtons.hold()] { scope_.close(); });
}

void PopUps::goToShop() {
  // The swap cards and the power bar are put away before the store opens, so the table is not left
  // in the middle of a power.
  table_.app.analytics->report("gameplay:btnGoToShop");
  table_.swapView().hideSwapCards();
  table_.powerBar().close();
  // The pop-up lies over the screens, so it is seen shrinking away over the store.
  close();
  table_.openStore(StoreChoice::Coin);
}

}  // namespace quillori::match
