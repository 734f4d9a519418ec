/*
 * Lays a download ribbon and a progress bar over an existing flag button and shows whichever fits
 * the dictionary's stage. The constructor builds both once, and show then only changes visibility,
 * width, text, id and touchability, so it can run for each reported change. The last stage shown
 * is kept for the owner to ask when the flag is tapped.
 */
#include "settings/LanguageFlag.hpp"

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/Language.hpp"

namespace quillori {
namespace {

using namespace data::LANGUAGE;
using widgets::createImage;
using Stage = DictionaryStatus::Stage;

constexpr engine::Size kFlag = sizeOf(FLAG[0]);
constexpr float kFullBar = 0.8F * BAR_DOWNLOAD_FRONT.W;

}  // namespace

LanguageFlag::LanguageFlag(const App& app, const engine::Button& flag) : button_(flag) {
  addRibbon(app);
  addProgressBar();
}

void LanguageFlag::addRibbon(const App& app) {
  downloadNow_ = button_.addGroup({.x = -kFlag.width / 2 - 2, .y = -kFlag.height / 2 - 2});
  createImage(downloadNow_, RIBBON_DOWNLOAD, {.anchor = engine::kTopLeft});
  widgets::createLines(downloadNow_, app.texts().TEXT.LANGDOWNLOADNOW,
                       {.x = 0.335F * RIBBON_DOWNLOAD.W, .y = 0.335F * RIBBON_DOWNLOAD.H, .rotation = -45},
                       {}, 1);
}

void LanguageFlag::addProgressBar() {
  progress_ = button_.addGroup({.y = kFlag.height / 3});
  createImage(progress_, BAR_DOWNLOAD_BACK);
  // Placed half a full bar left of the centre and anchored at its left end, so a new width moves
  // only the right end.
  bar_ = createImage(progress_, BAR_DOWNLOAD_PROGRESS, {.x = -kFullBar / 2, .anchor = engine::kLeft});
  createImage(progress_, BAR_DOWNLOAD_FRONT);
  percentage_ = progress_.addText("", {.size = 12, .embossed = true});
}

void LanguageFlag::show(DictionaryStatus status, bool isLocked) {
  stage_ = status.stage;
  const bool isEnabled = !isLocked && (stage_ == Stage::Ready || stage_ == Stage::Missing);
  button_.setEnabled(isEnabled);
  // A locked flag gets the disabled id whatever its stage, though a missing dictionary still shows
  // its ribbon.
  button_.setId(!isEnabled ? "@btnFlag" : stage_ == Stage::Ready ? "btnFlag" : "btnFlagDownload");
  downloadNow_.setVisible(stage_ == Stage::Missing);
  progress_.setVisible(stage_ == Stage::Downloading);
  // At 50 percent the bar is 0.4 of the front picture's width, since a full one is 0.8 of it.
  bar_.setWidth(kFullBar * static_cast<float>(status.percentage) / 100);
  percentage_.setText(fmt::format("{}%", status.percentage));
}

}  // namespace quillori
