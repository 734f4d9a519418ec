/*
 * Draws the shield's notice, its blink on a slot and its icons, each in a child scope of the
 * table's, so that one can be closed and started anew without the others. showShielded() starts
 * the blink and then the notice, while refreshIcons() builds the icons again from the match state.
 * Each of the three closes its own scope before it fills it.
 */
#include "match/panels/ShieldNotice.hpp"

#include <cmath>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

/// The lower right of a column's first card, which lies in front of the rest of the opponent's pile.
engine::Point cornerOf(const BoardView& view, Slot slot) {
  return view.geometry().cardDeckPos(slot) + engine::Point{0.3F * kCardSize.width, 0.5F * kCardSize.height};
}

}  // namespace

ShieldNotice::ShieldNotice(Table& table)
    : table_(table), notice_(table.scope.child()), blink_(table.scope.child()), icons_(table.scope.child()) {}

void ShieldNotice::showNotice() {
  notice_.close();
  // Taken after the close above, which would otherwise let go of it at once. It lasts until the
  // shrinking ends and closes the scope.
  holdUntilClosed(notice_, table_.gates.tableButtons);
  const App& app = table_.app;
  const data::Picture& bar = TABLE::SHIELDNOTICE;
  const engine::Group infoShieldGroup = notice_.group(
      table_.layers.panels, {.x = app.metrics.HW, .y = app.metrics.HH - 0.9F * app.headerBar->bottom()});
  widgets::createImage(infoShieldGroup, bar);
  widgets::createText(infoShieldGroup, table_.texts().SHIELDOFGOD.title, {.y = -0.344F * bar.H});
  widgets::createText(infoShieldGroup, table_.texts().SHIELDOFGOD.info, {.y = 0.36F * bar.H});
  // The shrinking is set up only when the growing is done: 400ms to grow, 700ms to stand and 400ms
  // to shrink make about 1.5 seconds.
  growIn(notice_, infoShieldGroup, {.toPeak = 300ms, .toEnd = 100ms}, [this, infoShieldGroup] {
    shrinkAway(notice_, infoShieldGroup, {.delay = 700ms, .toPeak = 100ms, .toEnd = 300ms},
               [this] { notice_.close(); });
  });
}

void ShieldNotice::showShielded(Slot slot) {
  constexpr float kScatter = 6;
  blink_.close();
  base::Random& random = table_.app.random;
  const BoardView& view = table_.boardView();
  // Somewhere about the lower right of the slot, in whole units.
  const engine::Box box = view.geometry().slotBox(slot);
  // The bounds are rounded inwards, so that whole units stay within the range: 3.2 and 8.7 become
  // 4 and 8. The range must therefore hold a whole number.
  const auto within = [&random](float low, float high) {
    return static_cast<float>(
        random.between(static_cast<int>(std::ceil(low)), static_cast<int>(std::floor(high))));
  };
  // A slot 100 wide gives 40, so the shield lands 34 to 46 to the right of the centre.
  const float right = 0.4F * box.width();
  const engine::Sprite spriteShield = blink_.own(
      widgets::createSprite(view.shieldLayer(), TABLE::SHIELDBLINK,
                            {.x = box.centre().x + within(right - kScatter, right + kScatter),
                             .y = box.centre().y + within(0.5F * box.height(), 0.608F * box.height())}));
  spriteShield.play(
      {.count = TABLE::SHIELDBLINK.NUMFRAME, .time = 800ms, .loops = 3, .onEnd = [spriteShield] {
         // Hidden only; the sprite stays with blink_ until that scope is closed.
         spriteShield.setVisible(false);
       }});
  showNotice();
}

void ShieldNotice::refreshIcons() {
  icons_.close();
  const rules::PlayerEntry& opponent = table_.state().opponent();
  // The old icons are closed before this check, so an opponent whose shield has ended is left with
  // none.
  if (!opponent.isShielded()) return;
  const BoardView& view = table_.boardView();
  for (int column = 0; column < rules::kColumns; ++column) {
    const engine::Point corner = cornerOf(view, {Side::Opponent, column});
    const engine::Image icon = icons_.own(widgets::createImage(
        view.shieldLayer(), TABLE::SHIELDOFGOD, {.x = corner.x, .y = corner.y, .scale = kTiny}));
    // The columns follow one another: the first waits 250ms, the second 500ms.
    const Pop pop{.delay = (column + 1) * 250ms, .toPeak = 200ms, .toEnd = 100ms};
    if (opponent.row[column].empty()) {
      // An empty column keeps no icon: it is removed when its shrinking ends, without waiting for
      // the scope.
      shrinkAway(icons_, icon, pop, [icon] { icon.remove(); });
    } else {
      growIn(icons_, icon, pop);
    }
  }
}

}  // namespace quillori::match
