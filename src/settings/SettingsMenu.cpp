#include "settings/SettingsMenu.hpp"

#include <algorithm>
#include <cmath>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Progress.hpp"
#include "app/screens/Social.hpp"
#include "data/layout/SettingsMenu.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "settings/SwitchPanel.hpp"

namespace quillori {
namespace {

using namespace data::SETTINGSMENU;

constexpr float kMargin = 8;
constexpr float kColumnTop = kMargin + BAR.H;
constexpr float kVersionHeight = 16;
constexpr engine::Size kVersionPlate{34, 13};
constexpr float kSmallestStep = BTNSUPPORT.H + 2;
constexpr float kLargestStep = BTNSUPPORT.H + 22;
/// The caption's centre: a button's icon takes its left end.
constexpr engine::Placement kCaption{.x = BTNSUPPORT.H / 2 - 4, .y = -1};

}  // namespace

class SettingsMenu::View {
 public:
  View(engine::Scope& scope, App& app)
      : scope_(scope),
        app_(app),
        frame_(app, scope, HeaderGroup::SettingsMenu, {.onBack = [this] { leave(); }}),
        scroll_(engine::ScrollView::create(frame_.root, {.size = frame_.area.size(), .friction = 0.95F},
                                           {.x = frame_.area.left, .y = frame_.area.top})),
        page_(scroll_.content().addGroup({.x = frame_.area.width() / 2})),
        switches_(app, page_.addGroup({.y = kMargin + BAR.H / 2})),
        column_(page_.addGroup()) {
    buildColumn();
    app.headerBar->setInfo("Settings");
  }

  void back() const { frame_.back(); }
  const SwitchPanel& switches() const { return switches_; }

  /// The buttons below the panel, spread over the height that is left, and the version.
  void buildColumn() {
    const auto& captions = app_.texts().TEXT.BTNONSETTINGS;
    column_.clear();
    if (!isLinked()) addButton(BTNLINKSOCIAL, captions.linkSocial, [this] { offerLink(); });
    addButton(BTNLANGUAGESELECT, captions.language, [this] { leaveFor(*app_.appLanguage); });
    addButton(BTNQUILLORILOGIN, captions.signOut, [this] { signOut(); });
    addButton(BTNCREDITS, captions.credits, [this] { leaveFor(*app_.credits); });
    addButton(BTNSUPPORT, captions.support,
              [this] { app_.sharing->showMail(app_.settings.supportAddress, "Quillori Support"); });

    const std::vector<engine::Object> buttons = column_.children();
    const float room = frame_.area.height() - kColumnTop - kVersionHeight;
    const float step = std::clamp(room / static_cast<float>(buttons.size()), kSmallestStep, kLargestStep);
    float top = kColumnTop + (step - BTNSUPPORT.H) / 4;
    for (const engine::Object& button : buttons) {
      button.setY(top + step / 2);
      top += step;
    }
    const float underButtons = buttons.back().y() + (BTNSUPPORT.H + kVersionHeight) / 2;
    const float atBottom = frame_.area.height() - kVersionHeight / 2;
    // Where the buttons fill the page, the version goes under them all the same, and the page scrolls to it.
    addVersion(isLinked() ? std::max(underButtons, atBottom) : underButtons);
  }

 private:
  bool isLinked() const { return !app_.player.socialIdentity.accessToken.empty(); }

  void addButton(const data::ButtonRecord& record, const data::TextRecord& caption,
                 std::function<void()> action) {
    // A finger that moves more than 5 points up or down, and less than 40 across, scrolls the page instead.
    const auto yieldToScroll = [scroll = scroll_](const engine::Touch& touch) {
      const engine::Point travel = touch.travel();
      if (touch.phase == engine::Phase::Moved && std::abs(travel.y) > 5 && std::abs(travel.x) < 40) {
        scroll.takeFocus();
      }
    };
    // The press sound comes with the action, when the finger lifts, so that a finger that scrolls makes none.
    const auto act = [this, action = std::move(action)] {
      app_.soundEffects->play(SoundEffects::kPressButton);
      action();
    };
    const engine::Button button = widgets::createButton(
        app_, column_, record, {}, {.onRelease = act, .onTouch = yieldToScroll, .silent = true});
    widgets::createText(button, caption, kCaption);
  }

  void addVersion(float y) const {
    const bool isProduction = app_.backend->getTitleId() == app_.settings.identifiers.productionTitleId;
    // Flush with the buttons' right edge: further right it would lie over the flowers of the page's corner.
    const engine::Group plate = column_.addGroup({.x = (BTNSUPPORT.W - kVersionPlate.width) / 2, .y = y});
    plate.addRoundedRect(kVersionPlate, kVersionPlate.height / 2, colorOf(data::kPanelTextColour),
                         {.alpha = 0.7F});
    plate.addText(app_.settings.appVersion + (isProduction ? ".1" : ".0"),
                  {.size = 10, .fitWidth = kVersionPlate.width - 4});
  }

  /// Also while a sign-out waits, which then ends wherever the player has gone.
  void leave() {
    app_.settingsMenu->hide();
    if (app_.navigator().wayBack() == GameState::Statistics) return app_.statistics->show();
    app_.lobby->show();
  }

  void leaveFor(auto& screen) {
    app_.loadingOverlay->show();
    app_.settingsMenu->hide();
    screen.show();
  }

  void offerLink() {
    if (isLinked()) return;
    enum Button { kYes, kNo };
    scope_.alert({app_.texts().titles.socialLoginNeeded,
                  app_.texts().messages.socialLinkNeeded,
                  {"YES", "NO"},
                  [this](int button) {
                    if (button == kYes) link();
                  }});
  }

  void link() {
    // The link goes on when the player leaves the screen meanwhile.
    // A link whose last confirmation was lost still holds the token: the button is gone all the same.
    app_.socialSignIn->link(app_.session, LinkEntry::Settings, scope_.guard([this](bool) {
      if (isLinked()) buildColumn();
    }));
  }

  /// The sign-out happens on the device at once, so that a game closed right after it stays signed out. The
  /// counters are owed in the journal at the sign-out itself, under the leaving account's ticket, and nothing
  /// waits for them.
  void signOut() const {
    App& app = app_;
    // The settings, or whatever the player went on to.
    app.closeCurrentScreen();
    app.signOut(SignOutCause::Asked);
  }

  engine::Scope& scope_;
  App& app_;
  MenuFrame frame_;
  engine::ScrollView scroll_;
  /// What scrolls. Its origin is at the middle of the top edge.
  engine::Group page_;
  SwitchPanel switches_;
  engine::Group column_;
};

SettingsMenu::SettingsMenu(App& app) : SettingsMenuScreen(app), view_(app.scope) {}

void SettingsMenu::show() {
  app_.navigator().enter(GameState::SettingsMenu);
  view_.open(app_);
}

void SettingsMenu::hide() {
  view_.close();
}

void SettingsMenu::backKey() {
  if (view_) view_->back();
}

void SettingsMenu::refreshSwitches() {
  if (view_) view_->switches().refresh();
}

void SettingsMenu::recover(FromTag) {
  app_.stopWaiting();
}

}  // namespace quillori
