/*
 * Shows the match languages as flags and turns a tap into either a download or the way to the next
 * screen. Opening the screen builds a View, which reads each dictionary's status once and then
 * follows changes through the listener it sets. The downloads belong to the screen and not to the
 * View, so closing the View does not destroy them.
 */
#include "settings/MatchLanguage.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/NewGame.hpp"
#include "settings/FlagGrid.hpp"
#include "settings/LanguageFlag.hpp"

namespace quillori {
namespace {

using rules::Language;
using Stage = DictionaryStatus::Stage;

}  // namespace

class MatchLanguage::View {
 public:
  View(engine::Scope& scope, App& app, DictionaryDownloads& downloads, HeaderGroup header)
      : frame(app, scope, header, {.onBack = [this] { leave(); }}), app_(app), downloads_(downloads) {
    // The grid is needed only while building: each LanguageFlag keeps a button member of its own.
    const FlagGrid grid(app, frame.root, frame.area, [this](Language language) { choose(language); });
    for (const Language language : rules::kPlayableLanguages) {
      flags_.try_emplace(language, app, grid.flag(language)).first->second.show(downloads.statusOf(language));
    }
    // Set after the flags are filled in, because the listener looks them up with at(), which
    // throws for a language that has none.
    downloads.watch(scope,
                    [this](Language language, DictionaryStatus status) { flags_.at(language).show(status); });
  }

  /// A flag comes free again when a download of its own has ended or failed.
  void lockFlags() {
    for (auto& [language, flag] : flags_) {
      DictionaryStatus status = downloads_.statusOf(language);
      // Only this local copy changes. While locked, a ready language other than English wears the
      // download ribbon too.
      if (status.stage == Stage::Ready && language != Language::English) status.stage = Stage::Missing;
      flag.show(status, true);
    }
  }

  const MenuFrame frame;

 private:
  void choose(Language language) {
    // Stored before the stage is looked at, so tapping a missing language selects it as well. The
    // player stays here, and a second tap goes on once the flag is ready.
    app_.player.selection.language = language;
    if (flags_.at(language).stage() == Stage::Missing) return downloads_.startDictionaryDownload(language);
    app_.player.selection.gameMode = rules::GameMode::Normal;
    app_.matchLanguage->hide();
    if (app_.navigator().afterMatchLanguage() == AfterMatchLanguage::SinglePlayer)
      return app_.singlePlayer->show();
    app_.createGame->show();
  }

  void leave() {
    app_.loadingOverlay->show();
    app_.matchLanguage->hide();
    app_.lobby->show();
  }

  App& app_;
  DictionaryDownloads& downloads_;
  std::map<Language, LanguageFlag> flags_;
};

MatchLanguage::MatchLanguage(App& app) : MatchLanguageScreen(app), downloads_(app), view_(app.scope) {}

void MatchLanguage::show() {
  app_.navigator().enter(GameState::MatchLanguage);
  view_.open(app_, downloads_, HeaderGroup::MatchLanguage);
}

void MatchLanguage::showDownload() {
  app_.navigator().enter(GameState::MatchLanguage);
  // Locking comes first, so that what the listener reports of this download is drawn over the
  // locked look and not wiped out by it.
  view_.open(app_, downloads_, HeaderGroup::LanguageDownload).lockFlags();
  downloads_.startDictionaryDownload(app_.player.selection.language);
}

void MatchLanguage::hide() {
  view_.close();
}

void MatchLanguage::backKey() {
  if (view_) view_->frame.back();
}

}  // namespace quillori
