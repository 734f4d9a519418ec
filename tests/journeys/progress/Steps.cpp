/*
 * Supplies the steps that the progress tests share: opening screens from the lobby, listing
 * unlocked achievements, and preparing the server's players and replies. Both achievement lists go
 * through numbersOf with a different test for "unlocked", so they come in the same order and can
 * be compared directly. Rivals and figures are written by SQL, past the services.
 */
#include "Steps.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "data/Achievements.hpp"

namespace quillori::test {
namespace {

void openFromLobby(Phone& phone, std::string_view button, GameState state) {
  phone.waitForLiveLobby();
  phone.tap(button);
  phone.waitForState(state);
}

std::vector<int> numbersOf(const std::function<bool(const data::Achievement&)>& isUnlocked) {
  std::vector<int> numbers;
  for (int number = 1; number <= std::ssize(data::achievements::kList); ++number) {
    if (isUnlocked(data::achievement(number))) numbers.push_back(number);
  }
  return numbers;
}

}  // namespace

void openStatistics(Phone& phone) {
  openFromLobby(phone, "btnStat", GameState::Statistics);
}

void openLeaderboards(Phone& phone) {
  openFromLobby(phone, "btnGC", GameState::Achievements);
}

std::vector<int> achievementsOnServer(World& world, const Phone& phone) {
  const services::Reply reply = world.call(services::backendCalls::getUserStatistics(phone.app.ticket()));
  return numbersOf([&reply](const data::Achievement& entry) {
    // An unlocked achievement is stored as its own UNIQUE_NUM under its KEY; a missing entry reads
    // as 0.
    return reply.data()["UserStatistics"][entry.KEY].integerOr(0) == entry.UNIQUE_NUM;
  });
}

std::vector<int> achievementsOnScreen(Phone& phone) {
  const std::vector<engine::Object> covers = phone.sight().named("obj_iconcover.png");
  return numbersOf([&](const data::Achievement& entry) {
    const engine::Object icon = phone.find(entry.IMG);
    // A locked icon shares its parent with a cover. An icon that is not found counts as locked.
    return icon && std::ranges::none_of(covers, [&icon](const engine::Object& cover) {
             return cover.parent() == icon.parent();
           });
  });
}

void addRivals(World& world, int count) {
  // The recursion starts at 1 and stops at count: for 3, the last is Rival 3 with 1,997 points, 3
  // wins and 9 games.
  world.sql(
      fmt::format("WITH RECURSIVE rivals(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM rivals WHERE n < {}) "
                  "INSERT INTO players (id, display_name, best_score, total_wins, total_games) "
                  "SELECT 'RIVAL' || n, 'Rival ' || n, 2000 - n, n, 3 * n FROM rivals",
                  count));
}

void setFigures(World& world, const Phone& phone, std::string_view columns) {
  // The columns go in as raw SQL, so text values bring their own single quotes.
  world.sql(fmt::format("UPDATE players SET {} WHERE id = '{}'", columns, phone.app.playerId()));
}

engine::HttpResponse okReply(std::string_view data) {
  return {.status = 200,
          .body = fmt::format(R"({{"status": "OK", "code": 200, "request": "", "data": {}}})", data)};
}

}  // namespace quillori::test
