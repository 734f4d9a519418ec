#include "app/Holdings.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/uHeader.hpp"

namespace quillori {

Holdings readHoldings(const rules::Field& results) {
  const auto holds = [&](std::string_view name) { return results[name].integerOr(0) > 0; };
  return {.entitlements = {.isPremium = holds("isPremium"),
                           .isAdFree = holds("isAdFree"),
                           .isBackgroundUnlock = holds("isBackgroundUnlock"),
                           .isHundredRooms = holds("isHundredRooms"),
                           .isDoubler = holds("isDoubler"),
                           .maxRoomLimit = results["MaxRoomLimit"].integer({.min = 0})},
          .coin = results["coin"].integer({.min = 0})};
}

void storeHoldings(App& app, const Holdings& holdings) {
  app.entitlements = holdings.entitlements;
  // The first background is free.
  auto& backgrounds = app.Player.background;
  std::fill(backgrounds.begin() + 1, backgrounds.end(), holdings.entitlements.isBackgroundUnlock);
  app.Player.coin = holdings.coin;
  app.header->setCoinText(holdings.coin);
}

}  // namespace quillori
