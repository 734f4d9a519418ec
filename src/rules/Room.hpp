#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Date.hpp"
#include "base/Json.hpp"
#include "rules/Card.hpp"
#include "rules/Language.hpp"
#include "rules/Power.hpp"

// Members are named for what they hold. The wire's keys are spelled only where a room is read and written
// (rules/RoomJson.hpp), which also converts card indexes and columns: they count from 0 here and from 1 on
// the wire.
namespace quillori::rules {

enum class GameMode { Normal, Fast };

/// "N" or "F".
std::string_view codeOf(GameMode mode);
std::optional<GameMode> gameModeOf(std::string_view code);

/// A word that was played, with its value. Until there is one, the word is empty and the value -1.
struct WordRecord {
  std::string word;
  int value = -1;
  std::optional<base::Date> time;
  base::UnknownFields unknown;

  bool operator==(const WordRecord&) const = default;
};

/// What a turn did. The values are the wire's.
enum class Action { None = -1, Pass, Save, Submit, Swap, Finish, SuperSwap };

struct LastAction {
  Action kind = Action::None;
  /// The word saved or submitted.
  std::string word;
  /// That word's value, or the number of cards swapped.
  int amount = 0;
  base::UnknownFields unknown;

  bool operator==(const LastAction&) const = default;
};

/// Set by a player who swaps, and kept for one turn so that the opponent is told.
struct SwapMark {
  std::string playerId;
  int amount = 0;
  /// `t` on the wire.
  bool isSuper = false;
  base::UnknownFields unknown;

  bool operator==(const SwapMark&) const = default;
};

/// The super-charged card and who bought the charge. Dropped at the end of the opponent's next turn.
struct ChargeMark {
  int cardIndex = 0;
  std::string playerId;
  base::UnknownFields unknown;

  bool operator==(const ChargeMark&) const = default;
};

/// All that one player learns of the other's social account.
struct SocialInfo {
  std::string socialId;
  base::UnknownFields unknown;

  bool operator==(const SocialInfo&) const = default;
};

/// What a player's powers are doing now.
struct Effects {
  /// Turn ends left until the Shield of God drops.
  int shield = 0;
  /// The indexes of wild cards got by the Call of God and not placed yet.
  std::array<std::optional<int>, 2> calledCards;

  bool operator==(const Effects&) const = default;
};

/// How often each power may still be used, by the power's number.
struct PowerUses {
  /// What a match starts with.
  static constexpr std::array<int, kPowers.size()> starting() {
    std::array<int, kPowers.size()> counts{};
    for (const Power power : kPowers) {
      counts[numberOf(power)] = factsOf(power).startingUses;
    }
    return counts;
  }

  std::array<int, kPowers.size()> counts = starting();

  constexpr int& operator[](Power power) { return counts[numberOf(power)]; }
  constexpr int operator[](Power power) const { return counts[numberOf(power)]; }
  bool operator==(const PowerUses&) const = default;
};

/// What there is to announce. A mark counts while it is above 0, and every turn lowers it by 1.
struct AnimationMarks {
  /// A word was stolen. Set for both players.
  int steal = 0;
  int bigWord = 0;
  /// The wire's third place, which announces nothing.
  int spare = 0;
  /// The player finished without a loose letter, which doubled the score.
  int quillori = 0;

  bool operator==(const AnimationMarks&) const = default;
};

/// One of a room's two players.
struct PlayerEntry {
  std::string playerId;
  std::string displayName;
  std::optional<SocialInfo> social;
  int score = 0;
  int turnsTaken = 0;
  /// The player was invited to the match and has not accepted yet.
  bool isInvited = false;
  base::Date lastMove;
  std::optional<int> hoursSinceMove;
  /// The last move or poke: its date in a match, the time since then in the lobby's lists and in pushes.
  std::variant<std::monostate, base::Date, std::chrono::hours> lastPoke;
  Effects effects;
  PowerUses powerUses;
  AnimationMarks announcements;
  Row row;
  bool hasFinished = false;
  /// The player has seen the end of the match.
  bool hasSeenEnd = false;
  /// Four counts that the game neither reads nor changes; a new room has them all 0.
  std::array<int, 4> reservedCounts{};
  /// The chosen background, counted from 0.
  int background = 0;
  int unreadChats = 0;
  /// Passes in a row; a new room has no count yet.
  std::optional<int> passesInRow;
  /// The rewards, present once the end of the match has been reported. A best score of -1 means no new one.
  std::optional<int> coinsWon;
  std::optional<int> newBestScore;
  std::optional<int> balance;
  base::UnknownFields unknown;

  bool isShielded() const { return effects.shield > 0; }
  bool operator==(const PlayerEntry&) const = default;
};

/// One match: the deck, both sides of the board, the scores and what the last turn left to announce.
struct Room {
  std::string id;
  GameMode gameMode = GameMode::Normal;
  Language language = Language::English;
  std::string playerToMove;
  /// The id of the player who created the match.
  std::string creatorId;
  base::Date started;
  base::Date lastMove;
  bool completed = false;
  bool resigned = false;
  bool rejected = false;
  std::array<PlayerEntry, 2> players;
  /// Every card of the match in dealing order, followed by the called wild cards.
  std::vector<Card> cards;
  /// The server's count of closed cards. The game itself asks closedCards().
  std::optional<int> closedCount;
  WordRecord lastWord;
  WordRecord longestWord;
  WordRecord stolenWord;
  WordRecord savedWord;
  std::optional<WordRecord> submittedWord;
  LastAction lastAction;
  std::optional<SwapMark> swapMark;
  std::optional<ChargeMark> chargeMark;
  base::UnknownFields unknown;

  /// Whether turns are still played.
  bool isOpen() const { return !completed && !resigned && !rejected; }
  int closedCards() const;

  bool hasPlayer(std::string_view playerId) const;
  /// An id that is not the first player's is taken for the second's: ask hasPlayer about ids from outside.
  PlayerEntry& player(std::string_view playerId) { return players[seatOf(playerId)]; }
  const PlayerEntry& player(std::string_view playerId) const { return players[seatOf(playerId)]; }
  PlayerEntry& opponentOf(std::string_view playerId) { return players[1 - seatOf(playerId)]; }
  const PlayerEntry& opponentOf(std::string_view playerId) const { return players[1 - seatOf(playerId)]; }
  int seatOf(std::string_view playerId) const { return players[0].playerId == playerId ? 0 : 1; }

  bool operator==(const Room&) const = default;
};

/// The wild card that a Call of God would add to the room now.
Card nextCalledCard(const Room& room);

enum class Outcome { Won, Drawn, Lost };

/// How a finished match ended for one of its players. The scores decide, except that a resigned match is lost
/// by the one who resigned (the one not to move) whatever the scores, and a declined one is won by nobody.
Outcome outcomeFor(const Room& room, std::string_view playerId);

}  // namespace quillori::rules
