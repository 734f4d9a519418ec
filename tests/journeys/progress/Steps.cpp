#include "Steps.hpp"

#include <fmt/core.h>

namespace quillori::test {
namespace {

void openFromLobby(Phone& phone, std::string_view button, GameState state) {
  phone.wait(1300ms);
  phone.tap(button);
  phone.waitForState(state);
}

}  // namespace

void openStatistics(Phone& phone) {
  openFromLobby(phone, "btnStat", GameState::Statistic);
}

void openLeaderboards(Phone& phone) {
  openFromLobby(phone, "btnGC", GameState::Achievement);
}

void addRivals(World& world, int count) {
  world.sql(
      fmt::format("WITH RECURSIVE rivals(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM rivals WHERE n < {}) "
                  "INSERT INTO players (id, display_name, best_score, total_wins, total_games) "
                  "SELECT 'RIVAL' || n, 'Rival ' || n, 2000 - n, n, 3 * n FROM rivals",
                  count));
}

void setFigures(World& world, const Phone& phone, std::string_view columns) {
  world.sql(fmt::format("UPDATE players SET {} WHERE id = '{}'", columns, phone.app.playerId()));
}

engine::HttpResponse okReply(std::string_view data) {
  return {.status = 200,
          .body = fmt::format(R"({{"status": "OK", "code": 200, "request": "", "data": {}}})", data)};
}

}  // namespace quillori::test
