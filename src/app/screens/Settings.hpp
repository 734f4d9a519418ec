#pragma once

#include "app/screens/Screen.hpp"

namespace quillori {

/// The settings screen. It returns to the navigator's way back.
class SettingsMenuScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
  /// Sets the sound switches to what is in effect.
  virtual void refreshSwitches() = 0;

  void prepareForResume() override { refreshSwitches(); }
};

class CreditsScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

/// The picker of a match's language. It leads to the single-player menu or to the create-game screen, as
/// `Navigator::afterMatchLanguage()` says.
class MatchLanguageScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
  /// Downloads the dictionary of the selected match language, with the other flags locked.
  virtual void showDownload() = 0;
};

/// The picker of the language of the texts.
class AppLanguageScreen : public Screen {
 public:
  using Screen::Screen;

  virtual void show() = 0;
};

/// The pop-up for a game whose dictionary is not on the device.
class DictionaryDownload : public Module {
 public:
  using Module::Module;

  /// Offers to download the dictionary of the selected match language.
  virtual void offer() = 0;
  virtual void hide() = 0;
};

}  // namespace quillori
