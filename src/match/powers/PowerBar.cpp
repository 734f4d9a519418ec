#include "match/powers/PowerBar.hpp"

#include "app/App.hpp"
#include "app/SoundEffects.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;
using rules::Power;

namespace {

constexpr auto kSlideDelay = 50ms;
constexpr auto kSlide = 200ms;
/// How far below its place the description waits, in screen heights.
constexpr float kClosedDrop = 0.6F;
constexpr float kRibbonAngle = -26;
constexpr engine::Color kUnavailableTint{0, 0, 0, 0.4F};
constexpr TextLook kBlackText{.color = engine::kBlack, .embossed = false};

/// A power's name on its switch, in the type of the main buttons and broken after the first word.
data::Paragraph captionOf(Power power, const data::ScreenTexts& texts) {
  const data::PowerTexts& named = texts.TEXTPOWERS[rules::numberOf(power)];
  const std::string& title = named.CAPTION.empty() ? named.TITLE.text : named.CAPTION;
  const std::size_t blank = title.find(' ');
  data::Paragraph lines(blank == std::string::npos ? 1 : 2, texts.BTNSAVEWORD[0]);
  lines.front().text = title.substr(0, blank);
  if (lines.size() == 2) lines.back().text = title.substr(blank + 1);
  return lines;
}

}  // namespace

PowerBar::PowerBar(Table& table) : table_(table), use_(table), description_(table.scope.child()) {
  for (const Power power : rules::kPowers) {
    addSwitch(power);
  }
}

void PowerBar::addSwitch(Power power) {
  const int n = rules::numberOf(power);
  const TABLE::PowerRecords& records = TABLE::recordsOf(power);
  const BottomBar& bar = table_.bottomBar();
  const auto [x, y] = bar.buttonPlace(n);
  const engine::Group place = bar.powerRow().addGroup({.x = x, .y = y});
  powerButtons_[n] = widgets::createButtonSwitch(place, records.button, {}, {});
  // It acts as soon as it is pressed, and is on exactly while its description is up.
  powerButtons_[n].onTouch([this, power](const engine::Touch& touch) {
    if (touch.phase == engine::Phase::Began) toggleDescription(power);
  });
  if (!rules::factsOf(power).isUsableOutOfTurn) {
    greyCovers_[n] = widgets::createImage(place, *records.grey, {.id = "btnShieldEtcGrey"});
    greyCovers_[n].blockTouches();
  }
  BottomBar::addCaption(place, captionOf(power, table_.texts()));
}

void PowerBar::refresh() {
  use_.onBoardReset();
  for (const engine::Image& cover : greyCovers_) {
    cover.setVisible(!table_.state().canPlayWords());
  }
}

void PowerBar::toggleDescription(Power power) {
  const std::string_view id = TABLE::recordsOf(power).button.ID;
  if (!table_.mode().allows(id)) table_.mode().onRefused(id);
  if (table_.accepts(id)) {
    table_.mode().onUsed(id);
    table_.app.soundEffects->play(SoundEffects::kPressButton);
    if (shown_ == power) {
      close();
    } else if (std::exchange(shown_, power)) {
      slideTo(kClosedDrop, [this, power] { describe(power); });
    } else {
      describe(power);
    }
  }
  markSwitches();
}

void PowerBar::close() {
  if (shown_ && !table_.bottomBar().areMainButtonsShown()) table_.bottomBar().swapRows();
  closeDescription();
}

void PowerBar::closeDescription() {
  if (!std::exchange(shown_, std::nullopt)) return;
  markSwitches();
  slideTo(kClosedDrop, [this] { description_.close(); });
}

