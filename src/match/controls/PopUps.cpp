#include "match/controls/PopUps.hpp"

#include <utility>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/InGamePanels.hpp"
#include "match/Table.hpp"
#include "match/powers/PowerBar.hpp"
#include "match/powers/SwapView.hpp"

namespace quillori::match {

namespace INGAME = data::INGAME;

PopUps::PopUps(Table& table) : table_(table), scope_(table.scope.child()) {}

void PopUps::ShowWordNotFound() {
  const data::Picture& bar = INGAME::BARWORDNOTFOUND;
  open(table_.layers.panels, bar, INGAME::BTNOKWORDNOTFOUND.ID);
  lGeneral::createText(panel_, table_.texts().WORDNOTFOUND, {.y = -0.12F * bar.H}, kOnPanel);
  addCloseButton(INGAME::BTNOKWORDNOTFOUND, {.y = 0.25F * bar.H}, table_.texts().BTNOK);
}

void PopUps::ShowNoSpecialAction() {
  const data::Picture& bar = INGAME::BARNOSPCLACTION;
  open(table_.layers.panels, bar, INGAME::BTNOKNOSPCLACTION.ID);
  lGeneral::createLines(panel_, table_.texts().NOSPECIALPOW, {.y = 0.19F * bar.H}, kOnPanel);
  addCloseButton(INGAME::BTNOKNOSPCLACTION, {.y = 0.46F * bar.H}, table_.texts().BTNOK);
}

void PopUps::ShowNotEnoughCoin() {
  constexpr std::string_view kCloseId = "btnHideNotEnoughCoin";
  const data::Picture& bar = INGAME::BARNOCOIN;
  open(table_.layers.popUps, bar, kCloseId);
  lGeneral::createLines(panel_, table_.texts().NOCOIN, {.y = 0.19F * bar.H}, kOnPanel);
  addCloseButton(INGAME::BTNCLOSE, {.x = 0.47F * bar.W, .y = -0.46F * bar.H, .id = kCloseId}, {});
  lGeneral::createButton(table_.app, panel_, INGAME::BTNNOCOIN, {.y = 0.46F * bar.H},
                         {.caption = table_.texts().BTNGOTOSHOP, .onRelease = [this] { goToShop(); }});
}

void PopUps::open(const engine::Group& layer, const data::Picture& bar, std::string_view closeId) {
  scope_.close();
  isClosing_ = false;
  const engine::Group group = scope_.group(layer, {.id = closeId});
  group.onTap([this] { close(); });
  table_.addShade(group).onTouch({});
  const engine::Point centre = group.toLocal({table_.app.metrics.HW, table_.app.metrics.HH});
  panel_ = group.addGroup({.x = centre.x, .y = centre.y});
  lGeneral::createImage(panel_, bar);
  lGeneral::popIn(scope_, panel_, [hold = table_.gates.isBtnCanTouch.hold()] {});
}

void PopUps::addCloseButton(const data::ButtonRecord& record, const engine::Placement& at, Label caption) {
  lGeneral::createButton(table_.app, panel_, record, at,
                         {.caption = caption, .onRelease = [this] { close(); }});
}

void PopUps::close() {
  if (std::exchange(isClosing_, true)) return;
  scope_.cancel(panel_);
  lGeneral::popOut(scope_, panel_, [this, hold = table_.gates.isBtnCanTouch.hold()] { scope_.close(); });
}

void PopUps::goToShop() {
  table_.app.analytics->report("gameplay:btnGoToShop");
  table_.swapView().HideSwapCards();
  table_.powerBar().CloseShieldEtcView();
  scope_.close();
  table_.openStore(StoreChoice::Coin);
}

}  // namespace quillori::match
