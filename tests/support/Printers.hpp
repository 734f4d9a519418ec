#pragma once

#include <ostream>

#include "services/Relay.hpp"

// How a failed expectation prints the game's values: by name, where gtest would print a number or bytes.

namespace quillori::services {

inline void PrintTo(RelayState state, std::ostream* out) {
  switch (state) {
    case RelayState::Error: *out << "Error"; return;
    case RelayState::Uninitialised: *out << "Uninitialised"; return;
    case RelayState::ConnectingToNameServer: *out << "ConnectingToNameServer"; return;
    case RelayState::ConnectedToNameServer: *out << "ConnectedToNameServer"; return;
    case RelayState::ConnectingToMaster: *out << "ConnectingToMaster"; return;
    case RelayState::ConnectedToMaster: *out << "ConnectedToMaster"; return;
    case RelayState::JoinedLobby: *out << "JoinedLobby"; return;
    case RelayState::ConnectingToGameServer: *out << "ConnectingToGameServer"; return;
    case RelayState::ConnectedToGameServer: *out << "ConnectedToGameServer"; return;
    case RelayState::Joined: *out << "Joined"; return;
    case RelayState::Disconnected: *out << "Disconnected"; return;
  }
  *out << "RelayState(" << static_cast<int>(state) << ")";
}

}  // namespace quillori::services