void PowerBar::describe(Power power) {
  const auto [width, height, picture] = TABLE::BARSPECIALPOWER;
  const data::Metrics& m = table_.app.metrics;
  const data::PowerTexts& texts = table_.texts().TEXTPOWERS[rules::numberOf(power)];

  description_.close();
  const engine::Group group =
      description_.group(table_.layers.controls, {.x = m.HW, .y = table_.bottomBar().top() - height / 2});
  group.toBack();
  table_.addShade(group, data::kTouchAlpha).setId("rectHidenDscptn");
  table_.answerBackKey(description_, group, [this] { close(); });
  panel_ = group.addGroup({.y = kClosedDrop * m.H});
  widgets::createImage(panel_, TABLE::BARSPECIALPOWER);
  // Centred on the pennant of the panel's picture; any higher and the tall letters cross its edge.
  widgets::createText(panel_, texts.TITLE,
                      {.x = -0.2F * width, .y = -0.32F * height, .anchor = engine::kLeft}, kBlackText);
  panel_.addText(texts.INFO,
                 {.font = engine::Font::Regular,
                  .size = data::kDefaultFont.SIZE - 6,
                  .wrapWidth = 0.6F * width,
                  .fitHeight = 0.7F * height,
                  .align = engine::Align::Left},
                 {.x = 0.14F * width, .y = 0.1F * height});
  addUseButton(power);
  table_.addButton(panel_, TABLE::BTNCLOSE, {.x = 0.46F * width, .y = -0.45F * height},
                   {.onRelease = [this] { close(); }}, Guard::None);
  slideTo(0, {});
}

void PowerBar::addUseButton(Power power) {
  const data::ButtonRecord& record = TABLE::BARPOWERUSE;
  const data::ScreenTexts& t = table_.texts();
  const bool available = isAvailable(power);
  const engine::Group place = panel_.addGroup({.x = -0.33F * TABLE::BARSPECIALPOWER.W});

  // The label keeps its colour on the grey button; the icon and the price are shaded.
  engine::Group face;
  engine::Group label;
  if (available) {
    face =
        // Its own guard is whose turn it is, which useSelectedPower asks.
        table_.addButton(place, record, {}, {.onRelease = [this, power] { use_.useSelectedPower(power); }},
                         Guard::None);
    label = face;
  } else {
    // The same drawing in grey, so it stands right under the icon and the price.
    widgets::createImage(place, TABLE::BARPOWERUSEGREY);
    face = place.addGroup();
    face.setColor(kUnavailableTint);
    label = place;
  }
  widgets::createImage(face, TABLE::recordsOf(power).icon, {.y = -0.2F * record.H});
  widgets::createImage(face, TABLE::BARCOINSYMBOL, {.x = 0.2F * record.W, .y = 0.13F * record.H});
  face.addText(t.TEXTPOWERS[rules::numberOf(power)].COINT,
               {.size = data::kDefaultBoldFont.SIZE - 3, .embossed = true},
               {.x = 0.055F * record.W, .y = 0.13F * record.H, .anchor = engine::kRight});
  widgets::createText(label, t.BTNSPECIALPOWER, {.y = 0.31F * record.H});
  // The lesson shows the grey button alone.
  if (available || table_.mode().traits().isLesson) return;

  const engine::Group ribbon = place.addGroup({.x = -3});
  widgets::createImage(ribbon, TABLE::NOTAVAILABLE);
  widgets::createText(ribbon, t.NOTAVAILABLE, {.rotation = kRibbonAngle}, kBlackText);
}

bool PowerBar::isAvailable(Power power) const {
  const rules::PlayerEntry& me = table_.state().me();
  if (rules::factsOf(power).isBoughtAgain || use_.isOwed(power)) return true;
  // The lesson's room counts no use of the shield, which is there to be tried all the same.
  const bool isLessonShield = power == Power::Shield && table_.mode().traits().isLesson;
  return (me.powerUses[power] > 0 || isLessonShield) && !(power == Power::Shield && me.isShielded());
}

void PowerBar::markSwitches() const {
  for (const Power power : rules::kPowers) {
    powerButtons_[rules::numberOf(power)].setOn(shown_ == power);
  }
}

void PowerBar::slideTo(float drop, std::function<void()> onArrival) {
  description_.cancel(panel_);
  description_.transition(
      panel_, {.y = drop * table_.app.metrics.H,
               .time = kSlide,
               .delay = kSlideDelay,
               .onComplete = [onArrival = std::move(onArrival), hold = table_.gates.tableButtons.hold()] {
                 if (onArrival) onArrival();
               }});
}

}  // namespace quillori::match
