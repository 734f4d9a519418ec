#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/Routes.hpp"
#include "server/accounts/Players.hpp"
#include "server/storage/Schema.hpp"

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

/// The SQL of `rankOf`, for each board: it sums the counts of `rank_values` and `rank_ties` that lie ahead of
/// ?2 (the value) and ?3 (the rowid), and counts the few players of ?3's own block of 256 rowids one by one.
std::string rankSql(std::string_view column) {
  std::vector<std::string> parts;
  for (const int shift : kRankValueShifts) {
    parts.push_back(shift == kRankValueShifts.back()
                        ? fmt::format("SELECT players FROM rank_values WHERE board = ?1 AND shift = {0} "
                                      "AND prefix > ?2 >> {0} AND prefix <= {1} >> {0}",
                                      shift, std::numeric_limits<std::int64_t>::max())
                        : fmt::format("SELECT players FROM rank_values WHERE board = ?1 AND shift = {0} "
                                      "AND prefix > ?2 >> {0} AND prefix <= (?2 >> {0}) | {1}",
                                      shift, (1 << kRankBlockBits) - 1));
  }
  for (const int shift : kRankTieShifts) {
    parts.push_back(
        shift == kRankTieShifts.back()
            ? fmt::format("SELECT players FROM rank_ties WHERE board = ?1 AND value = ?2 "
                          "AND shift = {0} AND prefix >= 0 AND prefix < ?3 >> {0}",
                          shift)
            : fmt::format("SELECT players FROM rank_ties WHERE board = ?1 AND value = ?2 "
                          "AND shift = {0} AND prefix >= (?3 >> {0}) & ~{1} AND prefix < ?3 >> {0}",
                          shift, (1 << kRankBlockBits) - 1));
  }
  parts.push_back(
      fmt::format("SELECT count(*) FROM players WHERE {0} = ?2 AND rowid >= (?3 >> {1}) << {1} "
                  "AND rowid < ?3",
                  column, kRankBlockBits));
  return fmt::format("SELECT total(players) FROM ({})", fmt::join(parts, " UNION ALL "));
}

/// How many players come before the one of this value and rowid: those of a higher value, and of the same
/// value those whose accounts are older.
std::int64_t rankOf(Database& db, std::string_view column, std::int64_t value, std::int64_t rowid) {
  static const std::map<std::string_view, std::string> sql = {{"best_score", rankSql("best_score")},
                                                              {"total_wins", rankSql("total_wins")}};
  return *db.number(sql.at(column), {column, value, rowid});
}

/// The block of the level below `prefix` that holds the `position`th of the players counted in it, and how
/// many come before that block. Blocks of values are taken highest first, blocks of rowids lowest first.
struct Block {
  std::int64_t prefix = 0;
  std::int64_t before = 0;
};

std::optional<Block> blockAt(Database::Rows rows, std::int64_t position) {
  Block block;
  while (rows.next()) {
    if (block.before + rows.number(1) > position) {
      block.prefix = rows.number(0);
      return block;
    }
    block.before += rows.number(1);
  }
  return std::nullopt;
}

