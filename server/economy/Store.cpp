#include <algorithm>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "server/Routes.hpp"
#include "server/economy/Wallet.hpp"

namespace quillori::server {
namespace {

/// One item of the catalogue. Its `index` is its place in kItems.
struct Item {
  std::string_view id;
  /// A second product that sells the same, and that the catalogue does not list.
  std::string_view otherId;
  std::string_view name;
  std::string_view description;
  int cents = 0;
  std::string_view picture;
  /// What it sets in `players`, for an item that lasts.
  std::string_view grant;
  int coins = 0;
  /// How much cheaper a coin is than in the smallest pack, in per cent.
  int discount = 0;
};

// clang-format off
constexpr Item kItems[] = {
    {"iap_vx_1_001", "iap_vx_1_002", "Premium", "No advertising, every background and 100 games at once", 499,
     "butt_premium1.png", "premium = 1, ad_free = 1, backgrounds = 1, hundred_games = 1"},
    {"iap_vx_1_017", "", "Ad Free", "No more advertising", 299, "butt_adfree1.png", "ad_free = 1"},
    {"iap_vx_1_018", "", "Backgrounds", "Every match background", 199, "butt_backgrounds1.png", "backgrounds = 1"},
    {"iap_vx_1_019", "", "100 Games", "Play 100 games at once", 199, "butt_hundredgames1.png", "hundred_games = 1"},
    {"iap_vx_2_003", "iap_vx_2_004", "Coin Doubler", "Every match pays double", 399, "bar_doubler.png", "doubler = 1"},
    {"iap_vx_1_005", "",             "200 Coins",    "A handful of coins",     99, "obj_storecoin1.png", "",   200},
    {"iap_vx_1_006", "",             "700 Coins",    "A stack of coins",      299, "obj_storecoin2.png", "",   700, 10},
    {"iap_vx_1_007", "iap_vx_1_008", "1,500 Coins",  "A purse of coins",      499, "obj_storecoin3.png", "",  1500, 30},
    {"iap_vx_1_009", "iap_vx_1_010", "3,000 Coins",  "A bag of coins",        899, "obj_storecoin4.png", "",  3000, 40},
    {"iap_vx_1_011", "iap_vx_1_012", "7,000 Coins",  "A pot of coins",       1699, "obj_storecoin5.png", "",  7000, 50},
    {"iap_vx_1_013", "iap_vx_1_014", "20,000 Coins", "A chest of coins",     3899, "obj_storecoin6.png", "", 20000, 60},
    {"iap_vx_1_015", "iap_vx_1_016", "50,000 Coins", "A mountain of coins",  7399, "obj_storecoin7.png", "", 50000, 70}};
// clang-format on

/// Ends every product id of the catalogue's second version.
constexpr std::string_view kSecondVersion = "_u1";

const Item* itemSoldAs(std::string_view product) {
  if (product.ends_with(kSecondVersion)) product.remove_suffix(kSecondVersion.size());
  const auto* item = std::ranges::find_if(kItems, [&](const Item& candidate) {
    return !product.empty() && (candidate.id == product || candidate.otherId == product);
  });
  return item == std::end(kItems) ? nullptr : item;
}

JsonText getCatalogue(Call& call) {
  const auto suffix = call.params["v"].integer({1, 2}) == 2 ? kSecondVersion : "";
  Json catalog = Json::array();
  for (const Item& item : kItems) {
    Json custom = {{"index", std::to_string(catalog.size() + 1)}, {"img", item.picture}};
    if (item.discount > 0) custom["disc"] = std::to_string(item.discount);
    catalog.push_back({{"ItemId", fmt::format("{}{}", item.id, suffix)},
                       {"DisplayName", item.name},
                       {"Description", item.description},
                       {"CustomData", base::toText(custom)},
                       {"VirtualCurrencyPrices", {{"RM", item.cents}}}});
  }
  return Json{{"Catalog", catalog}};
}

JsonText getPurchases(Call& call) {
  return toJson(holdingsOf(call.db, call.player));
}

/// Every product id that the store sells, in both versions of the catalogue.
constexpr std::size_t kIdsSold = 2 * (std::size(kItems) + std::ranges::count_if(kItems, [](const Item& item) {
                                        return !item.otherId.empty();
                                      }));

/// The game asks for each product that it sells once, so that a list names at most every id sold, and an id
/// named again is answered once: the answer is no longer than the catalogue, whatever is sent.
JsonText products(Call& call) {
  const base::Field sent = call.params["ids"];
  // Before the list is taken apart, which would cost what it holds.
  if (sent.json().is_array() && sent.json().size() > kIdsSold) {
    sent.fail(fmt::format("names more than the {} products sold", kIdsSold));
  }
  const auto ids = sent.list();
  Json known = Json::array();
  std::set<std::string> answered;
  for (const base::Field& id : ids) {
    const Item* item = itemSoldAs(id.text());
    if (!item || !answered.insert(id.text()).second) continue;
    const double price = item->cents / 100.0;
    known.push_back({{"productIdentifier", id.text()},
                     {"title", item->name},
                     {"description", item->description},
                     {"price", price},
                     {"localizedPrice", fmt::format("${:.2f}", price)},
                     {"priceCurrencyCode", "USD"}});
  }
  return Json{{"products", known}};
}

/// The products that the caller has bought and that last.
std::vector<std::string> lastingPurchases(Call& call) {
  auto rows =
      call.db.query("SELECT DISTINCT product FROM purchases WHERE player = ? ORDER BY 1", {call.player});
  std::vector<std::string> bought;
  while (rows.next()) {
    if (const Item* item = itemSoldAs(rows.text(0)); item && !item->grant.empty())
      bought.push_back(rows.text(0));
  }
  return bought;
}

/// Whether the account already has all that the item grants, by whichever product it came: premium also
/// grants the three single items, so they are not sold to its owner.
bool holdsGrantOf(Call& call, const Item& item) {
  if (item.grant.empty()) return false;
  std::string held(item.grant);
  for (auto comma = held.find(", "); comma != std::string::npos; comma = held.find(", ", comma)) {
    held.replace(comma, 2, " AND ");
  }
  return call.db.number(fmt::format("SELECT 1 FROM players WHERE id = ? AND {}", held), {call.player})
      .has_value();
}

JsonText purchase(Call& call) {
  const auto product = call.params["productIdentifier"].text();
  const Item* item = itemSoldAs(product);
  if (!item) throw Failure(kNotFound, "there is no such product");

  const bool isOwned = holdsGrantOf(call, *item);
  if (call.db.change("INSERT OR IGNORE INTO purchases (player, transaction_id, product) VALUES (?, ?, ?)",
                     {call.player, call.params["transactionId"].text(kMaxIdBytes), product})) {
    if (isOwned) throw Failure(kAlreadyOwned, "this account already has what the item gives");
    if (item->grant.empty()) {
      pay(call.db, call.player, item->coins);
    } else {
      call.db.change(fmt::format("UPDATE players SET {} WHERE id = ?", item->grant), {call.player});
    }
  }
  return getPurchases(call);
}

JsonText restore(Call& call) {
  return Json{{"products", lastingPurchases(call)}};
}

}  // namespace

void addStore(Routes& routes) {
  routes.actions["myGetCatalog"] = getCatalogue;
  routes.actions["getPurchasedItemListener"] = getPurchases;
  routes.calls["/store/products"] = {.handler = products, .access = Access::Open};
  routes.calls["/store/purchase"] = {purchase};
  routes.calls["/store/restore"] = {restore};
}

}  // namespace quillori::server
