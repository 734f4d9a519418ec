#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/State.hpp"

namespace quillori::test {

/// A screen that a player can reach, and the taps that lead to it from where the game opens.
struct Place {
  std::string_view name;
  GameState state;
  /// From the lobby, or from the account menu for a place that is reached signed out.
  std::vector<std::string_view> taps;
  /// Where the no-connection alert leads, if elsewhere.
  std::optional<GameState> refuge = {};
  /// Reached with nobody signed in.
  bool isSignedOut = false;
  /// Opens only for a player who signs in with the social network.
  bool needsMember = false;
};

void PrintTo(const Place& place, std::ostream* out);

/// Every place, once. The matches on the way are one in which the opponent is to move, and a computer match
/// at the easy level in English on the first background.
const std::vector<Place>& places();

/// The places of a signed-in player.
std::vector<Place> signedInPlaces();

}  // namespace quillori::test
