/*
 * Turns the back-end's reply into a LobbyRecord without touching shared state. A reply that does
 * not report success throws before anything else is read. Open rooms are filed with the player's
 * id, completed ones go straight into their list, and readRooms() notes what was wrong with an
 * unreadable room and carries on with the next.
 */
#include "lobby/LobbyRecord.hpp"

#include "rules/RoomJson.hpp"

namespace quillori {
namespace {

std::vector<rules::Room> readRooms(const base::Field& list, std::vector<std::string>& skipped) {
  std::vector<rules::Room> rooms;
  for (const base::Field& entry : list.listOrEmpty()) {
    try {
      rooms.push_back(rules::readListing(entry));
    } catch (const base::JsonError& error) {
      skipped.emplace_back(error.what());
    }
  }
  return rooms;
}

}  // namespace

LobbyRecord readLobbyRecord(const base::Field& results, std::string_view playerId) {
  if (!results["isSuccess"].flag()) results["isSuccess"].fail("must be true");

  const base::Field statistic = results["statistic"];
  const base::Field account = results["playerInfo"]["TitleInfo"];
  LobbyRecord record{.holdings = readHoldings(results),
                     .matchesWon = statistic["totalWin"].optionalInteger(),
                     .matchesPlayed = statistic["totalGame"].optionalInteger(),
                     .displayName = account["DisplayName"].textOr(),
                     .joined = account["Created"].textOr()};
  // Both calls of readRooms() add to the same `skipped`, so one bad open room and one bad
  // completed room give two entries.
  for (rules::Room& room : readRooms(results["rooms"], record.skipped)) {
    record.lists.file(std::move(room), playerId);
  }
  record.lists.completedGameData = readRooms(results["completedRoom"], record.skipped);
  record.lists.statisticData = {statistic["bestGame"].integerOr(0),
                                statistic["wordLongest"]["word"].textOr()};
  return record;
}

}  // namespace quillori
