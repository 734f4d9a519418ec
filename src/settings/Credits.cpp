/*
 * Builds the credits screen in one scope: a frame of three pieces that fills the free area, the
 * scrolling list over it, and two edges on top. show() builds everything anew and takes the
 * loading overlay away at the end, and closing the scope removes it all. The order in which the
 * pictures are created decides what covers what.
 */
#include "settings/Credits.hpp"

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Credits.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori {
namespace {

using widgets::createImage;

constexpr const data::Picture& kTopPiece = data::CREDITS::BAR[0];
constexpr const data::Picture& kMiddlePiece = data::CREDITS::BAR[1];
constexpr const data::Picture& kBottomPiece = data::CREDITS::BAR[2];

constexpr float kMargin = 15;
constexpr float kListWidth = 0.84F * kTopPiece.W;
/// Below the first title; a screen of few pixels starts the list higher.
constexpr float kFirstLineY = 22;
constexpr float kFirstLineGap = 3;
constexpr float kFewPixels = 1024;
/// How far the edges stand out beyond the frame's ends, by the ends' heights.
constexpr float kEdgeOverhang = 0.05F;
constexpr float kSectionGap = 15;
constexpr float kTitleStep = 18;
constexpr float kNameStep = 15;
constexpr TextLook kTitleLook{.color = {0.04F, 0.42F, 0.48F}, .embossed = false};

// Each step moves y on after a line is placed, so y ends below the last name and serves as the
// scroll length. From 25, a title stands at 40, its two names at 58 and 73, and the length is 88.
void fillList(const engine::ScrollView& list, const std::vector<data::CreditsEntry>& credits, float y) {
  const engine::Group lines = list.content().addGroup({.x = kListWidth / 2});
  for (const auto& [title, names] : credits) {
    y += kSectionGap;
    widgets::createText(lines, title, {.y = y}, kTitleLook);
    y += kTitleStep;
    for (const data::TextRecord& name : names) {
      widgets::createText(lines, name, {.y = y}, kOnPanelRegular);
      y += kNameStep;
    }
  }
  list.setScrollLength(y);
}

}  // namespace

Credits::Credits(App& app) : CreditsScreen(app), scope_(app.scope.child()) {}

void Credits::show() {
  app_.navigator().enter(GameState::Credits);
  // Closes an earlier showing first, so a second show() does not build a screen over the old one.
  scope_.close();
  app_.headerBar->setGroup(scope_, HeaderGroup::Credits, {.onBack = [this] { backKey(); }});
  const engine::Group screen = widgets::createScreen(app_, scope_);

  const engine::Box area = app_.headerBar->screenArea();
  const engine::Group frame = screen.addGroup({.x = area.centre().x, .y = area.centre().y});
  // The middle takes what the margins and ends leave over. With an area 600 high and ends of 40
  // each it is 600 - 30 - 80 = 490, so the ends meet it at -245 and 245.
  const float middleHeight = area.height() - 2 * kMargin - kTopPiece.H - kBottomPiece.H;
  const engine::Placement top{.y = -middleHeight / 2, .anchor = engine::kBottom};
  const engine::Placement bottom{.y = middleHeight / 2, .anchor = engine::kTop};
  // The middle reaches under both ends, so that no seam shows at any scale.
  createImage(frame, kMiddlePiece).setHeight(middleHeight + 2);
  createImage(frame, kTopPiece, top);
  createImage(frame, kBottomPiece, bottom);

  // The list is taller than the middle and reaches 0.72 of the top piece's height, less 1, over
  // each end.
  const engine::Size size{kListWidth, middleHeight + 1.44F * kTopPiece.H - 2};
  const bool hasFewPixels = app_.engine.device().pixels.height <= kFewPixels;
  fillList(engine::ScrollView::create(frame, {.size = size, .friction = 0.95F, .showBar = false},
                                      {.x = -size.width / 2, .y = -size.height / 2}),
           app_.texts().TEXT.CREDITS, kFirstLineY + (hasFewPixels ? 0 : kFirstLineGap));
  // The edges come after the list, so lines that scroll past the ends vanish beneath them.
  createImage(frame, data::CREDITS::EDGES[0],
              {.y = top.y - kEdgeOverhang * kTopPiece.H, .anchor = top.anchor});
  createImage(frame, data::CREDITS::EDGES[1],
              {.y = bottom.y + kEdgeOverhang * kBottomPiece.H, .anchor = bottom.anchor});
  app_.loadingOverlay->hide();
}

void Credits::hide() {
  scope_.close();
}

void Credits::backKey() {
  // The overlay covers the change of screens. The header's back button takes this path too.
  app_.loadingOverlay->show();
  hide();
  app_.settingsMenu->show();
}

}  // namespace quillori
