/*
 * Fetches the shop's catalogue and turns each entry into a CatalogueItem with a price fit to show.
 * requestCatalogue() sends the request, readItem() decodes one entry and priceOf() chooses where
 * its price comes from. The find functions then pick items out of the finished list by index.
 */
#include "economy/CatalogueItem.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "data/Products.hpp"
#include "economy/Listings.hpp"

namespace quillori {
namespace {

/// The store's price for the game's own products, and the back-end's for any other.
std::string priceOf(const App& app, const std::string& id, const base::Field& listed) {
  const auto products = data::productsOf(app.settings.identifiers.catalogVersion);
  if (std::ranges::count(products, id, &data::Product::id) > 0) return app.purchases->localizedPrice(id);
  const std::string price = wordsOf(listed);
  // A listed price of zero becomes empty, so that it is not shown as a price.
  return price == "0" ? "" : price;
}

// CustomData is a JSON document stored as text inside the entry, so it is parsed a second time. A
// picture that is not a plain file name is dropped, while the item itself stays.
CatalogueItem readItem(const App& app, const base::Field& item) {
  const base::Json decoded = base::parseJson(item["CustomData"].text(), item.name());
  const base::Field custom(decoded, item["CustomData"].name());
  const std::string id = item["ItemId"].textOr();
  const std::string picture = custom["img"].textOr();
  return {.product = {id, priceOf(app, id, item["VirtualCurrencyPrices"]["RM"])},
          .name = item["DisplayName"].textOr(),
          .index = custom["index"].integer({.min = 1}),
          .picture = isPlainFileName(picture) ? picture : "",
          .discount = wordsOf(custom["disc"])};
}

}  // namespace

const CatalogueItem* findItem(const CatalogueItems& items, int index) {
  // Searching backwards decides between duplicates: among the indexes 1, 6, 6, a search for 6
  // gives the third item here and the second in findFirstItem(). The pointer leads into the
  // caller's list and lasts only as long as that list is unchanged.
  const auto found = std::ranges::find(items.rbegin(), items.rend(), index, &CatalogueItem::index);
  return found == items.rend() ? nullptr : &*found;
}

const CatalogueItem* findFirstItem(const CatalogueItems& items, int index) {
  const auto found = std::ranges::find(items, index, &CatalogueItem::index);
  return found == items.end() ? nullptr : &*found;
}

void requestCatalogue(App& app, engine::Scope& scope, int site,
                      std::function<void(CatalogueItems)> listener) {
  // The reply is handled later, with `app` held by reference and the listener owned by the
  // handler.
  request(app, scope, {.number = site}, services::Action::GetCatalogue,
          {{"v", app.settings.identifiers.catalogVersion}},
          [&app, listener = std::move(listener)](const services::Reply& reply) {
            CatalogueItems items;
            for (const base::Field& item : reply.results()["Catalog"].list()) {
              // The try stands inside the loop, so one broken entry costs only itself. If all of
              // them are broken, the listener still gets a list, an empty one.
              try {
                items.push_back(readItem(app, item));
              } catch (const base::JsonError& error) {
                app.engine.log(std::string("A catalogue item is left out: ") + error.what());
              }
            }
            listener(std::move(items));
          });
}

}  // namespace quillori
