/*
 * Checks the lobby's rules by value: where a pushed or filed room is listed, which rows a game
 * limit locks, how a server reply becomes a record, and how row, rating and banner decisions come
 * out. The tests share no state. The room helper builds short inputs, and sketch turns the two
 * lists into one string, so that a wrong list and a wrong order both show in one comparison.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "data/Texts.hpp"
#include "lobby/Banner.hpp"
#include "lobby/LobbyRecord.hpp"
#include "lobby/RateUs.hpp"
#include "lobby/RowTexts.hpp"

namespace quillori {
namespace {

using rules::Action;
using rules::Room;
using services::PushEvent;
using testing::ElementsAre;

// By default ME is to move and the last move lies at the epoch. lastMove counts seconds from
// there, so a higher number is a newer room.
Room room(std::string id, std::string turn = "ME", int lastMove = 0) {
  return {.id = std::move(id),
          .playerToMove = std::move(turn),
          .lastMove = {std::chrono::sys_seconds(std::chrono::seconds(lastMove))}};
}

/// Such as "AB|C": the player's list, then the opponent's.
std::string sketch(const RoomLists& lists) {
  std::string text;
  for (const Room& mine : lists.playersTurn)
    text += mine.id;
  text += '|';
  for (const Room& theirs : lists.opponentsTurn)
    text += theirs.id;
  return text;
}

// A listed room leaves its old place and goes to the end of the player's list, as A gives BA|C. An
// invitation to an unlisted room is filed by whose turn it is, so N with THEM to move gives AB|CN,
// but one to a listed room lands with the player even then, as C gives ABC|. A refiled room that
// is not listed is ignored.
TEST(RoomLists, APushedRoomIsListedOnce) {
  const struct {
    PushEvent event;
    Room pushed;
    std::string_view lists;
  } cases[] = {
      {PushEvent::YourTurn, room("C"), "ABC|"},
      {PushEvent::YourTurn, room("A"), "BA|C"},
      {PushEvent::OpponentFinished, room("N", "THEM"), "ABN|C"},
      {PushEvent::Invitation, room("N"), "ABN|C"},
      {PushEvent::Invitation, room("A"), "BA|C"},
      {PushEvent::Invitation, room("N", "THEM"), "AB|CN"},
      {PushEvent::Invitation, room("C", "THEM"), "ABC|"},
      {PushEvent::RoomRefiled, room("A"), "BA|C"},
      {PushEvent::RoomRefiled, room("N"), "AB|C"},
  };
  for (const auto& [event, pushed, expected] : cases) {
    // Built anew for each case, as merge changes the lists in place.
    RoomLists lists{.playersTurn = {room("A"), room("B")}, .opponentsTurn = {room("C", "THEM")}};
    lists.merge(event, pushed, "ME");
    EXPECT_EQ(sketch(lists), expected) << "event " << static_cast<int>(event) << " for " << pushed.id;
  }
}

TEST(RoomLists, FastGamesAreNotListed) {
  RoomLists lists;
  lists.file({.id = "F", .gameMode = rules::GameMode::Fast, .playerToMove = "ME"}, "ME");
  lists.file(room("A"), "ME");
  lists.file(room("B", "THEM"), "ME");
  EXPECT_EQ(sketch(lists), "A|B");
}

// The result holds indices into the input. C, at 9, comes first; A and B tie at 5. Exchanging 0
// and 2 leaves 1 ahead of 0, where a stable sort would give 2, 0, 1.
TEST(RoomLists, TheNewestComesFirstAndTiesFollowTheExchanges) {
  const std::vector rooms{room("A", "ME", 5), room("B", "ME", 5), room("C", "ME", 9)};
  EXPECT_THAT(sortingAllNewestRoomTurn(rooms), ElementsAre(2, 1, 0));
  EXPECT_THAT(sortingAllNewestRoomTurn({}), ElementsAre());
}

// A false flag marks a running game, and older rows stand last. In the first case the two places
// go to the running games at 3 and 2, which locks the newer one at 0 and the flagged row at 1. A
// negative limit locks all rows.
TEST(RoomLists, TheGameLimitFavoursRunningGamesAndOlderRows) {
  EXPECT_THAT(lockedRows({false, true, false, false}, 2), ElementsAre(true, true, false, false));
  EXPECT_THAT(lockedRows({false, true}, 1), ElementsAre(false, true));
  EXPECT_THAT(lockedRows({true, false, true}, 4), ElementsAre(false, false, false));
  EXPECT_THAT(lockedRows({true, true}, 1), ElementsAre(true, false));
  EXPECT_THAT(lockedRows({false, true}, -3), ElementsAre(true, true));
}

TEST(LobbyRecord, ReadsTheAccountItsHoldingsAndItsCounts) {
  const base::Json reply = base::parseJson(R"({"isSuccess": true, "coin": 70, "MaxRoomLimit": 10,
      "isPremium": 0, "isAdFree": "1", "isBackgroundUnlock": 1, "isHundredRooms": 0, "isDoubler": 1,
      "statistic": {"totalGame": 4, "totalWin": 3, "bestGame": 90, "wordLongest": {"word": "TRAINS"}},
      "playerInfo": {"TitleInfo": {"DisplayName": "Ann", "Created": "2017-08-09T14:25:30.000Z"}}})");
  const LobbyRecord record = readLobbyRecord(base::Field(reply), "ME");
  EXPECT_EQ(record.displayName, "Ann");
  EXPECT_EQ(record.joined, "2017-08-09T14:25:30.000Z");
  EXPECT_EQ(record.matchesPlayed, 4);
  EXPECT_EQ(record.matchesWon, 3);
  EXPECT_EQ(record.lists.statisticData.score, 90);
  EXPECT_EQ(record.lists.statisticData.word, "TRAINS");
  EXPECT_EQ(record.holdings.coins, 70);
  const Entitlements& owned = record.holdings.entitlements;
  EXPECT_EQ(owned.matchLimit, 10);
  EXPECT_EQ(std::tuple(owned.isPremium, owned.isAdFree, owned.hasAllBackgrounds, owned.hasHundredMatches,
                       owned.hasDoubler),
            std::tuple(false, true, true, false, true));
}

TEST(LobbyRecord, ABrokenRoomIsLeftOutButARefusalIsNoRecord) {
  base::Json reply = base::parseJson(
      R"({"isSuccess": true, "coin": 7, "MaxRoomLimit": 5, "isPremium": "2", "rooms": [{"id": "X"}]})");
  const LobbyRecord record = readLobbyRecord(base::Field(reply), "ME");
  EXPECT_EQ(record.skipped.size(), 1U);
  EXPECT_TRUE(record.holdings.entitlements.isPremium);
  // Without statistics the count is unknown, which is kept apart from a count of zero.
  EXPECT_EQ(record.matchesPlayed, std::nullopt);

  // The reply is otherwise the one just read, so this flag alone causes the throw.
  reply["isSuccess"] = false;
  EXPECT_THROW(readLobbyRecord(base::Field(reply), "ME"), base::JsonError);
}

TEST(RowTexts, TheLastActionIsPutIntoWords) {
  const data::Texts& english = data::textsFor(rules::Language::English);
  // toMove tells who acted last: while the player is to move, the action was the opponent's and is
  // told by name.
  const auto said = [&](rules::LastAction action, std::string_view name = "Bo",
                        Mover toMove = Mover::Player) {
    return lastActionText(english, action, name, toMove);
  };
  EXPECT_EQ(said({}), "Word: -");
  EXPECT_EQ(said({Action::Save, "CAT"}), "Word saved: CAT");
  EXPECT_EQ(said({Action::Submit, std::string(23, 'A')}), "Word played: " + std::string(22, 'A') + "..");
  EXPECT_EQ(said({.kind = Action::Swap, .amount = 1}), "Swapped 1 card");
  EXPECT_EQ(said({.kind = Action::SuperSwap, .amount = 3}), "Super swap of 3 cards");
  EXPECT_EQ(said({Action::Finish}, "Anna Berg"), "Anna Berg has finished");
  EXPECT_EQ(said({Action::Finish}, "Annabelle Bergstrom"), "Annabelle B. has finished");
  EXPECT_EQ(said({Action::Finish}, "Bo", Mover::Opponent), "You have finished");
}

TEST(RowTexts, AResultIsToldFromThePlayersSide) {
  Room played;
  played.players = {{{.playerId = "THEM", .displayName = "Bo", .score = 100},
                     {.playerId = "ME", .displayName = "Anna", .score = 120}}};
  const data::Texts& english = data::textsFor(rules::Language::English);
  EXPECT_THAT(completedGameLines(english, played, "ME"),
              ElementsAre("You beat Bo", "Longest word: -", "Score: 120 - 100"));
  EXPECT_EQ(completedGameLines(english, played, "THEM")[0], "You lost to Anna");
  played.players[0].score = 120;
  EXPECT_EQ(completedGameLines(english, played, "ME")[0], "You drew with Bo");

  // Whoever resigned lost, whatever the scores; a declined invitation is won by nobody.
  played.players[1].score = 150;
  played.resigned = true;
  // Whoever is not to move counts as having resigned. Here that is ME, who loses in spite of
  // leading by 150 to 120.
  played.playerToMove = "THEM";
  EXPECT_EQ(completedGameLines(english, played, "ME")[0], "You lost to Bo");
  EXPECT_EQ(completedGameLines(english, played, "THEM")[0], "You beat Anna");
  played.resigned = false;
  played.rejected = true;
  EXPECT_EQ(completedGameLines(english, played, "ME")[0], "You drew with Bo");
}

// The count must be a multiple of five above zero and differ from the one at the latest ask: 10
// after 5 is due, 10 after 10 is not. A latest count of -1 or a rating already given rules it out.
TEST(RateUs, IsDueOnceAtEveryFifthMatch) {
  const auto due = [](int played, int latest, bool rated = false) {
    return isRateUsDue({.matchesPlayed = played, .matchesAtRatingAsk = latest, .hasRated = rated});
  };
  EXPECT_TRUE(due(5, 1));
  EXPECT_TRUE(due(10, 5));
  EXPECT_FALSE(due(0, 1));
  EXPECT_FALSE(due(7, 1));
  EXPECT_FALSE(due(10, 10));
  EXPECT_FALSE(due(10, -1));
  EXPECT_FALSE(due(10, 5, true));
}

// Lengths are in bytes. A text of 150 is cut to 148 before the dots; in the last case byte 148 is
// the first half of an å, so the cut falls back to 147.
TEST(Banner, ALongTextIsCutBetweenCharacters) {
  EXPECT_EQ(bannerText(std::string(149, 'a')), std::string(149, 'a'));
  EXPECT_EQ(bannerText(std::string(150, 'a')), std::string(148, 'a') + " ...");
  EXPECT_EQ(bannerText(std::string(147, 'a') + "åå"), std::string(147, 'a') + " ...");
}

}  // namespace
}  // namespace quillori
