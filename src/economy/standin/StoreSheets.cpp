/*
 * Builds two modal sheets on one helper, which empties the scope, wires both buttons to it and
 * hands back the body for the caller to fill with text. The purchase sheet passes the player's
 * answer on to its caller, while the app page turns a confirmed one into an outbox entry.
 */
#include "economy/standin/StoreSheets.hpp"

#include "app/App.hpp"
#include "app/Sheet.hpp"
#include "data/Texts.hpp"

namespace quillori {
namespace {

using Answer = std::function<void(bool confirmed)>;

engine::Group ask(engine::Scope& scope, App& app, SheetOptions options, const Answer& answer) {
  const auto close = [&scope, answer](bool confirmed) {
    // Closes before answering, so that an answer which opens another sheet in the same scope does
    // not see it closed at once.
    scope.close();
    answer(confirmed);
  };
  options.onConfirm = std::bind_front(close, true);
  options.onCancel = std::bind_front(close, false);
  // Empties the scope first, so that a sheet shown in it earlier does not stay beneath the new
  // one.
  scope.close();
  return Sheet(scope, app, std::move(options)).body();
}

}  // namespace

void showPurchaseSheet(engine::Scope& scope, App& app, const services::StoreProduct& product,
                       const Answer& answer) {
  const data::StandInTexts& t = app.texts().TEXT.STANDIN;
  const engine::Group body = ask(scope, app, {.title = t.purchase, .height = 124, .confirm = t.buy}, answer);
  body.addText(product.title, Sheet::kHeading, {.y = 14});
  body.addText(product.description, Sheet::kBody, {.y = 45});
  body.addText(product.localizedPrice, {.size = 28, .color = Sheet::kAccent, .fitWidth = Sheet::kInnerWidth},
               {.y = 84});
  body.addText(t.noCharge, Sheet::kBody, {.y = 114});
}

void showAppPage(engine::Scope& scope, App& app, const std::string& appId) {
  const data::StandInTexts& t = app.texts().TEXT.STANDIN;
  const auto install = [&app, appId](bool confirmed) {
    if (confirmed) writeToOutbox(app, "install", appId + "\n");
  };
  const engine::Group body =
      ask(scope, app, {.title = t.appPage, .height = 76, .confirm = t.install}, install);
  body.addText(t.appPageInfo, Sheet::kBody, {.y = 22});
  body.addText(appId, Sheet::kHeading, {.y = 60});
}

}  // namespace quillori
