#include "match/controls/BottomBar.hpp"

#include "app/App.hpp"
#include "app/HelpPages.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Table.hpp"
#include "match/Table.hpp"
#include "match/board/BoardView.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/powers/SwapView.hpp"
#include "rules/Referee.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;
using engine::Point;

namespace {

constexpr auto kSlide = 200ms;
/// The captions stand under the buttons' icons.
constexpr engine::Placement kCaption{.y = 0.22F * TABLE::BTNSAVEWORD.H};
constexpr float kCaptionSpacing = 0.9F;
/// A main button's caption stands on this line; one of two lines parts around it, by these amounts above and
/// below.
constexpr float kMainCaptionY = 0.16F * TABLE::BTNSAVEWORD.H;
constexpr std::pair kEndTurnSplit{5.F, 3.5F};
constexpr std::pair kSaveWordSplit{4.F, 4.5F};

}  // namespace

BottomBar::BottomBar(Table& table) : table_(table), slide_(table.scope.child()), help_(table.scope) {
  const data::Metrics& m = table.app.metrics;
  const engine::Group& layer = table.layers.controls;
  top_ = table.boardView().geometry().barTop();

  widgets::createImage(layer, TABLE::BARBOTTOM, {.x = m.HW, .y = top_, .anchor = engine::kTop})
      .blockTouches();
  // A notched screen reaches further down than the bar, which goes on there as its own mirror image.
  if (m.isNotched) {
    widgets::createImage(layer, TABLE::BARBOTTOM, {.x = m.HW, .y = top_ + 1.5F * TABLE::BARBOTTOM.H - 1})
        .setScale(1, -1);
  }
  const float endY = top_ + 0.25F * TABLE::BARBOTTOMLEFT.H;
  widgets::createImage(layer, TABLE::BARBOTTOMLEFT, {.y = endY, .anchor = engine::kLeft});
  widgets::createImage(layer, TABLE::BARBOTTOMRIGHT, {.x = m.W, .y = endY, .anchor = engine::kRight});
  addCounter(layer);

  const Point trigger = triggerPlace();
  triggerButton_ =
      table.addButton(layer, TABLE::BTNTRIGGER, {.x = trigger.x, .y = trigger.y},
                      {.onTouch = [this](const engine::Touch& touch) { onTrigger(touch); }}, Guard::Press);
  mainRow_ = layer.addGroup();
  powerRow_ = layer.addGroup({.x = -m.W});
  addMainButtons();
  table.addButton(layer, TABLE::BTNHELP, {.x = m.HW, .y = plateY()}, {.onRelease = [this] { showHelp(); }});
}

Point BottomBar::buttonPlace(int number) const {
  return {table_.app.metrics.W * (0.08F + 0.15F * number), top_ + 0.8F * TABLE::CARDCOUNTER.H - 2};
}

Point BottomBar::triggerPlace() const {
  return {0.694F * table_.app.metrics.W, buttonPlace(0).y};
}

float BottomBar::plateY() const {
  return buttonPlace(0).y + (TABLE::CARDCOUNTER.H + TABLE::BARNAMEPLATE.H) / 2;
}

void BottomBar::addCaption(const engine::Group& button, Label caption) {
  widgets::createLines(button, caption, kCaption, kPlainWhite, kCaptionSpacing);
}

void BottomBar::addMainCaption(const engine::Group& button, Label caption,
                               std::optional<std::pair<float, float>> split) {
  if (!split || caption.lines.size() != 2) {
    widgets::createLines(button, caption, {.y = kMainCaptionY}, kPlainWhite, kCaptionSpacing);
    return;
  }
  widgets::createText(button, caption.lines[0], {.y = kMainCaptionY - split->first}, kPlainWhite);
  widgets::createText(button, caption.lines[1], {.y = kMainCaptionY + split->second}, kPlainWhite);
}

void BottomBar::addCounter(const engine::Group& bar) {
  const auto [width, height, picture] = TABLE::CARDCOUNTER;
  const int language = static_cast<int>(table_.state().room().language);
  counter_ = bar.addGroup({.x = 0.884F * table_.app.metrics.W, .y = buttonPlace(0).y});
  widgets::createImage(counter_, TABLE::CARDCOUNTER);
  widgets::createImage(counter_, TABLE::FLAGLANGUAGE[language], {.x = -0.22F * width, .y = -0.186F * height});
  txtCardCount_ = counter_.addText("", {.size = data::kDefaultBoldFont.SIZE - 2},
                                   {.x = 0.3F * height, .y = -0.16F * height, .id = "txtCardCount"});
  titleCardLeft_ = widgets::createText(counter_, table_.texts().CARDSLEFT, {.y = 0.2F * height},
                                       {.font = engine::Font::Regular, .embossed = false});
}

