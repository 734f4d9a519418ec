/*
 * Draws an offer as a picture with two texts, a button below that submits just as the picture
 * does, and a close button. useOf() turns the caller's callbacks into a button that acts on press
 * or on release, and captionOf() chooses between a price and OK. The position of an `Offer` in its
 * enum selects both its texts and its image, so the enum and those two tables must keep the same
 * order.
 */
#include "app/OfferPanel.hpp"

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"
#include "data/Texts.hpp"
#include "data/layout/TablePanels.hpp"

namespace quillori {
namespace {

using namespace data::TABLE;

// Heights count from the panel's centre, so half of OFFER.H reaches its top or bottom edge.
constexpr float kTitleY = 26 - OFFER.H / 2;
constexpr float kInfoY = 62;
constexpr float kButtonY = OFFER.H / 2 - 40;

/// A button that acts on the press acts only when it is allowed to; with `clicksAlways` it clicks at every
/// press, and otherwise only when it acts.
ButtonUse useOf(const OfferControls& controls, const std::function<void()>& action, bool clicksAlways) {
  if (!controls.actsOnPress) return {.onRelease = action, .accepts = controls.accepts};
  // With `clicksAlways` the button is given no `accepts` and so takes each press; the test inside
  // `onTouch` still decides whether the action runs.
  return {.accepts = clicksAlways ? nullptr : controls.accepts,
          .onTouch = [action, accepts = controls.accepts](const engine::Touch& touch) {
            if (touch.phase == engine::Phase::Began && (!accepts || accepts())) action();
          }};
}

data::TextRecord captionOf(const App& app, Offer offer, const std::optional<PricedProduct>& chosen) {
  const data::ScreenTexts& t = app.texts().TEXT;
  // Whatever comes after Doubler has no price, which relies on the enum listing the two products
  // first.
  if (offer > Offer::Doubler) return t.BTNOK;
  const PricedProduct product = chosen                    ? *chosen
                                : offer == Offer::Premium ? app.catalogue->pricePremium()
                                                          : app.catalogue->priceCoinDoubler();
  return priceLabel(product.price, t.BUYNOWCOINS);
}

}  // namespace

data::TextRecord priceLabel(std::string_view price, data::TextRecord buyNow) {
  if (!price.empty()) buyNow.text = price;
  return buyNow;
}

void addOfferPanel(App& app, const engine::Group& panel, Offer offer, const OfferControls& controls) {
  const auto index = static_cast<std::size_t>(offer);
  const data::OfferTexts& texts = app.texts().TEXT.OFFER[index];
  const data::ButtonRecord picture{OFFER.W, OFFER.H, OFFER.IMG[index], OFFER.IMG[index], controls.submitId};
  // Serves the picture and the button below it; the caption is set only once the picture has been
  // made.
  ButtonUse submit = useOf(controls, controls.onSubmit, true);
  widgets::createButton(app, panel, picture, {}, submit);
  widgets::createLines(panel, texts.TITLE, {.y = kTitleY});
  widgets::createLines(panel, texts.INFO, {.y = kInfoY}, kOnPanel, 1.2F);

  const data::TextRecord caption = captionOf(app, offer, controls.product);
  submit.caption = caption;
  widgets::createButton(app, panel, offer > Offer::Doubler ? BTNOKADS : BTNBUYNOWADS,
                        {.y = kButtonY, .id = controls.submitId}, submit);
  widgets::createButton(app, panel, BTNCLOSE,
                        {.x = OFFER.W / 2 - 6, .y = 6 - OFFER.H / 2, .id = controls.closeId},
                        useOf(controls, controls.onClose, false));
}

}  // namespace quillori
