/*
 * Builds the settings panel's rows and carries out what its switches ask for. Each switch is made
 * by addSwitch with a pointer to the method that applies its new state, and the press handler
 * plays the sound and then calls that method. The two sound switches are kept as members so that
 * refresh can set them again from the player's record.
 */
#include "settings/SwitchPanel.hpp"

#include "app/App.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "data/Texts.hpp"
#include "data/layout/SettingsMenu.hpp"

namespace quillori {
namespace {

using namespace data::SETTINGSMENU;

// The 30 points left out are split evenly, 15 above the rows and 15 below.
constexpr float kRowsHeight = BAR.H - 30;
constexpr float kControlX = BAR.W / 2 - 50;
constexpr engine::Placement kLabel{.x = -BAR.W / 2 + 34, .anchor = engine::kLeft};

/// Tells the back-end whether notifications are wanted, under the activity indicator.
void registerPush(App& app) {
  // Holds the app alone and not the panel, so a late answer does not depend on the panel still
  // being there.
  const auto done = [&app] { app.engine.setActivityIndicator(false); };
  app.engine.setActivityIndicator(true);
  // The indicator turned on above has to go off on each way out: on an answer, when the attempts
  // are exhausted, and here at once when the call returns false.
  if (!app.pushNotifications->tellRegistration({.number = 46, .onExhausted = [done](bool) { done(); }},
                                               done)) {
    done();
  }
}

}  // namespace

SwitchPanel::SwitchPanel(App& app, const engine::Group& panel) : app_(app) {
  widgets::createImage(panel, BAR);
  // Android has no restore row. With 120 points for the rows, four lie 30 apart with centres at
  // -45, -15, 15 and 45, and three lie 40 apart at -40, 0 and 40.
  const float step = kRowsHeight / (app.isAndroid() ? 3 : 4);
  const auto row = [&](float index) {
    return panel.addGroup({.y = -kRowsHeight / 2 + (index + 0.5F) * step});
  };
  const auto& labels = app.texts().TEXT.SETTINGBAR;
  const PlayerRecord::Switches& switches = app.player.switches;
  effects_ =
      addSwitch(row(0), labels.effects, "btnSFX", switches.soundEffectsOn, &SwitchPanel::switchEffects);
  music_ = addSwitch(row(1), labels.music, "btnMusic", switches.musicOn, &SwitchPanel::switchMusic);
  // This switch is not kept, so refresh leaves it as it stands.
  addSwitch(row(2), labels.notifications, "btnNotif", switches.notificationsOn,
            &SwitchPanel::switchNotifications);
  if (!app.isAndroid()) addRestoreButton(row(3));
}

void SwitchPanel::refresh() const {
  effects_.setOn(app_.player.switches.soundEffectsOn);
  music_.setOn(app_.player.switches.musicOn);
}

engine::Switch SwitchPanel::addSwitch(const engine::Group& row, const data::TextRecord& label,
                                      std::string_view id, bool on, void (SwitchPanel::*act)(bool on) const) {
  widgets::createText(row, label, kLabel, kOnPanel);
  // The handler holds this panel's address, so the panel must not move or go while its switches
  // can be pressed. The sound is requested before the setting changes.
  const auto onPress = [this, act](bool isOn) {
    app_.soundEffects->play(SoundEffects::kPressButton);
    (this->*act)(isOn);
  };
  return engine::Switch::create(
      row, {.sheet = {POINT.IMG, sizeOf(POINT), {POINT.WFRAME, POINT.HFRAME}}, .on = on, .onPress = onPress},
      {.x = kControlX, .id = id});
}

void SwitchPanel::addRestoreButton(const engine::Group& row) const {
  widgets::createLines(row, app_.texts().TEXT.SETTINGBAR.restore, kLabel, kOnPanel, 0.92F);
  widgets::createButton(app_, row, BTNRESTORE, {.x = kControlX}, {.onRelease = [this] {
                          app_.engine.setActivityIndicator(true);
                          app_.purchases->restore();
                        }});
}

void SwitchPanel::switchEffects(bool on) const {
  // Sets both what is in effect and what the player wants; refresh reads the first of them.
  app_.player.switches.soundEffectsOn = app_.player.switches.wantsSoundEffects = on;
  app_.saveRecord();
}

void SwitchPanel::switchMusic(bool on) const {
  app_.player.switches.wantsMusic = on;
  // The setting is passed on before the music is started or stopped, and the record is saved only
  // after both.
  app_.soundEffects->setMusicOn(on);
  if (on) {
    app_.soundEffects->playMusic();
  } else {
    app_.soundEffects->stopMusic();
  }
  app_.saveRecord();
}

void SwitchPanel::switchNotifications(bool on) const {
  app_.player.switches.notificationsOn = on;
  registerPush(app_);
}

}  // namespace quillori
