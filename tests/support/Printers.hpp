#pragma once

#include <ostream>

#include "services/Relay.hpp"

// How a failed expectation prints the game's values: by name, where gtest would print a number or bytes.

namespace quillori::services {

inline void PrintTo(RelayState state, std::ostream* out) {
  switch (state) {
    case RelayState::Uninitialised: *out << "Uninitialised"; return;
    case RelayState::Connecting: *out << "Connecting"; return;
    case RelayState::Connected: *out << "Connected"; return;
    case RelayState::InRoom: *out << "InRoom"; return;
    case RelayState::Error: *out << "Error"; return;
    case RelayState::Disconnected: *out << "Disconnected"; return;
  }
  *out << "RelayState(" << static_cast<int>(state) << ")";
}

}  // namespace quillori::services
