/*
 * Lets the player choose cards to swap by tapping copies of them in a row above the board. Opening
 * the view builds the copies, an information bar and the buttons in one scope, and closing it
 * slides the bar and buttons out before that scope is closed. Taps collect column numbers, and
 * confirming hands them to the turn flow together with whether a super swap was bought. Whether
 * the view is open, whether a purchase is pending and whether one was paid are kept as separate
 * flags, because a purchase can be answered after the view has closed.
 */
#include "match/powers/SwapView.hpp"

#include <cmath>
#include <vector>

#include <fmt/core.h>

#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Notices.hpp"
#include "data/ScreenTexts.hpp"
#include "data/Texts.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/Motion.hpp"
#include "match/powers/Boost.hpp"
#include "rules/Coins.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr float kShadeAlpha = 0.85F;
/// The copies stand this many card heights above the cards.
constexpr float kCopyLift = 1.2F;
/// How far beyond the screen's edges the sliding parts wait.
constexpr float kOffScreen = 100;
// Sliding in, a part runs this far past its place before it settles.
constexpr float kOvershootIn = 10;
// Sliding out, a part first moves this far the other way: the bar down before it leaves upwards,
// the buttons up before they leave downwards.
constexpr float kWindUp = 18;
constexpr float kGap = 8;
constexpr TextLook kTitleLook{.color = {0.298F, 0.215F, 0.133F}, .embossed = false};
constexpr TextLook kSoldLook{.color = {0.2F, 0.2F, 0.2F}, .embossed = false};

float aboveScreen(const App& app) {
  return app.engine.device().screenBox().top - kOffScreen;
}

float belowScreen(const App& app) {
  return app.engine.device().screenBox().bottom + kOffScreen;
}

}  // namespace

SwapView::SwapView(Table& table) : table_(table), scope_(table.scope.child()) {}

// The touch handler passes this id to the mode's allows(), so a mode can permit or refuse the copy
// of a single column.
std::string SwapView::copyId(int column) {
  return fmt::format("cardSwap:{}", column);
}

void SwapView::showSwapCards() {
  const App& app = table_.app;
  // Whatever an earlier opening left is removed before anything is built, including one whose
  // slide out has not finished, and no column starts out marked.
  scope_.close();
  marked_.clear();
  isOpen_ = true;
  const engine::Group overlay = scope_.group(table_.layers.popUps);
  table_.addShade(overlay, kShadeAlpha).setId("blackRectSwap");
  table_.answerBackKey(scope_, overlay, [this] { answerBackKey(); });

  const float rowY = table_.layers.board.toContent(table_.boardView().geometry().cardDeckPos({})).y -
                     kCopyLift * kCardSize.height;
  for (int column = 0; column < rules::kColumns; ++column) {
    addCopy(overlay, column, rowY);
  }

  barSwapInfo_ = overlay.addGroup({.x = app.metrics.HW});
  widgets::createImage(barSwapInfo_, TABLE::BARSWAPINFO);
  widgets::createLines(barSwapInfo_, table_.texts().INFOSWAP, {}, kTitleLook);
  // Half of both heights plus the gap leaves the bar's lower edge 8 units above the copies.
  slideIn(barSwapInfo_, aboveScreen(app), rowY - (kCardSize.height + TABLE::BARSWAPINFO.H) / 2 - kGap);

  buttons_ = overlay.addGroup({.x = app.metrics.HW});
  addButtons();
  slideIn(buttons_, belowScreen(app), app.headerBar->screenArea().bottom - 0.1F * app.metrics.H);
}

void SwapView::hideSwapCards() {
  // The flag drops before the slide starts, so a second call does nothing and the copies ignore
  // touches while the parts leave.
  if (!std::exchange(isOpen_, false)) return;
  // A slide in that is still running would go on setting the same y, so it is cancelled first.
  scope_.cancel(barSwapInfo_);
  scope_.cancel(buttons_);
  animate(scope_, barSwapInfo_,
          {{.y = barSwapInfo_.y() + kWindUp, .time = 60ms}, {.y = aboveScreen(table_.app), .time = 200ms}});
  // Both parts take 260 ms, so the scope can be closed at the end of this one; closing it earlier
  // would cut the slides off.
  animate(scope_, buttons_,
          {{.y = buttons_.y() - kWindUp, .time = 60ms},
           {.y = belowScreen(table_.app),
            .time = 200ms,
            .onComplete = [this, hold = table_.gates.tableButtons.hold()] { scope_.close(); }}});
}

void SwapView::addCopy(const engine::Group& overlay, int column, float y) {
  const Slot slot{Side::Own, column};
  const rules::Pile& pile = table_.state().board().pile(slot);
  // A column gets a copy only if it holds exactly one card; empty columns and stacked piles are
  // passed over and cannot be marked.
  if (pile.size() != 1) return;

  CardSprite copy(overlay, pile.front(), false,
                  {.x = table_.boardView().geometry().cardDeckPos(slot).x, .y = y, .id = copyId(column)});
  copy.group().onTouch([this, copy, column](const engine::Touch& touch) mutable {
    if (touch.phase != engine::Phase::Began || !isOpen_ || !table_.mode().allows(touch.id)) return;
    // Inserting fails if the column is marked already, so the first tap marks it and the second
    // takes the mark away.
    const bool isMarked = marked_.insert(column).second;
    if (!isMarked) marked_.erase(column);
    // A marked copy shows its blue face where it stands.
    copy.setFace(isMarked ? CardSprite::Face::Lifted : CardSprite::Face::Up);
  });
}

