#pragma once

#include "support/Journey.hpp"

namespace quillori::test {

/// From the lobby, and until the way back is open.
inline void openSettings(Phone& phone) {
  phone.wait(1300ms);
  phone.tap("btnSetting");
  phone.waitForState(GameState::SettingsMenu);
  phone.wait(1200ms);
}

}  // namespace quillori::test
