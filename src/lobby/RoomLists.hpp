#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameLimit.hpp"
#include "rules/Room.hpp"
#include "services/Push.hpp"

namespace quillori {

/// What the lobby lists, as last fetched and with the pushes since. The lists are in the order of arrival.
struct RoomLists {
  /// Puts an open room at the end of the list of whoever is to move.
  void file(rules::Room room, std::string_view playerId);
  /// Takes in a pushed room, in place of any listed under its id.
  void merge(services::PushEvent event, const rules::Room& room, std::string_view playerId);
  /// Whether the room is listed as it is here, or as it has become since.
  bool isUpToDateWith(const rules::Room& room) const;

  std::vector<rules::Room> playersTurn;
  std::vector<rules::Room> opponentsTurn;
  std::vector<rules::Room> completedGameData;

  struct Statistic {
    int score = 0;
    std::string word;
  } statisticData;
};

/// Whether a push of this kind carries a room for the lists.
bool bringsRoom(services::PushEvent event);

}  // namespace quillori
