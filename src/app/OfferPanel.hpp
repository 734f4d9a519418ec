#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "app/screens/Economy.hpp"
#include "data/TextRecord.hpp"
#include "engine/Display.hpp"

namespace quillori {

class App;

/// The game's own offers, in the order of data::TABLE::OFFER.
enum class Offer { Premium, Doubler, Invite, Page, Share, Video };

struct OfferControls {
  /// Of the picture and of the button under it.
  std::string_view submitId;
  std::string_view closeId;
  /// What a premium or doubler panel sells; the catalogue's offer of the moment when absent.
  std::optional<PricedProduct> product;
  std::function<void()> onSubmit;
  std::function<void()> onClose;
  /// While this answers false, nothing acts.
  std::function<bool()> accepts;
  /// The controls act as the finger comes down, instead of when it lifts. The offer then clicks at every
  /// press, and the close button only while `accepts` lets it act.
  bool actsOnPress = false;
};

/// A price in the look of `buyNow`, or that text itself where no price is known.
data::TextRecord priceLabel(std::string_view price, data::TextRecord buyNow);

/// Draws one offer around the origin of `panel`: its picture and texts, a close button, and a button that
/// shows the price of a product, or says OK.
void addOfferPanel(App& app, const engine::Group& panel, Offer offer, const OfferControls& controls);

}  // namespace quillori
