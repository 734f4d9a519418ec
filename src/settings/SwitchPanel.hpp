#pragma once

#include "data/TextRecord.hpp"
#include "engine/widgets/Switch.hpp"

namespace quillori {

class App;

/// The panel at the top of the settings: the switches for sound effects, music and notifications, and on iOS
/// the button that restores purchases.
class SwitchPanel {
 public:
  /// It lies around the origin of `panel`.
  SwitchPanel(App& app, const engine::Group& panel);

  /// Sets the two sound switches to what is in effect.
  void refresh() const;

 private:
  engine::Switch addSwitch(const engine::Group& row, const data::TextRecord& label, std::string_view id,
                           bool on, void (SwitchPanel::*act)(bool on) const);
  void addRestoreButton(const engine::Group& row) const;

  void switchEffects(bool on) const;
  void switchMusic(bool on) const;
  void switchNotifications(bool on) const;

  App& app_;
  engine::Switch effects_;
  engine::Switch music_;
};

}  // namespace quillori
