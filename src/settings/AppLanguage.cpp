#include "settings/AppLanguage.hpp"

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "data/Texts.hpp"
#include "services/Backend.hpp"
#include "settings/FlagGrid.hpp"

namespace quillori {

class AppLanguage::View {
 public:
  View(engine::Scope& scope, App& app)
      : frame(app, scope, HeaderGroup::AppLanguage, {.onBack = [this] { leave(); }}),
        app_(app),
        languageAtEntry_(app.player.selection.appLanguage),
        flags_(app, frame.root, frame.area, [this](rules::Language language) { choose(language); }) {
    // A language whose texts are still to come is spoken in English, and English is the one in force.
    flags_.showActive(data::spokenLanguage(languageAtEntry_));
  }

  const MenuFrame frame;

  bool isChanged() const { return app_.player.selection.appLanguage != languageAtEntry_; }

 private:
  void leave() {
    app_.loadingOverlay->show();
    app_.appLanguage->hide();
    app_.lobby->show();
  }

  void choose(rules::Language language) {
    app_.player.selection.appLanguage = language;
    app_.player.selection.gameMode = rules::GameMode::Normal;
    flags_.showActive(language);
  }

  App& app_;
  const rules::Language languageAtEntry_;
  FlagGrid flags_;
};

AppLanguage::AppLanguage(App& app) : AppLanguageScreen(app), view_(app.scope) {}

void AppLanguage::show() {
  app_.navigator().enter(GameState::AppLanguage);
  view_.open(app_);
}

// The choice takes effect however the picker is left, also when a notification leads elsewhere: the saved
// record and the texts on show never tell two languages.
void AppLanguage::hide() {
  const bool isChanged = view_ && view_->isChanged();
  view_.close();
  if (!isChanged) return;
  app_.headerBar->updateLanguage();
  app_.saveRecord();
  app_.catalogue->remakeOffers();
  // The notifications come in the language of the game, which the back-end hears of whatever the reply.
  app_.pushNotifications->tellRegistration({.keepsCounter = true, .endsSilently = true});
}

void AppLanguage::backKey() {
  if (view_) view_->frame.back();
}

}  // namespace quillori