/// The value and the rowid of the player at `position` on the board, found level by level from the counts.
std::optional<std::pair<std::int64_t, std::int64_t>> playerAt(Database& db, std::string_view column,
                                                              std::int64_t position) {
  constexpr std::int64_t kLast = (1 << kRankBlockBits) - 1;
  const auto childrenOf = [](std::optional<std::int64_t> parent) {
    return parent ? std::pair(*parent << kRankBlockBits, (*parent << kRankBlockBits) | kLast)
                  : std::pair(std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max());
  };
  std::optional<std::int64_t> value;
  for (auto shift = kRankValueShifts.rbegin(); shift != kRankValueShifts.rend(); ++shift) {
    const auto [from, to] = childrenOf(value);
    const auto block =
        blockAt(db.query("SELECT prefix, players FROM rank_values WHERE board = ? AND shift = ? "
                         "AND prefix BETWEEN ? AND ? ORDER BY prefix DESC",
                         {column, *shift, from, to}),
                position);
    if (!block) return std::nullopt;
    value = block->prefix;
    position -= block->before;
  }
  std::optional<std::int64_t> rowids;
  for (auto shift = kRankTieShifts.rbegin(); shift != kRankTieShifts.rend(); ++shift) {
    const auto [from, to] = childrenOf(rowids);
    const auto block = blockAt(db.query("SELECT prefix, players FROM rank_ties WHERE board = ? AND value = ? "
                                        "AND shift = ? AND prefix BETWEEN ? AND ? ORDER BY prefix",
                                        {column, *value, *shift, from, to}),
                               position);
    if (!block) return std::nullopt;
    rowids = block->prefix;
    position -= block->before;
  }
  const auto rowid = db.number(
      fmt::format("SELECT rowid FROM players WHERE {} = ? AND rowid >= ? ORDER BY rowid LIMIT 1 OFFSET ?",
                  column),
      {*value, *rowids << kRankBlockBits, position});
  return rowid ? std::optional(std::pair(*value, *rowid)) : std::nullopt;
}

/// Ranks everyone by a column of `players`; of two equals the older account comes first. A page is found from
/// the kept counts and read from the column's index, so that neither it nor the caller's rank reads the
/// players ahead.
JsonText leaderboard(std::string_view column, Call& call) {
  const auto entryOf = [](const Database::Rows& row, std::int64_t position) {
    return Json{{"PlayFabId", row.text(0)},
                {"DisplayName", row.text(1)},
                {"StatValue", row.number(2)},
                {"Position", position}};
  };
  std::int64_t position = call.params["searchStartPos"].integerOr(0, {.min = 0});
  const int count = call.params["SearchMaxResultsCount"].integerOr(kPageSize, {1, kPageSize});
  Json page = Json::array();
  if (const auto first = playerAt(call.db, column, position)) {
    const auto [value, rowid] = *first;
    auto ties =
        call.db.query(fmt::format("SELECT id, display_name, {0} FROM players WHERE {0} = ? AND rowid >= ? "
                                  "ORDER BY rowid LIMIT ?",
                                  column),
                      {value, rowid, count});
    while (ties.next()) {
      page.push_back({{"playerData", entryOf(ties, position++)}});
    }
    auto lower = call.db.query(fmt::format("SELECT id, display_name, {0} FROM players WHERE {0} < ? "
                                           "ORDER BY {0} DESC, rowid LIMIT ?",
                                           column),
                               {value, count - std::ssize(page)});
    while (lower.next()) {
      page.push_back({{"playerData", entryOf(lower, position++)}});
    }
  }

  auto me = call.db.query(
      fmt::format("SELECT id, display_name, {0}, rowid FROM players WHERE id = ?", column), {call.player});
  me.next();
  return Json{{"leaderboard", page},
              {"me", entryOf(me, rankOf(call.db, column, me.number(2), me.number(3)))}};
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

std::string readAchievementKey(const base::Field& field) {
  auto key = field.text(kMaxAchievementKey);
  const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  if (!key.starts_with(kAchievementPrefix) || !std::ranges::all_of(key, isAllowed)) {
    field.fail("is not an achievement's key");
  }
  return key;
}

/// Merges the sent achievements into the player's. A key sent again takes its later value: the body is read
/// whole first, and each of its keys is written once, only when the player would then hold no more than
/// kMaxAchievements, so that no body makes more writes than that.
JsonText updateUserStatisticsAchievement(Call& call) {
  const auto keys = call.params["keys"].list();
  const auto values = call.params["values"].list(keys.size());
  const auto tooMany = [&] { call.params["keys"].fail("holds more achievements than there are"); };
  std::map<std::string, std::int64_t> sent;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    sent.insert_or_assign(readAchievementKey(keys[i]), values[i].integer({.min = 0}));
    if (std::ssize(sent) > kMaxAchievements) tooMany();
  }
  auto held = *call.db.number("SELECT count(*) FROM achievements WHERE player = ?", {call.player});
  for (const auto& [key, value] : sent) {
    held += !call.db.number("SELECT 1 FROM achievements WHERE player = ? AND key = ?", {call.player, key});
  }
  if (held > kMaxAchievements) tooMany();
  for (const auto& [key, value] : sent) {
    call.db.change("INSERT OR REPLACE INTO achievements (player, key, value) VALUES (?, ?, ?)",
                   {call.player, key, value});
  }
  return Json::object();
}

