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
  widgets::createText(button, price, buyNow, {.y = 6});
}

void addPremiumBar(App& app, const engine::Group& parent, std::string_view buttonId, std::string_view price,
                   ButtonUse use) {
  constexpr std::array kLineY{-114.F, -76.F, -58.F, 40.F, 58.F};
  const auto& lines = app.texts().TEXT.PREMIUMBAR;
  widgets::createImage(parent, data::STORE::BARPREMIUM);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    widgets::createText(parent, lines[line], {.y = kLineY[line]}, line == 0 ? TextLook{} : kOnPanel);
  }
  addBuyButton(app, parent, data::STORE::BTNSTOREPREMIUM, {.y = 98, .id = buttonId}, price, std::move(use));
}

}  // namespace quillori
