/*
 * Reads players from the database and shapes them into the JSON records that the account calls
 * answer with. Most callers get a Profile first, which proves that the player exists, and then
 * build the records from it or from its id.
 */
#include "server/accounts/Players.hpp"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "rules/DisplayName.hpp"

namespace quillori::server {
namespace {

std::string isoTextOf(std::chrono::sys_time<std::chrono::milliseconds> time) {
  // Rounds down, not towards zero, so the rest is 0 to 999 even before 1970: 1500 ms gives
  // 00:00:01.500, and -1 ms gives 23:59:59.999 of the day before.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z",
                     fmt::gmtime(std::time_t{seconds.time_since_epoch().count()}), (time - seconds).count());
}

}  // namespace

Profile profileOf(Database& db, const std::string& player) {
  auto row = db.query("SELECT display_name, social_id, created FROM players WHERE id = ?", {player});
  if (!row.next()) throw Failure(kAccountNotFound, "there is no such player");
  return {player, row.text(0), row.text(1),
          decltype(Profile::created)(std::chrono::milliseconds(row.number(2)))};
}

Profile namedPlayer(Call& call) {
  return profileOf(call.db, call.params["PlayFabId"].text());
}

void refuseUnshowableName(std::string_view name) {
  const rules::NameFault fault = rules::faultOfName(name);
  if (fault != rules::NameFault::None) {
    // The description completes the sentence, so it has to read on from "this name".
    throw Failure(kInvalidDisplayName, fmt::format("this name {}", rules::describe(fault)));
  }
}

Json userInfoOf(const Profile& profile) {
  Json info = {
      {"PlayFabId", profile.id},
      {"TitleInfo", {{"DisplayName", profile.displayName}, {"Created", isoTextOf(profile.created)}}}};
  // The key is left out altogether for a player without a linked identity, rather than sent empty.
  if (!profile.socialId.empty()) info["FacebookInfo"]["FacebookId"] = profile.socialId;
  return info;
}

Json statisticOf(Database& db, const std::string& player) {
  auto row = db.query(
      "SELECT total_games, total_wins, best_score, highest_word, highest_word_score, longest_word, "
      "longest_word_score FROM players WHERE id = ?",
      {player});
  // Expects a player that exists, such as one whose id profileOf has returned: a missing row is
  // not reported here.
  row.next();
  return {{"totalGame", row.number(0)},
          {"totalWin", row.number(1)},
          {"bestGame", row.number(2)},
          {"wordHigest", {{"word", row.text(3)}, {"score", row.number(4)}}},
          {"wordLongest", {{"word", row.text(5)}, {"score", row.number(6)}}}};
}

Json invitedFriendsOf(Database& db, const std::string& player) {
  constexpr std::int64_t kMostListed = 100;
  Json ids = Json::array();
  // In rows of this reward, `room` holds the invited friend's id.
  auto row = db.query(
      "SELECT room FROM claimed_rewards WHERE player = ? AND reward = 'invited friend' ORDER BY room LIMIT ?",
      {player, kMostListed});
  while (row.next())
    ids.push_back(row.text(0));
  return ids;
}

JsonText keptCountersOf(Database& db, const std::string& player) {
  // The NULL test makes a player who has stored no counters yield no row, and so the empty
  // JsonText below.
  const auto kept = db.text(
      "SELECT achievement_counters FROM players WHERE id = ? AND achievement_counters IS NOT NULL", {player});
  // Stored as putAchievementCounts wrote it out, so it is JSON.
  return kept ? JsonText::verbatim(*kept) : JsonText();
}

}  // namespace quillori::server
