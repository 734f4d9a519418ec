#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Holdings.hpp"
#include "base/Json.hpp"
#include "lobby/RoomLists.hpp"

namespace quillori {

/// What the back-end answers to `getMainscreen`.
struct LobbyRecord {
  RoomLists lists;
  /// What was wrong with each room that had to be left out.
  std::vector<std::string> skipped;
  Holdings holdings;
  std::optional<int> matchesWon;
  std::optional<int> matchesPlayed;
  std::string displayName;
  /// When the account was made, in the back-end's text of a date.
  std::string joined;
};

/// Throws a JsonError for a load that was refused or is malformed. One bad room spoils nothing else.
LobbyRecord readLobbyRecord(const base::Field& results, std::string_view playerId);

}  // namespace quillori
