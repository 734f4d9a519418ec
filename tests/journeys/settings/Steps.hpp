#pragma once

#include "support/Journey.hpp"

namespace quillori::test {

/// From the lobby, and until the way back is open.
inline void openSettings(Phone& phone) {
  phone.waitForLiveLobby();
  phone.tap("btnSetting");
  phone.arriveAt(GameState::SettingsMenu);
}

}  // namespace quillori::test