void BottomBar::addMainButtons() {
  const std::array<std::function<void()>, 4> actions{[this] { table_.turns().endTurn(); },
                                                     [this] { table_.rooms().resetArrangement(); },
                                                     [this] {
                                                       table_.rooms().resetArrangement();
                                                       table_.swapView().showSwapCards();
                                                     },
                                                     [this] { table_.turns().askToResign(); }};
  const auto add = [&](const data::ButtonRecord& record, int number, Label caption,
                       std::optional<std::pair<float, float>> split) {
    const Point place = buttonPlace(number);
    // Ending the turn waits for nothing: only its word-not-found pop-up waits for the gate.
    const engine::Button button =
        table_.addButton(mainRow_, record, {.x = place.x, .y = place.y}, {.onRelease = actions[number]},
                         number == kEndTurn ? Guard::None : Guard::Action);
    addMainCaption(button, caption, split);
    return button;
  };
  for (const int number : {kEndTurn, kUndo, kSwap, kResign}) {
    mainButtons_[number] = add(TABLE::BTNMAIN[number], number, table_.texts().BTNBOTTOM[number],
                               number == kEndTurn ? std::optional(kEndTurnSplit) : std::nullopt);
  }
  saveWordButton_ = add(TABLE::BTNSAVEWORD, kEndTurn, table_.texts().BTNSAVEWORD, kSaveWordSplit);
}

void BottomBar::refresh() {
  const MatchState& state = table_.state();
  const int closed = state.closedCards();
  txtCardCount_.setText(std::to_string(closed));
  titleCardLeft_.setText(closed == 1 ? table_.texts().CARDLEFT : table_.texts().CARDSLEFT.text);

  const bool canOnlyFinish = state.isPlayersTurn() && closed == 0;
  // The lesson's last step leaves nothing to take back, and leaves the resign button as it was.
  const bool isLessonEnding = canOnlyFinish && table_.mode().traits().isLesson;
  enable(kEndTurn, state.canPlayWords());
  // Undo stays with an empty deck: a called card laid alone in a column cannot be taken back by a touch, and
  // without undo a letter that spells nothing would leave the match with no way to end.
  enable(kUndo, state.isPlayersTurn() && state.room().isOpen() && !isLessonEnding);
  enable(kSwap, state.canPlayWords() && closed > rules::kSwapReserve);
  // Once the player has come to the end of the deck on their own turn, the match is for finishing: resigning
  // is closed to them from then on, whatever turn follows.
  if (canOnlyFinish && !isLessonEnding) isResignClosed_ = true;
  if (!isLessonEnding) enable(kResign, !isResignClosed_ && !state.me().hasFinished);
  showSaveWord(false);
}

void BottomBar::enable(MainButton button, bool enabled) const {
  const data::ButtonRecord& record = TABLE::BTNMAIN[button];
  mainButtons_[button].setEnabled(enabled);
  mainButtons_[button].setPictures(enabled ? record.DEFAULTFILE : TABLE::BTNMAINGREY.IMG[button],
                                   record.OVERFILE);
}

void BottomBar::showSaveWord(bool shown) const {
  saveWordButton_.setVisible(shown);
  mainButtons_[kEndTurn].setVisible(!shown);
}

void BottomBar::hideCounter() const {
  counter_.setVisible(false);
  triggerButton_.setVisible(false);
}

// Unlike the other buttons, the trigger acts as soon as it is pressed.
void BottomBar::onTrigger(const engine::Touch& touch) {
  if (touch.phase != engine::Phase::Began || !table_.accepts(TABLE::BTNTRIGGER.ID)) return;
  table_.mode().onUsed(TABLE::BTNTRIGGER.ID);
  // An open description stays open: its own close button takes it away.
  swapRows();
}

void BottomBar::swapRows() {
  const engine::Group leaving = areMainButtonsShown_ ? mainRow_ : powerRow_;
  const engine::Group coming = areMainButtonsShown_ ? powerRow_ : mainRow_;
  areMainButtonsShown_ = !areMainButtonsShown_;
  slide_.close();
  slide_.transition(leaving,
                    {.x = -table_.app.metrics.W, .time = kSlide, .easing = engine::Easing::OutCubic});
  slide_.transition(coming, {.x = 0,
                             .time = kSlide,
                             .delay = kSlide,
                             .easing = engine::Easing::OutCubic,
                             .onComplete = [hold = table_.gates.tableButtons.hold()] {}});
}

void BottomBar::showMainButtons() {
  slide_.close();
  areMainButtonsShown_ = true;
  mainRow_.setX(0);
  powerRow_.setX(-table_.app.metrics.W);
}

void BottomBar::showHelp() {
  Gate& gate = table_.gates.tableButtons;
  help_.open(table_.app, HelpOptions{.holdWhileMoving = [&gate] { return gate.hold(); },
                                     .canClose = [&gate] { return gate.isOpen(); }});
}

}  // namespace quillori::match
