#include "server/matches/Results.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/Utf8.hpp"
#include "rules/Coins.hpp"
#include "rules/Dictionary.hpp"
#include "rules/Level.hpp"
#include "rules/Power.hpp"
#include "rules/RoomJson.hpp"
#include "server/KeptAnswers.hpp"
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

/// Counts the match in the player's statistics and pays them `amount`. Does nothing when the player has been
/// rewarded for this room before.
void settle(Database& db, const Room& room, const std::string& player, int amount) {
  const int score = room.player(player).score;
  const bool isBest = score > db.number("SELECT best_score FROM players WHERE id = ?", {player});
  if (!db.change("INSERT OR IGNORE INTO match_rewards (player, room, coins, best_score) VALUES (?, ?, ?, ?)",
                 {player, room.id, amount, isBest ? score : kNoBestScore})) {
    return;
  }
  if (amount > 0) pay(db, player, amount);
  db.change(
      "UPDATE players SET total_games = total_games + 1, total_wins = total_wins + ?, "
      "best_score = max(best_score, ?) WHERE id = ?",
      {rules::outcomeFor(room, player) == rules::Outcome::Won ? 1 : 0, score, player});
}

void reward(Database& db, const Room& room, const std::string& player, Prizes prizes) {
  const rules::Outcome outcome = rules::outcomeFor(room, player);
  const int prize = outcome == rules::Outcome::Won     ? prizes.win
                    : outcome == rules::Outcome::Drawn ? prizes.draw
                                                       : prizes.loss;
  settle(db, room, player, holdingsOf(db, player).doubler ? prize * coins::kDoublerFactor : prize);
}

/// The most that a word of these letters can be worth: each card at its letter's points or at a charged
/// card's, whichever is more (a wild card, lettered as any, is worth less than a charged one). Nothing when a
/// letter is no card of the language.
std::optional<int> highestValueOf(rules::Language language, std::string_view word) {
  const auto letters = base::splitUtf8Letters(word);
  int pointSum = 0;
  for (const std::string& letter : letters) {
    const auto points = rules::pointsOf(language, letter);
    if (!points || letter == rules::kWildLetter) return std::nullopt;
    pointSum += std::max(*points, rules::kChargedPoints);
  }
  return rules::wordValue(pointSum, static_cast<int>(letters.size()));
}

/// Of a match against the computer the server hears only what the game tells it. It keeps a word that is in
/// the dictionary and worth no more than its letters can score; any other is forged and counts for nothing.
/// The call is answered all the same, since the game waits for it before it goes on with the match.
void keepComputerMatchWord(Call& call, rules::Language language, const std::string& word, int value) {
  try {
    if (!call.state.dictionary(language).contains(word)) return;
  } catch (const rules::DictionaryError&) {
    return;
  }
  const auto highest = highestValueOf(language, word);
  if (highest && value <= *highest) recordWord(call, word, value);
}

/// A match against the computer is known to the server only by what the game sends of it when it ends: its
/// player's words are taken from there.
void recordComputerMatchWords(Call& call, const Room& room) {
  for (const rules::Pile& pile : room.player(call.player).row) {
    if (rules::isWord(pile) && std::ranges::none_of(pile, &rules::Card::isBlank)) {
      keepComputerMatchWord(call, room.language, rules::wordOf(pile), rules::wordValue(pile));
    }
  }
}

/// A finished match against the computer, as the game sent it; nothing when the room is not one.
std::optional<Room> computerMatch(Call& call, const Json& sent) {
  try {
    const base::Field field(sent, "room");
    Room room = rules::readRoom(field);
    const bool isOnline =
        call.db.number("SELECT 1 FROM rooms WHERE id = ?", {field["id"].text(kMaxIdBytes)}).has_value();
    if (!room.hasPlayer(call.player) || !rules::levelOf(room.opponentOf(call.player).playerId) || isOnline) {
      return std::nullopt;
    }
    return room;
  } catch (const base::JsonError&) {
    return std::nullopt;
  }
}

