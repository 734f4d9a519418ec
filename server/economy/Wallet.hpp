#pragma once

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
  bool premium = false;
  bool adFree = false;
  bool backgrounds = false;
  bool hundredGames = false;
  bool doubler = false;

  int gameLimit() const { return hundredGames ? kGameLimit : kFreeGameLimit; }
};

Holdings holdingsOf(Database& db, const std::string& player);
Json toJson(const Holdings& holdings);

void pay(Database& db, const std::string& player, int coins);
/// Takes the price from the caller, unless they have too few coins.
bool charge(Call& call, int price);

/// Something that is paid for before the turn in which it is played. A player holds at most one of each,
/// which belongs to the match that it was last bought in, and only that match spends it.
struct Boost {
  std::string_view name;
};
inline constexpr Boost kChargeBoost{"charge"};
inline constexpr Boost kSwapBoost{"swap"};

/// The match that the server knows only by the calls made for it: the one that a player plays on their
/// device.
inline constexpr std::string_view kAgainstTheComputer = "against the computer";

/// Notes that the caller's ticket is playing this match (an online match's id, or kAgainstTheComputer), for
/// the boosts that it buys next.
void notePlaying(Call& call, std::string_view match);

bool holdsBoost(Call& call, Boost boost);
/// Gives the caller the boost, or moves the one they hold, to the match that they are playing.
void grantBoost(Call& call, Boost boost);
bool holdsBoost(Call& call, Boost boost, std::string_view match);
/// Spends the caller's boost if it belongs to this match.
void spendBoost(Call& call, Boost boost, std::string_view match);

}  // namespace quillori::server
