#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/screens/Screen.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// A product, and its price as the platform's store words it. Either is empty while it is not known.
struct PricedProduct {
  std::string productId;
  std::string price;
};

/// What the back-end has for sale.
class Catalogue : public Module {
 public:
  using Module::Module;

  /// Fetches the catalogue and goes on by the state: after a sign-in, to the house ad and the lobby.
  virtual void fetch() = 0;
  virtual bool isLoaded() const = 0;
  /// Of the items that sell Premium, the store shows the last.
  virtual PricedProduct pricePremium() const = 0;
  virtual PricedProduct priceCoinDoubler() const = 0;
  /// The premium and premium-gold pop-ups sell the first, as the latest catalogue lists it.
  virtual PricedProduct popUpPremium() const = 0;
  /// The upgrade pop-up keeps the premium offer of the first catalogue that came, until the pop-ups are made
  /// again for a new language.
  virtual PricedProduct upgradePremium() const = 0;
  /// Makes the offer pop-ups again: the upgrade one takes the latest premium offer, and without a catalogue
  /// yet one is fetched.
  virtual void remakeOffers() = 0;
};

/// Buying through the platform's store.
class Purchases : public Module {
 public:
  using Module::Module;

  /// Holds the activity indicator up until the purchase has ended. An empty id starts nothing. What the
  /// account holds already, as the back-end says at that moment, is not bought again: the screen is brought
  /// in line with the holdings, and the player hears that it is theirs.
  virtual void purchaseProduct(std::string_view productId) = 0;
  /// Whether the account holds what the product gives, as the latest holdings say; false for a product
  /// that this version of the game does not know.
  virtual bool isHeld(std::string_view productId) const = 0;
  /// Whatever the outcome, it ends with the activity indicator off.
  virtual void restore() = 0;
  /// Empty until the prices have been loaded, and for a product that the store does not know.
  virtual std::string localizedPrice(std::string_view productId) const = 0;
};

/// The three pop-ups that offer Premium over whatever is on show. Each is worded and priced as it opens;
/// before the catalogue has arrived, asking for one only fetches that.
class Offers : public Module {
 public:
  using Module::Module;

  virtual void showPremiumOffer() = 0;
  virtual void showPremiumGoldOffer() = 0;
  virtual void showUpgradeOffer() = 0;
  virtual void hidePremiumGoldOffer() = 0;
  /// Takes down whichever pop-up is open, without its motion, as the screen under it goes.
  virtual void closeAtOnce() = 0;
};

/// The store. It returns to the navigator's way back.
class StoreScreen : public Screen {
 public:
  using Screen::Screen;

  /// Opens scrolled to the part `at`.
  virtual void show(StoreChoice at) = 0;
  /// The last step of the opening, once the shared catalogue has been renewed.
  virtual void createStoreView() = 0;
  /// Takes out what the player now owns.
  virtual void updateDisplayAfterPurchase() = 0;
};

/// The ways to coins that cost no money.
class EarnCoinScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
  /// For a player who has left a match to come here: the way back loads the lobby afresh.
  virtual void showInPlaceOfMatch() = 0;
  /// Clears the count of videos.
  virtual void initVideoRewards() = 0;
};

/// The advertising network.
class Advertising : public Module {
 public:
  using Module::Module;

  /// Calls back when the advertisement has been closed, or has failed to show. On Android one that is not
  /// ready yet is only loaded, and calls back at once.
  virtual void showInterstitial(std::function<void()> onClosed) = 0;
  /// Shows a video, and pays for it when it is watched to its end. On Android a video that is not ready yet
  /// is only loaded.
  virtual void showVideoReward() = 0;
};

/// The back-end's own promotion, laid over the lobby as it shows.
class HouseAd : public Module {
 public:
  using Module::Module;

  /// Asks, as alert `number`'s site, whether one is due, and fetches its picture; then `next`, whatever came.
  virtual void fetchDueAd(int number, std::function<void()> next) = 0;
  /// Forgets the ad that was due, so that the lobby's next showing lays none.
  virtual void dropDueAd() = 0;
  virtual bool isAdShown() const = 0;
  /// Takes the ad away with the screen under it.
  virtual void closeAtOnce() = 0;
};

/// A coin that flies along a curve and bursts at its end.
class CoinFlight : public Module {
 public:
  using Module::Module;

  /// `curve` is a cubic Bézier curve in the group's coordinates. A flight still running is stopped.
  virtual void start(const std::array<engine::Point, 4>& curve, std::function<void()> onComplete,
                     const engine::Group& group) = 0;
  virtual void forceStop(bool complete) = 0;
};

/// Coins that scatter from a point.
class CoinBurst : public Module {
 public:
  using Module::Module;

  /// A burst still running is stopped.
  virtual void start(engine::Point from, std::function<void()> onComplete, const engine::Group& group) = 0;
  virtual void forceStop(bool complete) = 0;
};

}  // namespace quillori
