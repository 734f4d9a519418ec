#include <algorithm>
#include <cctype>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "server/Routes.hpp"
#include "server/accounts/Players.hpp"

namespace quillori::server {
namespace {

constexpr std::string_view kAchievementPrefix = "ACHV_";
constexpr std::size_t kMaxAchievementKey = kAchievementPrefix.size() + 40;
constexpr std::int64_t kMaxAchievements = 100;
constexpr std::size_t kMaxCounterBytes = 8192;
constexpr int kPageSize = 100;

JsonText recordOf(Database& db, const Profile& player) {
  return Json{{"playerInfo", userInfoOf(player)}, {"statistic", statisticOf(db, player.id)}};
}

JsonText getStatistic(Call& call) {
  return recordOf(call.db, profileOf(call.db, call.player));
}

JsonText getOpponentStatistic(Call& call) {
  return recordOf(call.db, namedPlayer(call));
}

/// Ranks everyone by a column of `players`; of two equals the older account comes first.
JsonText leaderboard(std::string_view column, Call& call) {
  const auto entryOf = [](const Database::Rows& row, std::int64_t position) {
    return Json{{"PlayFabId", row.text(0)},
                {"DisplayName", row.text(1)},
                {"StatValue", row.number(2)},
                {"Position", position}};
  };
  std::int64_t position = call.params["searchStartPos"].integerOr(0, {.min = 0});
  const int count = call.params["SearchMaxResultsCount"].integerOr(kPageSize, {1, kPageSize});
  auto rows = call.db.query(
      fmt::format("SELECT id, display_name, {0} FROM players ORDER BY {0} DESC, rowid LIMIT ? OFFSET ?",
                  column),
      {count, position});
  Json page = Json::array();
  while (rows.next()) {
    page.push_back({{"playerData", entryOf(rows, position++)}});
  }

  auto me = call.db.query(
      fmt::format("SELECT id, display_name, {0}, (SELECT count(*) FROM players WHERE {0} > me.{0} "
                  "OR ({0} = me.{0} AND rowid < me.rowid)) FROM players AS me WHERE id = ?",
                  column),
      {call.player});
  me.next();
  return Json{{"leaderboard", page}, {"me", entryOf(me, me.number(3))}};
}

/// A new account's statistics are its columns' defaults, so there is nothing left to set up.
JsonText updateUserStatistics(Call&) {
  return Json::object();
}

JsonText getUserStatistics(Call& call) {
  auto rows = call.db.query("SELECT key, value FROM achievements WHERE player = ?", {call.player});
  Json statistics = Json::object();
  while (rows.next()) {
    statistics[rows.text(0)] = rows.number(1);
  }
  return Json{{"UserStatistics", statistics}};
}

std::string readAchievementKey(const rules::Field& field) {
  auto key = field.text(kMaxAchievementKey);
  const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  if (!key.starts_with(kAchievementPrefix) || !std::ranges::all_of(key, isAllowed)) {
    field.fail("is not an achievement's key");
  }
  return key;
}

JsonText updateUserStatisticsAchievement(Call& call) {
  const auto keys = call.params["keys"].list();
  const auto values = call.params["values"].list(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    call.db.change("INSERT OR REPLACE INTO achievements (player, key, value) VALUES (?, ?, ?)",
                   {call.player, readAchievementKey(keys[i]), values[i].integer({.min = 0})});
  }
  if (call.db.number("SELECT count(*) FROM achievements WHERE player = ?", {call.player}) >
      kMaxAchievements) {
    call.params["keys"].fail("holds more achievements than there are");
  }
  return Json::object();
}

JsonText putAchiementsCounter(Call& call) {
  const rules::Field counters = call.params["achievement"];
  const auto text = rules::toText(counters.json());
  if (!counters.json().is_object() || text.size() > kMaxCounterBytes) counters.fail("must be a small object");
  call.db.change("UPDATE players SET achievement_counters = ? WHERE id = ?", {text, call.player});
  return Json(true);
}

}  // namespace

void addProgress(Routes& routes) {
  routes.calls["/api/updateUserStatistics"] = {updateUserStatistics, "UpdateUserStatistics"};
  routes.calls["/api/getUserStatistics"] = {getUserStatistics, "GetUserStatistics"};
  routes.calls["/api/updateUserStatisticsAchievement"] = {updateUserStatisticsAchievement,
                                                          "UpdateUserStatistics"};
  routes.actions["putAchiementsCounter"] = putAchiementsCounter;
  routes.actions["getStatistic"] = getStatistic;
  routes.actions["getOpponentStatistic"] = getOpponentStatistic;
  routes.actions["getLeaderboard1"] = std::bind_front(leaderboard, "best_score");
  routes.actions["getLeaderboard3"] = std::bind_front(leaderboard, "total_wins");
}

}  // namespace quillori::server
