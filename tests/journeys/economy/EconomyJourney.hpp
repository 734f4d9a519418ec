#pragma once

#include <fmt/chrono.h>

#include "app/HeaderBar.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {

/// Players who spend and earn.
class EconomyJourney : public Journey {
 protected:
  static constexpr const char* kRefresh = "getPurchasedItemListener";
  static constexpr const char* kPayment = "/store/purchase";

  static engine::HttpResponse replyWith(std::string_view results) {
    return {.status = 200,
            .body = fmt::format(R"({{"status": "OK", "code": 200, "data": {{"Results": {}}}}})", results)};
  }

  /// From the lobby. The list stands at the coin packs.
  static void openStore(Phone& phone) {
    phone.waitForLiveLobby();
    phone.tap("bHeaderCoin");
    phone.arriveAt(GameState::Store);
  }

  static void openEarnCoin(Phone& phone) {
    openStore(phone);
    phone.tap("btnFreeCoin");
    phone.waitForState(GameState::EarnCoin);
  }

  /// Taps a buy button, confirms, and waits until the purchase has settled: an alert says how it went, or the
  /// device's indicator has stopped with nothing in flight, and a store has taken its list back to the top.
  static void buy(Phone& phone, std::string_view button) {
    phone.tap(button);
    phone.tap("sheetConfirm");
    phone.waitFor([&] {
      return phone.alert() != nullptr || (!phone.engine().activityIndicator() && !phone.network().busy());
    });
    if (phone.alert() == nullptr && phone.app.navigator().state() == GameState::Store) {
      phone.waitFor([&] { return engine::ScrollView(phone.find("storeList").node()).offset() == 0; });
    }
  }

  /// Whether something in the store's list can be seen whole without scrolling.
  static bool isInView(Phone& phone, std::string_view name) {
    const engine::Box box = phone.find(name).bounds();
    return box.top >= phone.app.headerBar->bottom() &&
           box.bottom <= phone.engine().device().screenBox().bottom;
  }

  int storedCoins(const Phone& phone) {
    return world().run(phone.account(), services::Action::GetPurchases).results()["coin"].integer();
  }

  /// Puts a house ad on, from an hour ago until this far ahead.
  void promote(server::HouseAd ad, std::chrono::seconds length = 2h) {
    const std::time_t now = std::chrono::system_clock::to_time_t(world().timeline().now());
    const auto text = [](std::time_t time) {
      return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(time));
    };
    ad.from = text(now - 3600);
    ad.until = text(now + length.count());
    world().configure([&](server::Settings& settings) { settings.houseAd = ad; });
  }

  void switchRotationOn() {
    world().configure([](server::Settings& settings) { settings.matchAds = true; });
  }
};

}  // namespace quillori::test
