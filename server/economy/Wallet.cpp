/*
 * Keeps what a player owns in the database: coins and lasting items in `players`, and boosts as
 * rows of `boosts`, each tied to a match by its `room`. Balances are changed by single SQL
 * statements, and the row counts that these return tell the caller whether anything happened. The
 * boost functions decide by match: one already held or left over is found by keepBoost, a paid one
 * is added by grantBoost, and spending deletes the row. Which match is over is judged from the
 * database and from the whereabouts kept in memory.
 */
#include "server/economy/Wallet.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/Secrets.hpp"

namespace quillori::server {

// The order is the greater of the player's own and the run's base, so a player whose figures have
// not changed since the start still answers with at least the base.
Holdings holdingsOf(Database& db, const std::string& player) {
  auto row = db.query(
      "SELECT coins, max(figures_order, (SELECT base FROM figures_run)), premium, ad_free, backgrounds, "
      "hundred_games, doubler FROM players WHERE id = ?",
      {player});
  row.next();
  const auto owns = [&](int column) { return row.number(column) != 0; };
  return {row.number(0), row.number(1), owns(2), owns(3), owns(4), owns(5), owns(6)};
}

void beginFiguresRun(Database& db, std::chrono::system_clock::time_point now) {
  // Taking the greater of clock and base + 1 makes the base grow even when the clock is behind:
  // with a base of 500, a start at 300 gives 501, and one at 900 gives 900.
  const auto start = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  db.change("UPDATE figures_run SET base = max(?, base + 1)", {std::int64_t{start}});
}

Json toJson(const Holdings& holdings) {
  // The flags go out as the numbers 0 and 1, not as JSON booleans.
  return {{"coin", holdings.coins},
          {kFiguresOrder, holdings.order},
          {"MaxRoomLimit", holdings.gameLimit()},
          {"isPremium", int{holdings.premium}},
          {"isAdFree", int{holdings.adFree}},
          {"isBackgroundUnlock", int{holdings.backgrounds}},
          {"isHundredRooms", int{holdings.hundredGames}},
          {"isDoubler", int{holdings.doubler}}};
}

Json balanceOf(Database& db, const std::string& player) {
  const Holdings holdings = holdingsOf(db, player);
  return {{"coin", holdings.coins}, {kFiguresOrder, holdings.order}};
}

void pay(Database& db, const std::string& player, int coins) {
  db.change("UPDATE players SET coins = coins + ? WHERE id = ?", {coins, player});
}

bool charge(Call& call, int price) {
  // Test and subtraction are one statement, so the balance cannot fall below zero here: a price of
  // 100 leaves 0 of 100 coins, but with 99 no row changes and the result is false.
  return call.db.change("UPDATE players SET coins = coins - ?1 WHERE id = ?2 AND coins >= ?1",
                        {price, call.player});
}

void notePlaying(Call& call, std::string_view match) {
  // Callers without a ticket would all share one digest, and so each other's match.
  if (call.request.authorization.empty()) return;
  call.state.whereabouts.note(digestOf(call.request.authorization), std::string(match), call.now);
}

std::string playingNow(Call& call) {
  return call.state.whereabouts.of(digestOf(call.request.authorization));
}

bool holdsBoost(Call& call, Boost boost, std::string_view match) {
  return call.db
      .number("SELECT 1 FROM boosts WHERE player = ? AND boost = ? AND room IN (?, '')",
              {call.player, boost.name, match})
      .has_value();
}

namespace {

/// Whether the match that a boost was bought for has ended before it was played: an online match that is
/// over, or one against the computer whose result the server has or that its device has given up. A boost
/// of no known match serves any; one of an older game's match against the computer waits for the next.
bool hasEnded(Call& call, const std::string& match) {
  if (match.empty()) return true;
  if (match == kAgainstTheComputer) return false;
  // A row in `rooms` settles it for an online match; only an id without one goes on to the checks
  // for matches against the computer.
  if (const auto stage = call.db.text("SELECT stage FROM rooms WHERE id = ?", {match}))
    return *stage != "open" && *stage != "unannounced";
  if (call.db.number("SELECT 1 FROM match_rewards WHERE player = ? AND room = ?", {call.player, match}))
    return true;
  return !call.state.whereabouts.isPlayed(match, call.now - kComputerMatchIdleTime);
}

}  // namespace

// The dash after the player's id matters: without it, player 12 would also own the matches of
// player 123.
bool isOwnComputerMatch(std::string_view id, std::string_view player) {
  return !player.empty() && id.size() <= kMaxIdBytes && id.starts_with(fmt::format("KPW-VX-{}-", player)) &&
         id.ends_with("-BOT");
}

bool keepBoost(Call& call, Boost boost, std::string_view match) {
  if (call.db.number("SELECT 1 FROM boosts WHERE player = ? AND boost = ? AND room = ?",
                     {call.player, boost.name, match})) {
    return true;
  }
  // The oldest of those whose matches ended goes first; a player holds one of each for a match at most.
  std::vector<std::string> rooms;
  // The rooms are read out in full first, since hasEnded runs queries of its own.
  auto held = call.db.query("SELECT room FROM boosts WHERE player = ? AND boost = ? ORDER BY bought",
                            {call.player, boost.name});
  while (held.next()) {
    rooms.push_back(held.text(0));
  }
  const auto ended =
      std::ranges::find_if(rooms, [&](const std::string& room) { return hasEnded(call, room); });
  // The row is moved, not replaced, so it keeps its `bought` time and its place among the oldest.
  return ended != rooms.end() &&
         call.db.change("UPDATE boosts SET room = ? WHERE player = ? AND boost = ? AND room = ?",
                        {match, call.player, boost.name, *ended});
}

void grantBoost(Call& call, Boost boost, std::string_view match) {
  call.db.change("INSERT OR IGNORE INTO boosts (player, boost, room, bought) VALUES (?, ?, ?, ?)",
                 {call.player, boost.name, match, call.timestamp()});
}

void spendBoost(Call& call, Boost boost, std::string_view match) {
  if (call.db.change("DELETE FROM boosts WHERE player = ? AND boost = ? AND room = ?",
                     {call.player, boost.name, match})) {
    return;
  }
  call.db.change("DELETE FROM boosts WHERE player = ? AND boost = ? AND room = ''",
                 {call.player, boost.name});
}

// Unlike spendBoost, this leaves boosts of unknown match alone.
void spendBoostsAgainstTheComputer(Call& call, std::string_view match) {
  call.db.change("DELETE FROM boosts WHERE player = ? AND room = ?", {call.player, match});
}

}  // namespace quillori::server
