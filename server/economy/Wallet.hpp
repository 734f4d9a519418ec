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

/// Something that is paid for before the turn in which it is played. A player holds at most one of each.
struct Boost {
  std::string_view name;
};
inline constexpr Boost kChargeBoost{"charge"};
inline constexpr Boost kSwapBoost{"swap"};

void grantBoost(Call& call, Boost boost);
bool holdsBoost(Call& call, Boost boost);
void spendBoost(Call& call, Boost boost);

}  // namespace quillori::server
