#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.hpp"
#include "rules/Room.hpp"

namespace quillori::rules {

/// Who is to play, and what.
struct RoomSeed {
  struct Player {
    std::string playerId;
    std::string displayName;
    std::optional<SocialInfo> social;
  };

  std::string id;
  std::array<Player, 2> players;
  Language language = Language::English;
  GameMode gameMode = GameMode::Normal;
  /// The creator, who moves first.
  std::string creatorId;
};

/// A shuffled deck, all of it closed. Throws std::invalid_argument for a language that is not playable.
std::vector<Card> shuffledDeck(Language language, base::Random& random);

/// Deals seven loose letters: every second card of the deck, beginning at position `seat`.
Row dealRow(int seat, std::vector<Card>& deck);

/// A freshly dealt match. Both players start with `isInvited` set and the first background.
Room generateRoom(const RoomSeed& seed, base::Date now, base::Random& random);

}  // namespace quillori::rules
