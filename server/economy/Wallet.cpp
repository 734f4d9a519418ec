#include "server/economy/Wallet.hpp"

#include <nlohmann/json.hpp>

#include "server/Secrets.hpp"

namespace quillori::server {

Holdings holdingsOf(Database& db, const std::string& player) {
  auto row = db.query(
      "SELECT coins, figures_order, premium, ad_free, backgrounds, hundred_games, doubler FROM players "
      "WHERE id = ?",
      {player});
  row.next();
  const auto owns = [&](int column) { return row.number(column) != 0; };
  return {row.number(0), row.number(1), owns(2), owns(3), owns(4), owns(5), owns(6)};
}

Json toJson(const Holdings& holdings) {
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
  return call.db.change("UPDATE players SET coins = coins - ?1 WHERE id = ?2 AND coins >= ?1",
                        {price, call.player});
}

void notePlaying(Call& call, std::string_view match) {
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

bool keepBoost(Call& call, Boost boost, std::string_view match) {
  if (call.db.number("SELECT 1 FROM boosts WHERE player = ? AND boost = ? AND room = ?",
                     {call.player, boost.name, match})) {
    return true;
  }
  // A match against the computer lives on a device, which does not say when it ends: its boost waits there.
  return call.db.change(
      "UPDATE boosts SET room = ?3 WHERE (player, boost, room) = (SELECT player, boost, room FROM boosts "
      "WHERE player = ?1 AND boost = ?2 AND room != ?4 AND NOT EXISTS (SELECT 1 FROM rooms "
      "WHERE rooms.id = boosts.room AND stage IN ('open', 'unannounced')) ORDER BY bought LIMIT 1)",
      {call.player, boost.name, match, kAgainstTheComputer});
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

void spendBoostsAgainstTheComputer(Call& call) {
  call.db.change("DELETE FROM boosts WHERE player = ? AND room = ?", {call.player, kAgainstTheComputer});
}

}  // namespace quillori::server