/// One counter as the account holds it once a device has sent it: a count only grows, a flag once set stays,
/// a list of counts grows place by place and a list of names only gains. An empty list stands for "not yet".
Json mergedCounter(const Json& kept, const Json& sent) {
  if (kept.is_null() || (kept.is_array() && kept.empty())) return sent;
  if (sent.is_array() && sent.empty()) return kept;
  if (kept.is_number() && sent.is_number()) return std::max(kept, sent);
  if (kept.is_boolean() && sent.is_boolean()) return kept.get<bool>() || sent.get<bool>();
  if (!kept.is_array() || !sent.is_array()) return sent;
  const auto isCount = [](const Json& item) { return item.is_number(); };
  Json merged = kept;
  if (std::ranges::all_of(kept, isCount) && std::ranges::all_of(sent, isCount)) {
    for (std::size_t place = 0; place < sent.size(); ++place) {
      if (place < merged.size()) {
        merged[place] = std::max(merged[place], sent[place]);
      } else {
        merged.push_back(sent[place]);
      }
    }
    return merged;
  }
  for (const Json& item : sent) {
    if (std::ranges::find(merged, item) == merged.end()) merged.push_back(item);
  }
  return merged;
}

/// What every device of the account has counted, so that an upload that comes late, such as one that a
/// device owed since it signed out, sets back nothing that another device counted meanwhile.
JsonText putAchievementCounts(Call& call) {
  const base::Field counters = call.params["achievement"];
  const auto sentText = base::toText(counters.json());
  if (!counters.json().is_object() || sentText.size() > kMaxCounterBytes) {
    counters.fail("must be a small object");
  }
  Json merged = counters.json();
  if (const auto kept = call.db.text(
          "SELECT achievement_counters FROM players WHERE id = ? AND achievement_counters IS NOT NULL",
          {call.player})) {
    const Json stored = Json::parse(*kept, nullptr, /*allow_exceptions=*/false);
    if (stored.is_object()) {
      merged = stored;
      for (const auto& [key, value] : counters.json().items()) {
        merged[key] = mergedCounter(stored.value(key, Json()), value);
      }
    }
  }
  // Names that only ever gain could outgrow the bound in the end; the newest record is then kept as sent.
  const std::string text = base::toText(merged);
  call.db.change("UPDATE players SET achievement_counters = ? WHERE id = ?",
                 {text.size() <= kMaxCounterBytes ? text : sentText, call.player});
  return Json(true);
}

}  // namespace

void addProgress(Routes& routes) {
  routes.calls["/api/updateUserStatistics"] = {updateUserStatistics, "UpdateUserStatistics"};
  routes.calls["/api/getUserStatistics"] = {getUserStatistics, "GetUserStatistics"};
  routes.calls["/api/updateUserStatisticsAchievement"] = {updateUserStatisticsAchievement,
                                                          "UpdateUserStatistics"};
  routes.actions["putAchiementsCounter"] = putAchievementCounts;
  routes.actions["getStatistic"] = getStatistic;
  routes.actions["getOpponentStatistic"] = getOpponentStatistic;
  routes.actions["getLeaderboard1"] = std::bind_front(leaderboard, "best_score");
  routes.actions["getLeaderboard3"] = std::bind_front(leaderboard, "total_wins");
}

}  // namespace quillori::server
