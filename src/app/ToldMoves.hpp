#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.hpp"
#include "rules/Room.hpp"

namespace quillori {

/// The last move of each online match that the player has been told of on this device, by the player's id and
/// the room's, so that a move is told once, whichever road brings it and across a restart. The save file
/// keeps it beside the player record, for whoever is signed in; the matches last told of come last.
class ToldMoves {
 public:
  /// The matches beyond these, those told of longest ago, are forgotten: a match that comes back after so
  /// many others tells its last move once more.
  static constexpr std::size_t kMaxMatches = 100;

  /// A move as the room tells of it: how many turns both players had taken, and what the last one did, as the
  /// JSON text of the room's own words.
  struct Move {
    int turnsPlayed = 0;
    std::string action;

    bool operator==(const Move&) const = default;
  };
  /// The room's last move.
  static Move moveOf(const rules::Room& room);

  /// Notes `move` as the last told of in the match, and whether it had been told already.
  bool note(std::string_view playerId, std::string_view roomId, Move move);

  /// The text that the save file keeps, and back. An entry that is damaged is left out, with the reason in
  /// `dropped`; a text that holds no list gives none.
  std::string text() const;
  static ToldMoves read(std::string_view text, std::vector<std::string>& dropped);

 private:
  struct Entry {
    std::string playerId;
    std::string roomId;
    Move move;
    base::UnknownFields unknown;
  };

  std::vector<Entry> entries_;
};

}  // namespace quillori