void SwapView::addButtons() {
  const data::ScreenTexts& t = table_.texts();
  table_.addButton(buttons_, TABLE::BTNSWAPCANCEL, {.x = -0.6F * TABLE::BTNSWAPCANCEL.W},
                   {.caption = t.BTNCANCEL, .onRelease = [this] { cancel(); }}, Guard::None);
  table_.addButton(buttons_, TABLE::BTNSWAPOK, {.x = 0.6F * TABLE::BTNSWAPOK.W},
                   {.caption = t.BTNSWAP, .onRelease = [this] { confirm(); }});
  // The super swap has a group of its own, so that it can be cleared and redrawn after the
  // purchase while the other two buttons stay.
  superSwap_ = buttons_.addGroup({.y = -(TABLE::BTNSWAPOK.H + TABLE::BTNSUPERSWAP.H) / 2 - kGap});
  if (!table_.mode().traits().isLesson) showSuperSwapButton();
}

void SwapView::cancel() {
  // A paid super swap is given up here too, so the next opening offers the purchase again.
  isSuperSwap_ = false;
  hideSwapCards();
}

void SwapView::answerBackKey() {
  // The purchase's answer is still to come, and decides what there is to give up.
  if (!isOpen_ || isBuying_) return;
  // With nothing paid there is nothing to lose, so the view closes without a question.
  if (!isSuperSwap_) return cancel();
  const data::Texts& t = table_.app.texts();
  notices::askYesNo(table_.app, scope_, t.titles.areYouSure, t.messages.giveUpSuperSwap,
                    [this] { cancel(); });
}

void SwapView::showSuperSwapButton() {
  superSwap_.clear();
  // Once bought, the caption and price go straight onto the group over the grey picture; until
  // then they belong to the button.
  engine::Group face = superSwap_;
  if (isSuperSwap_) {
    widgets::createImage(superSwap_, TABLE::BARSUPERSWAPGREY, {.id = "@@barSuperSwapGrey"});
  } else {
    // The purchase covers the screen until it is answered.
    face = table_.addButton(superSwap_, TABLE::BTNSUPERSWAP, {}, {.onRelease = [this] { buySuperSwap(); }},
                            Guard::None);
  }
  const TextLook look = isSuperSwap_ ? kSoldLook : TextLook{};
  const data::TextRecord& caption = table_.texts().BTNSUPERSWAP;
  widgets::createText(face, caption, {.x = 16, .y = -10}, look);
  widgets::createText(face, std::to_string(rules::coins::kSuperSwap), caption, {.x = 6, .y = 8}, look);
  widgets::createImage(face, TABLE::BARCOINSYMBOL, {.x = 30, .y = 8});
}

void SwapView::slideIn(const engine::Group& part, float from, float to) {
  part.setY(from);
  // The overshoot follows the direction of travel: from -100 to 200 the part runs to 210 and comes
  // back, from 1100 to 900 it runs to 890. The hold sits in the last step's callback, so the
  // table's buttons are held for all 300 ms.
  animate(scope_, part,
          {{.y = to + std::copysign(kOvershootIn, to - from), .time = 200ms},
           {.y = to, .time = 100ms, .onComplete = [hold = table_.gates.tableButtons.hold()] {}}});
}

void SwapView::buySuperSwap() {
  table_.app.analytics->report("general:btnSuperSwap");
  // While this is set the back key does nothing, so both callbacks have to clear it.
  isBuying_ = true;
  buyBoost(
      table_, services::Action::UseSuperSwap,
      [this](bool isPaid) {
        isBuying_ = false;
        isSuperSwap_ = isPaid;
        // If the view was closed meanwhile, the payment is still remembered but nothing is
        // redrawn.
        if (!isPaid || !isOpen_) return;
        // Redrawing clears the group, so it must come before the flying text is added to that same
        // group.
        showSuperSwapButton();
        showSuperSwapActivated();
      },
      [this] { isBuying_ = false; });
}

void SwapView::showSuperSwapActivated() {
  const float height = TABLE::BTNSUPERSWAP.H;
  const engine::Image spark = widgets::createImage(superSwap_, TABLE::SUPERCHARGEFLYTEXT);
  // The text rises for a second, then climbs further while it fades for 0.6 seconds; the table's
  // buttons are held until it is gone.
  animate(scope_, spark,
          {{.y = -1.1F * height, .time = 1000ms},
           {.y = -1.8F * height,
            .alpha = 0,
            .time = 600ms,
            .onComplete = [hold = table_.gates.tableButtons.hold()] {}}});
}

void SwapView::confirm() {
  // Hiding leaves the marks alone, as they are cleared only at the next opening, so they can still
  // be read below. With none marked, confirming just closes the view and sends no swap.
  hideSwapCards();
  if (marked_.empty()) return;
  table_.app.analytics->report("gameplay:swap");
  table_.turns().swapCards(std::vector(marked_.begin(), marked_.end()), isSuperSwap_);
}

}  // namespace quillori::match
