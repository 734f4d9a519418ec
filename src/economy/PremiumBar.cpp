/*
 * Draws the buy button and Premium's panel into a group that the caller provides, and keeps no
 * state. Positions count from that group's origin, with negative heights above it, so the caller
 * places the whole by placing the group.
 */
#include "economy/PremiumBar.hpp"

#include "app/App.hpp"
#include "data/Texts.hpp"
#include "data/layout/Store.hpp"

namespace quillori {

void addBuyButton(App& app, const engine::Group& parent, const data::ButtonRecord& record,
                  const engine::Placement& at, std::string_view price, ButtonUse use) {
  const data::TextRecord& buyNow = app.texts().TEXT.BUYNOWREDBTN;
  const engine::Button button = widgets::createButton(app, parent, record, at, std::move(use));
  // The label keeps the upper half also when there is no price to show below it.
  widgets::createText(button, buyNow, {.y = -10});
  // The price borrows the style of the "Buy now" record, and an unknown price arrives here as an
  // empty text.
  widgets::createText(button, price, buyNow, {.y = 6});
}

void addPremiumBar(App& app, const engine::Group& parent, std::string_view buttonId, std::string_view price,
                   ButtonUse use) {
  constexpr std::array kBenefitsY{-76.F, -58.F};
  constexpr std::array kOfferY{40.F, 58.F};
  const data::PremiumBarTexts& bar = app.texts().TEXT.PREMIUMBAR;
  widgets::createImage(parent, data::STORE::BARPREMIUM);
  widgets::createText(parent, bar.title, {.y = -114});
  // The table of heights sets how many lines are drawn, so the texts must hold at least that many.
  for (std::size_t line = 0; line < kBenefitsY.size(); ++line) {
    widgets::createText(parent, bar.benefits[line], {.y = kBenefitsY[line]}, kOnPanel);
  }
  for (std::size_t line = 0; line < kOfferY.size(); ++line) {
    widgets::createText(parent, bar.offer[line], {.y = kOfferY[line]}, kOnPanel);
  }
  addBuyButton(app, parent, data::STORE::BTNSTOREPREMIUM, {.y = 98, .id = buttonId}, price, std::move(use));
}

}  // namespace quillori
