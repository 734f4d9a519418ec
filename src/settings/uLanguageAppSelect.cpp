/*
 * Lets the player pick the app's own language by its flag. A tap writes the selection at once and
 * moves the chosen look, while the header title and the saved data wait until the player leaves.
 * The header's back button and the back key both end in leave, which does nothing until a short
 * delay after opening has passed.
 */
#include "settings/uLanguageAppSelect.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/lGeneral.hpp"
#include "app/screens/Lobby.hpp"
#include "app/uHeader.hpp"
#include "settings/FlagGrid.hpp"

namespace quillori {

class uLanguageAppSelect::View {
 public:
  View(engine::Scope& scope, App& app)
      : app_(app),
        languageAtEntry_(app.Player.selection.appLanguage),
        flags_(app, lGeneral::createScreen(app, scope), app.header->screenArea(),
               [this](rules::Language language) { choose(language); }) {
    flags_.showActive(languageAtEntry_);
    app.header->setTouchListener(
        scope, HeaderGroup::LanguageAppSelect,
        {.accepts = [this] { return isTouchReady_; }, .onBack = [this] { leave(); }});
    scope.after(data::DELAY_SHOW_MENU + 200ms, [this] { isTouchReady_ = true; });
  }

  void leave() {
    // The back key gets here without passing the header's accepts check, so the delay is checked
    // again.
    if (!isTouchReady_) return;
    app_.loading1->show();
    app_.languageApp->hide();
    // Compared with the language at entry, not counted by taps: picking another language and then
    // the first one again updates and saves nothing here.
    if (app_.Player.selection.appLanguage != languageAtEntry_) {
      app_.header->UpdateHeaderTitleLanguage();
      app_.saveAllData();
    }
    app_.mainScreen->show();
  }

 private:
  void choose(rules::Language language) {
    app_.Player.selection.appLanguage = language;
    app_.Player.selection.gMode = rules::GameMode::Normal;
    flags_.showActive(language);
  }

  App& app_;
  const rules::Language languageAtEntry_;
  FlagGrid flags_;
  bool isTouchReady_ = false;
};

uLanguageAppSelect::uLanguageAppSelect(App& app) : LanguageAppSelect(app), view_(app.scope) {}

void uLanguageAppSelect::show() {
  app_.enter(GameState::LanguageAppSelect);
  view_.open(app_);
  // Hidden only once the view has been built.
  app_.loading1->hide();
}

void uLanguageAppSelect::hide() {
  view_.close();
}

void uLanguageAppSelect::backKey() {
  if (view_) view_->leave();
}

}  // namespace quillori
