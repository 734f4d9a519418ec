#include "server/matches/Results.hpp"

#include <nlohmann/json.hpp>

#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"
#include "server/Routes.hpp"
#include "server/economy/Wallet.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

namespace coins = rules::coins;
using rules::Room;

constexpr int kNoBestScore = -1;

struct Prizes {
  int win, draw, loss;
};

/// Does nothing when the player has been rewarded for this room before.
void reward(Database& db, const Room& room, const std::string& player, Prizes prizes) {
  const int score = room.player(player).score;
  const int lead = score - room.opponentOf(player).score;
  const int prize = lead > 0 ? prizes.win : lead == 0 ? prizes.draw : prizes.loss;
  const int amount = holdingsOf(db, player).doubler ? prize * coins::kDoublerFactor : prize;
  const bool isBest = score > db.number("SELECT best_score FROM players WHERE id = ?", {player});
  if (!db.change("INSERT OR IGNORE INTO match_rewards (player, room, coins, best_score) VALUES (?, ?, ?, ?)",
                 {player, room.id, amount, isBest ? score : kNoBestScore})) {
    return;
  }
  pay(db, player, amount);
  db.change(
      "UPDATE players SET total_games = total_games + 1, total_wins = total_wins + ?, "
      "best_score = max(best_score, ?) WHERE id = ?",
      {lead > 0 ? 1 : 0, score, player});
}

/// The caller's entry with their reward. That is not written into the room, where the opponent would read the
/// balance.
JsonText reportTo(Call& call, const Room& room) {
  rules::PlayerEntry entry = room.player(call.player);
  auto row = call.db.query("SELECT coins, best_score FROM match_rewards WHERE player = ? AND room = ?",
                           {call.player, room.id});
  const bool isRewarded = row.next();
  entry.isFinishAnim = true;
  entry.getCoins = isRewarded ? row.number(0) : 0;
  entry.getHighestScore = isRewarded ? row.number(1) : kNoBestScore;
  entry.balance = holdingsOf(call.db, call.player).coins;
  return Json{{"isSucces", 1}, {"player", toJson(entry)}};
}

JsonText updateIsFinishAnim(Call& call) {
  auto room = findRoom(call, call.params["roomid"].text());
  if (!room || !room->completed) return Json{{"isSucces", 0}};
  room->player(call.player).isFinishAnim = true;
  saveRoom(call, *room);
  return reportTo(call, *room);
}

JsonText updateIsFinishAnimBot(Call& call) {
  const Json sent = sentRoom(call);
  const rules::Field field(sent, "room");
  const Room room = rules::readRoom(field);
  const auto level = rules::levelOf(room.opponentOf(call.player).PlayFabId);
  const bool isOnline =
      call.db.number("SELECT 1 FROM rooms WHERE id = ?", {field["id"].text(kMaxIdBytes)}).has_value();
  if (!room.hasPlayer(call.player) || !level || isOnline || room.isOpen()) return Json{{"isSucces", 0}};
  if (room.completed) {
    reward(call.db, room, call.player,
           {coins::forBeating(*level), coins::kComputerDrawOrLoss, coins::kComputerDrawOrLoss});
  }
  return reportTo(call, room);
}

/// The game sends this with nearly every turn against the computer, to see that it is still connected. It is
/// also all that the server hears of that turn, so a boost bought for it ends here.
JsonText writeSinglePlayerLeaderboard(Call& call) {
  spendBoost(call, kChargeBoost);
  spendBoost(call, kSwapBoost);
  return Json{{"isSuccess", true}};
}

}  // namespace

void recordWord(Call& call, const rules::Pile& word) {
  const auto text = rules::wordOf(word);
  const Database::Values values = {text, rules::wordValue(word), call.player};
  call.db.change(
      "UPDATE players SET highest_word = ?1, highest_word_score = ?2 WHERE id = ?3 AND ?2 > "
      "highest_word_score",
      values);
  call.db.change(
      "UPDATE players SET longest_word = ?1, longest_word_score = ?2 "
      "WHERE id = ?3 AND (length(?1), ?2) > (length(longest_word), longest_word_score)",
      values);
}

void rewardBothPlayers(Database& db, const Room& room) {
  for (const rules::PlayerEntry& player : room.players) {
    reward(db, room, player.PlayFabId, {coins::kOnlineWin, coins::kOnlineDraw, coins::kOnlineLoss});
  }
}

void addResults(Routes& routes) {
  routes.actions["updateIsFinishAnim"] = updateIsFinishAnim;
  routes.actions["updateIsFinishAnimBot"] = updateIsFinishAnimBot;
  routes.actions["writeSinglePlayerLeaderboard"] = writeSinglePlayerLeaderboard;
}

}  // namespace quillori::server
