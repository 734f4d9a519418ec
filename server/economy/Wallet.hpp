#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/Call.hpp"

namespace quillori::server {

/// The open games that anyone may have, and that the hundred-games item allows.
inline constexpr int kFreeGameLimit = 10;
inline constexpr int kGameLimit = 100;

/// What a player owns.
struct Holdings {
  std::int64_t coins = 0;
  /// Grows with every change of the coins or of what is owned, and never goes back, not even across a start
  /// on an earlier copy of the database. Every answer that carries the coins or the holdings carries it
  /// beside them (kFiguresOrder), so that a device takes none older than it has taken.
  std::int64_t order = 0;
  bool premium = false;
  bool adFree = false;
  bool backgrounds = false;
  bool hundredGames = false;
  bool doubler = false;

  int gameLimit() const { return hundredGames ? kGameLimit : kFreeGameLimit; }
};

inline constexpr const char* kFiguresOrder = "figuresOrder";

Holdings holdingsOf(Database& db, const std::string& player);
/// As the services start: their run begins the order of figures beyond every place that an earlier run
/// answered, also one that the database, put back from an earlier copy, no longer remembers.
void beginFiguresRun(Database& db, std::chrono::system_clock::time_point now);
Json toJson(const Holdings& holdings);
/// The balance as `coin`, with its order.
Json balanceOf(Database& db, const std::string& player);

void pay(Database& db, const std::string& player, int coins);
/// Takes the price from the caller, unless they have too few coins.
bool charge(Call& call, int price);

/// Something that is paid for before the turn in which it is played. It belongs to the match that it was
/// bought in, and only that match spends it: a player holds at most one of each for a match, and one bought
/// in a match that ended before it was played is handed on to the next that buys one.
struct Boost {
  std::string_view name;
};
inline constexpr Boost kChargeBoost{"charge"};
inline constexpr Boost kSwapBoost{"swap"};

/// The match against the computer of an older game, which names none: the one that a player plays on their
/// device. Its boosts wait for the next such match.
inline constexpr std::string_view kAgainstTheComputer = "against the computer";

/// A match against the computer that no ticket has been seen playing for this long has been given up, as by a
/// close of the game, so that its unplayed boosts are handed on.
inline constexpr std::chrono::minutes kComputerMatchIdleTime{15};

/// Whether `id` names one of the player's own matches against the computer, which the game names by the
/// player's id: `KPW-VX-<player>-<start>-BOT`.
bool isOwnComputerMatch(std::string_view id, std::string_view player);

/// Notes that the caller's ticket is playing this match (an online match's id, a match against the
/// computer's, or kAgainstTheComputer), for the boosts that it buys next without naming a match.
void notePlaying(Call& call, std::string_view match);
/// The match that the caller's ticket was last seen playing; empty when it is not known, as after a restart.
std::string playingNow(Call& call);

/// Whether the caller has one for this match, or one of unknown match, which any match may spend.
bool holdsBoost(Call& call, Boost boost, std::string_view match);
/// Whether the caller had one for this match already, or now has one that waited unplayed since its match
/// ended; nothing is taken for either.
bool keepBoost(Call& call, Boost boost, std::string_view match);
/// Gives the caller one for this match, which they have paid for.
void grantBoost(Call& call, Boost boost, std::string_view match);
/// Spends the caller's boost for this match, or else one of unknown match.
void spendBoost(Call& call, Boost boost, std::string_view match);
/// Spends both of the caller's boosts for this match against the computer, which the device has played.
void spendBoostsAgainstTheComputer(Call& call, std::string_view match);

}  // namespace quillori::server
