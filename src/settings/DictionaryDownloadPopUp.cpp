/*
 * Offers the dictionary of the chosen match language as a flag that pops up over a shade. offer()
 * builds it in a scope of its own, and `isReady_` holds back the flag, the close button and the
 * back key while it moves. The flag leads to download(), the other two only close it.
 */
#include "settings/DictionaryDownloadPopUp.hpp"

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/Motion.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "data/Texts.hpp"
#include "data/layout/Lobby.hpp"
#include "data/layout/TablePanels.hpp"

namespace quillori {

DictionaryDownloadPopUp::DictionaryDownloadPopUp(App& app)
    : DictionaryDownload(app), scope_(app.session.child()) {}

void DictionaryDownloadPopUp::offer() {
  // A repeated offer replaces the one on show, and for English this also takes down an old one.
  hide();
  const rules::Language language = app_.player.selection.language;
  // Without this return, the index below would wrap around, as English is 0.
  if (language == rules::Language::English) return;
  // The list has no flag for English, which comes first among the languages.
  const data::ButtonRecord& record = data::LOBBY::FLAGDOWNLOAD[static_cast<std::size_t>(language) - 1];
  const data::ScreenTexts& t = app_.texts().TEXT;
  const auto isReady = [this] { return isReady_; };

  const engine::Group root = scope_.group(app_.layers.overlays);
  widgets::createShade(app_, root).setId("rectDarkShadowDwnldDict");
  const engine::Group popUp = root.addGroup(widgets::centre(app_));
  const engine::Button flag = widgets::createButton(
      app_, popUp, record, {}, {.onRelease = [this, language] { download(language); }, .accepts = isReady});
  const auto& [first, second, invitation] = t.DICTIONARYDOWNLOAD;
  widgets::createText(flag, first, {.y = 3});
  widgets::createText(flag, second, {.y = 20});
  widgets::createText(flag, invitation, {.y = 43});

  const auto close = [this, popUp] {
    // Cleared before the motion starts, so a second tap cannot begin another closing.
    isReady_ = false;
    popOut(scope_, popUp, [this] { hide(); });
  };
  app_.lifecycle->answerBackKey(scope_, root, [close, isReady] {
    if (isReady()) close();
  });
  widgets::createButton(app_, popUp, data::TABLE::BTNHELPCLOSE, {.y = record.H, .id = "btnCloseDwnldDict"},
                        {.caption = t.BTNCLOSEACHIEVEMENTS, .onRelease = close, .accepts = isReady});
  isReady_ = false;
  zoomIn(scope_, popUp, [this] { isReady_ = true; });
}

void DictionaryDownloadPopUp::download(rules::Language language) {
  hide();
  // Puts back the language that the flag was offered for, in case the selection has changed since;
  // showDownload() itself is not told of one.
  app_.player.selection.language = language;
  app_.lobby->hide();
  app_.matchLanguage->showDownload();
}

}  // namespace quillori
