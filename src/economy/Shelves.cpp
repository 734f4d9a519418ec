/*
 * Builds the store's list once from the catalogue and afterwards only shows, hides and moves its
 * sections. The constructor fills the sections, and one whose item the catalogue lacks stays
 * empty; layOut() then stacks those that have content and that the account does not hold, and sets
 * the scroll length. Purchases start in the button uses made by buying(), which report to
 * analytics before they call app.purchases. The callbacks refer to the shelves and the app, so
 * both must outlive the buttons.
 */
#include "economy/Shelves.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/OfferPanel.hpp"
#include "data/layout/Store.hpp"
#include "economy/PremiumBar.hpp"

namespace quillori {
namespace {

using namespace data::STORE;
using engine::Group;
using Kind = data::Product::Kind;
using widgets::createImage;
using widgets::createLines;
using widgets::createText;

constexpr float kGap = 10;
constexpr float kColumnGap = 5;
constexpr float kEndPadding = 20;
constexpr float kSlop = 10;
constexpr engine::Size kInvitation{290, 46};

// A pack's picture also says how it is shown.
constexpr std::string_view kCoinPicture = "obj_storecoin";
constexpr std::string_view kHiddenPack = COIN[1].NAME();
constexpr std::string_view kMostPopularPack = COIN[3].NAME();
constexpr std::string_view kBestDealPack = COIN[6].NAME();
/// From a pack's middle. The pictures of the two marked packs have a ribbon under the title band, for which
/// their title moves up, and a seal by the lower right corner.
constexpr float kTitleY = 17 - COIN.H / 2;
constexpr float kMarkedTitleY = 14 - COIN.H / 2;
constexpr engine::Point kOnRibbon{0, 36 - COIN.H / 2};
constexpr engine::Point kOnSeal{COIN.W / 2 - 20, COIN.H / 2 - 46};

engine::ScrollView createList(const App& app, const Group& screen) {
  const engine::Box box = app.engine.device().screenBox();
  const float top = app.headerBar->bottom();
  return engine::ScrollView::create(
      screen, {.size = {box.width(), box.bottom - top}, .bounce = false, .showBar = false},
      {.y = top, .id = "storeList"});
}

/// As many as there are different amounts.
int countCoinPacks(const CatalogueItems& items) {
  // Packs that share an amount count once: amounts 100, 100 and 500 give 2. addCoinPacks() uses
  // the result as the number of successive indexes to look up from kFirstCoinPack.
  std::set<std::string> amounts;
  for (const CatalogueItem& item : items) {
    const bool isPack =
        item.index >= CatalogueItem::kFirstCoinPack && item.picture.find(kCoinPicture) != item.picture.npos;
    if (isPack) amounts.insert(item.amount());
  }
  return static_cast<int>(amounts.size());
}

/// The first pack's picture stands in for one that this version of the game does not have.
data::Picture pictureOf(const CatalogueItem& pack) {
  // Compares whole paths, as COIN.IMG holds them with the folder in front. An unknown name leaves
  // `known` at end() and takes index 0 rather than an index past the array.
  const auto known = std::ranges::find(COIN.IMG, std::string(kFolder) + pack.picture);
  return COIN[known == COIN.IMG.end() ? 0 : known - COIN.IMG.begin()];
}

}  // namespace

Shelves::Shelves(engine::Scope& scope, App& app, const engine::Group& screen, const CatalogueItems& items,
                 std::function<void()> onFreeCoins)
    : scope_(scope), app_(app), list_(createList(app, screen)) {
  const Group column = list_.content().addGroup({.x = app.metrics.HW});
  for (Group* section : {&invitation_, &premium_, &doubler_, &coins_, &freeCoins_}) {
    *section = column.addGroup();
  }
  addSingles(column, items);
  if (const auto* item = findItem(items, CatalogueItem::kPremium)) addPremium(item->product);
  if (const auto* item = findItem(items, CatalogueItem::kDoubler)) addDoubler(item->product);
  addCoinPacks(items);
  const Group button = widgets::createButton(app, freeCoins_, BTNEARNCOINS, {.y = BTNEARNCOINS.H / 2},
                                             inList(std::move(onFreeCoins)));
  createText(button, app.texts().TEXT.GETFREECOINS, {.x = BTNEARNCOINS.H / 3, .y = -2});
  // Comes last because it needs singles_, coinsHeight_ and the children of the sections to be
  // settled.
  layOut();
}

void Shelves::addSingles(const Group& column, const CatalogueItems& items) {
  // The index finds the item in the catalogue and, less kAdFree, its caption in SHOPSINGLES, so
  // kAdFree itself has entry 0 and the texts must follow the order of the indexes. The kind is
  // what layOut() later checks against the entitlements.
  constexpr std::array kSingles{std::tuple{CatalogueItem::kAdFree, BTNADDFREE, Kind::AdFree},
                                std::tuple{CatalogueItem::kBackgrounds, BTNBACKGROUNDFREE, Kind::Backgrounds},
                                std::tuple{CatalogueItem::kHundredGames, BTNROOMSFREE, Kind::HundredGames}};
  const data::ScreenTexts& t = app_.texts().TEXT;
  for (const auto& [index, record, kind] : kSingles) {
    const CatalogueItem* item = findItem(items, index);
    if (!item) continue;
    const Group section = column.addGroup();
    const Group bar =
        widgets::createButton(app_, section, record, {.y = record.H / 2}, buying(item->product));
    createText(bar, t.SHOPSINGLES[index - CatalogueItem::kAdFree],
               {.x = 70 - record.W / 2, .y = -2, .anchor = engine::kLeft}, kOnPanel);
    createText(bar, priceLabel(item->product.price, t.BUYNOWSINGLES), {.x = record.W / 2 - 55, .y = -3});
    singles_.push_back({section, kind});
  }
}

// Fills two sections from one product, so the invitation and the Premium bar are both empty when
// the catalogue lacks Premium, and layOut() hides both once it is held.
void Shelves::addPremium(const PricedProduct& product) {
  invitation_.addRoundedRect(kInvitation, kGap, kOnPanel.color, {.anchor = engine::kTop, .alpha = 0.65F});
  createLines(invitation_, app_.texts().TEXT.ORBUYPACKAGE, {.y = kInvitation.height / 2});
  addPremiumBar(app_, premium_.addGroup({.y = BARPREMIUM.H / 2}), BTNSTOREPREMIUM.ID, product.price,
                buying(product));
}

void Shelves::addDoubler(const PricedProduct& product) {
  constexpr float kMiddle = 68;
  const data::ScreenTexts& t = app_.texts().TEXT;
  createImage(doubler_, BARDOUBLER, {.anchor = engine::kTop});
  createText(doubler_, t.COINDOUBLERTITLE, {.y = 18});
  createLines(doubler_, t.COINDOUBLER, {.x = -18, .y = kMiddle}, kOnPanel, 1.2F);
  addBuyButton(app_, doubler_, BTNRIBBON, {.x = 92, .y = kMiddle}, product.price, buying(product));
}

void Shelves::addCoinPacks(const CatalogueItems& items) {
  const int packs = countCoinPacks(items);
  int cell = 0;
  for (int pack = 0; pack < packs; ++pack) {
    const CatalogueItem* item = findItem(items, CatalogueItem::kFirstCoinPack + pack);
    // A missing index or the hidden pack is skipped before `cell` moves on, so the grid closes up
    // without a hole. Cells 0, 1 and 2 land left in row 0, right in row 0 and left in row 1.
    if (!item || item->picture == kHiddenPack) continue;
    const float side = cell % 2 == 0 ? -1 : 1;
    const int row = cell++ / 2;
    const float top = static_cast<float>(row) * (COIN.H + kGap);
    addCoinPack(*item, coins_.addGroup({.x = side * (COIN.W + kColumnGap) / 2, .y = top + COIN.H / 2}));
    // Ends up as the lower edge of the last row filled, and stays 0 when no pack is shown. Three
    // packs make two rows, thus 2 * COIN.H + kGap.
    coinsHeight_ = top + COIN.H;
  }
}

void Shelves::addCoinPack(const CatalogueItem& item, const Group& bar) {
  const data::ScreenTexts& t = app_.texts().TEXT;
  const bool isMarked = item.picture == kMostPopularPack || item.picture == kBestDealPack;
  createImage(bar, pictureOf(item));
  createText(bar, item.amount() + t.COINSPACK.text, t.COINSPACK, {.y = isMarked ? kMarkedTitleY : kTitleY});
  const Group button =
      widgets::createButton(app_, bar, BTNCOIN, {.y = COIN.H / 2 - 25}, buying(item.product));
  createText(button, priceLabel(item.product.price, t.BUYNOWCOINS), {.y = -2});
  scope_.transition(button, {.scale = 0.8F, .time = 200ms});

  if (!item.discount.empty()) {
    const Group badge = bar.addGroup({.x = 51, .y = -17, .rotation = 10});
    createImage(badge, BARDISCOUNTPOINT);
    badge.addText(item.discount + "%", {.size = 14, .embossed = true, .fitWidth = 0.7F * BARDISCOUNTPOINT.W});
  }
  if (!isMarked) return;
  const data::PackMark& mark = item.picture == kBestDealPack ? t.RIBBONBESTDEAL : t.RIBBONMOSTPOPULAR;
  createText(bar, mark.ribbon, {.x = kOnRibbon.x, .y = kOnRibbon.y});
  createText(bar, mark.seal, {.x = kOnSeal.x, .y = kOnSeal.y, .rotation = -10});
}

// Wraps an action for a button inside the list. A touch that has moved more than kSlop sideways
// goes to the list, so 12 units to the left or right give up the press, while 8 still count as a
// tap.
ButtonUse Shelves::inList(std::function<void()> action) const {
  // The list takes over an upward or downward drag by itself; a sideways one must not buy either.
  return {.onRelease = std::move(action), .onTouch = [this](const engine::Touch& touch) {
            if (touch.phase == engine::Phase::Moved && std::abs(touch.travel().x) > kSlop) list_.takeFocus();
          }};
}

// Copies the product id into the callback, so the catalogue items that the shelves were built from
// may be gone by the time of the tap.
ButtonUse Shelves::buying(const PricedProduct& product) const {
  return inList([&app = app_, id = product.productId] {
    app.analytics->report("store:" + id);
    app.purchases->purchaseProduct(id);
  });
}

void Shelves::layOut() {
  float top = kGap;
  // Hides a section that is held or empty and leaves `top` where it was, so the next one moves up
  // into its place. With no singles shown, the invitation sits at 10 and Premium at 10 + 46 + 10 =
  // 66; with Premium held too, the doubler starts at 10.
  const auto stack = [&top](const Group& section, float height, bool isOffered) {
    section.setVisible(isOffered && !section.children().empty());
    section.setY(top);
    if (section.visible()) top += height + kGap;
  };
  const Entitlements& owned = app_.entitlements;
  for (const auto& [section, kind] : singles_) {
    stack(section, BTNADDFREE.H, !owned.holds(kind));
  }
  stack(invitation_, kInvitation.height, !owned.holds(Kind::Premium));
  stack(premium_, BARPREMIUM.H, !owned.holds(Kind::Premium));
  stack(doubler_, BARDOUBLER.H, !owned.holds(Kind::CoinDoubler));
  stack(coins_, coinsHeight_, true);
  stack(freeCoins_, BTNEARNCOINS.H, true);
  list_.setScrollLength(top - kGap + kEndPadding + app_.metrics.bottomInset);
}

void Shelves::scrollTo(StoreChoice choice) {
  if (choice == StoreChoice::None) return;
  scrollTo(choice == StoreChoice::Coin ? coins_ : premium_);
}

void Shelves::scrollTo(const Group& section) {
  // Offsets run from 0 at the top to negative further down. A section at y 500 asks for -490,
  // which leaves it kGap below the list's edge; if endOffset() is -300, max() picks -300, so the
  // list does not run past its end. A hidden section is not scrolled to, since its y is just where
  // the next one begins.
  if (section.visible()) list_.scrollTo(std::max(kGap - section.y(), list_.endOffset()), 10ms);
}

void Shelves::updateDisplayAfterPurchase() {
  layOut();
  list_.scrollTo(engine::Limit::Start, 100ms);
}

}  // namespace quillori
