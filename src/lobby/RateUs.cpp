/*
 * Decides when a rating is due and shows the pop-up that asks for it. The shade is up from the
 * start, while the panel grows in half a second later. The "not now" button and the back key both
 * leave through dismiss, which closes the scope and then calls onClosed_.
 */
#include "lobby/RateUs.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/Motion.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Social.hpp"
#include "data/Texts.hpp"
#include "data/layout/TablePanels.hpp"

namespace quillori {
namespace {

constexpr engine::Point kButtonOffset{60, 48};

}  // namespace

// A negative matchesAtRatingAsk rules the question out. With an interval of five, 5 stored and 10
// played is due; 10 stored and 10 played is not.
bool isRateUsDue(const PlayerRecord& player) {
  return !player.hasRated && player.matchesAtRatingAsk >= 0 &&
         player.matchesAtRatingAsk < player.matchesPlayed &&
         player.matchesPlayed % data::kRatingAskEvery == 0;
}

RateUs::RateUs(engine::Scope& scope, App& app, const engine::Group& parent, std::function<void()> onClosed)
    : scope_(scope), onClosed_(std::move(onClosed)) {
  using namespace data::TABLE;
  const data::ScreenTexts& t = app.texts().TEXT;
  const engine::Group root = scope.group(parent);
  widgets::createShade(app, root).setId("barInfoWordPointOppnt");

  panel_ = root.addGroup(widgets::centre(app));
  widgets::createImage(panel_, BARRATEUS);
  widgets::createLines(panel_, t.RATEBAR, {.y = -8}, kOnPanel, 1.2F);
  widgets::createButton(app, panel_, BTNRATEYES, {.x = kButtonOffset.x, .y = kButtonOffset.y},
                        {.caption = t.RATEYES, .onRelease = [&app] { app.sharing->rateGame(); }});
  const auto notNow = [this, &app] {
    app.player.ratingState = "postpone";
    dismiss();
  };
  widgets::createButton(app, panel_, BTNRATENO, {.x = -kButtonOffset.x, .y = kButtonOffset.y},
                        {.caption = t.RATENOTNOW, .onRelease = notNow});
  // The key answers "Not now", and the lobby under the pop-up does not hear it.
  app.lifecycle->answerBackKey(scope, root, notNow);
  popUp();
}

void RateUs::popUp() {
  panel_.setVisible(false);
  scope_.after(500ms, [this] {
    // The back key can dismiss the pop-up during the delay, and the panel must not appear after
    // that.
    if (isDismissed_) return;
    panel_.setVisible(true);
    growIn(scope_, panel_, {.toPeak = 200ms, .toEnd = 100ms, .peak = kOvershoot});
  });
}

void RateUs::dismiss() {
  // A second tap while the panel pops out ends here, so onClosed_ runs once.
  if (std::exchange(isDismissed_, true)) return;
  popOut(scope_, panel_, [this] {
    scope_.close();
    onClosed_();
  });
}

}  // namespace quillori