/// The caller's entry with their reward. That is not written into the room, where the opponent would read the
/// balance.
JsonText reportTo(Call& call, const Room& room) {
  rules::PlayerEntry entry = room.player(call.player);
  auto row = call.db.query("SELECT coins, best_score FROM match_rewards WHERE player = ? AND room = ?",
                           {call.player, room.id});
  const bool isRewarded = row.next();
  entry.hasSeenEnd = true;
  entry.coinsWon = isRewarded ? row.number(0) : 0;
  entry.newBestScore = isRewarded ? row.number(1) : kNoBestScore;
  const Holdings holdings = holdingsOf(call.db, call.player);
  entry.balance = holdings.coins;
  Json player = toJson(entry);
  player[kFiguresOrder] = holdings.order;
  return Json{{"isSucces", 1}, {"player", player}};
}

JsonText markEndSeen(Call& call) {
  auto room = findRoom(call, call.params["roomid"].text());
  if (!room || !room->completed) return Json{{"isSucces", 0}};
  room->player(call.player).hasSeenEnd = true;
  saveRoom(call, *room);
  return reportTo(call, *room);
}

JsonText settleComputerMatch(Call& call) {
  const auto room = computerMatch(call, sentRoom(call));
  if (!room || room->isOpen()) return Json{{"isSucces", 0}};
  forgetPowersOfRoom(call, room->id, call.player);
  recordComputerMatchWords(call, *room);
  if (room->completed) {
    const auto level = rules::levelOf(room->opponentOf(call.player).playerId);
    reward(call.db, *room, call.player,
           {coins::forBeating(*level), coins::kComputerDrawOrLoss, coins::kComputerDrawOrLoss});
  } else if (room->resigned) {
    // A resignation, the computer's or the player's, counts in the statistics and pays nothing.
    settle(call.db, *room, call.player, 0);
  }
  return reportTo(call, *room);
}

/// A turn against the computer that submits a word names it here, with its value: the finished room no longer
/// holds the words that were scored.
void recordComputerMatchWord(Call& call) {
  constexpr std::size_t kLongestWord = 200;
  const auto word = call.params["word"].optionalText();
  const auto language = rules::languageOf(call.params["lang"].textOr());
  if (!word || !language || word->empty() || word->size() > kLongestWord) return;
  keepComputerMatchWord(call, *language, *word, call.params["point"].integer({.min = 0}));
}

/// The game sends this as a match against the computer starts and with nearly every turn of it, to see that
/// it is still connected. It is also all that the server hears of that turn, so a boost bought for that
/// match, which a turn names by `roomid` (an older game names none), ends here; one bought for another match,
/// or where the server did not know, stays.
JsonText writeSinglePlayerLeaderboard(Call& call) {
  const std::string sent = call.params["roomid"].textOr();
  const std::string match = isOwnComputerMatch(sent, call.player) ? sent : std::string(kAgainstTheComputer);
  notePlaying(call, match);
  spendBoostsAgainstTheComputer(call, match);
  recordComputerMatchWord(call);
  return Json{{"isSuccess", true}};
}

}  // namespace

void recordWord(Call& call, const rules::Pile& word) {
  recordWord(call, rules::wordOf(word), rules::wordValue(word));
}

void recordWord(Call& call, const std::string& text, int value) {
  const Database::Values values = {text, value, call.player};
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
    reward(db, room, player.playerId, {coins::kOnlineWin, coins::kOnlineDraw, coins::kOnlineLoss});
  }
}

void countResignedMatch(Database& db, const Room& room) {
  if (!room.resigned) return;
  for (const rules::PlayerEntry& player : room.players)
    settle(db, room, player.playerId, 0);
}

void countResignedComputerMatch(Call& call, const Json& sent) {
  auto room = computerMatch(call, sent);
  if (!room) return;
  room->playerToMove = room->opponentOf(call.player).playerId;
  room->resigned = true;
  settle(call.db, *room, call.player, 0);
  forgetPowersOfRoom(call, room->id, call.player);
}

void addResults(Routes& routes) {
  routes.actions["updateIsFinishAnim"] = markEndSeen;
  routes.actions["updateIsFinishAnimBot"] = settleComputerMatch;
  routes.actions["writeSinglePlayerLeaderboard"] = writeSinglePlayerLeaderboard;
}

}  // namespace quillori::server
