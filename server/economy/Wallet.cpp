#include "server/economy/Wallet.hpp"

#include <nlohmann/json.hpp>

#include "server/Secrets.hpp"

namespace quillori::server {

Holdings holdingsOf(Database& db, const std::string& player) {
  auto row = db.query(
      "SELECT coins, premium, ad_free, backgrounds, hundred_games, doubler FROM players WHERE id = ?",
      {player});
  row.next();
  const auto owns = [&](int column) { return row.number(column) != 0; };
  return {row.number(0), owns(1), owns(2), owns(3), owns(4), owns(5)};
}

Json toJson(const Holdings& holdings) {
  return {{"coin", holdings.coins},
          {"MaxRoomLimit", holdings.gameLimit()},
          {"isPremium", int{holdings.premium}},
          {"isAdFree", int{holdings.adFree}},
          {"isBackgroundUnlock", int{holdings.backgrounds}},
          {"isHundredRooms", int{holdings.hundredGames}},
          {"isDoubler", int{holdings.doubler}}};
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

bool holdsBoost(Call& call, Boost boost) {
  return call.db.number("SELECT 1 FROM boosts WHERE player = ? AND boost = ?", {call.player, boost.name})
      .has_value();
}

void grantBoost(Call& call, Boost boost) {
  // When it is not known where the ticket plays, as after a restart, either kind of match may spend it.
  const auto match = call.state.whereabouts.of(digestOf(call.request.authorization));
  call.db.change(
      "INSERT INTO boosts (player, boost, room) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (player, boost) DO UPDATE SET room = ?3 WHERE room != ?3",
      {call.player, boost.name, match});
}

bool holdsBoost(Call& call, Boost boost, std::string_view match) {
  return call.db
      .number("SELECT 1 FROM boosts WHERE player = ? AND boost = ? AND room IN (?, '')",
              {call.player, boost.name, match})
      .has_value();
}

void spendBoost(Call& call, Boost boost, std::string_view match) {
  call.db.change("DELETE FROM boosts WHERE player = ? AND boost = ? AND room IN (?, '')",
                 {call.player, boost.name, match});
}

}  // namespace quillori::server
