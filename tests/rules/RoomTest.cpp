
/*
 * Checks the letter cards and the deal, then the JSON form in which rooms are stored and sent. The
 * JSON tests start from a room written by toJson or from a recorded text, change or extend it by
 * path, read it through readRoom or roomFromText, and compare the members or the JSON written
 * again. Positions count from zero in the members and in JSON paths but from one in the JSON
 * values and error messages, so one place carries different numbers from line to line. Random
 * sources get fixed seeds, which keeps the deals repeatable.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"
#include "rules/fixtures/Boards.hpp"

namespace quillori::test {
namespace {

using namespace rules;
using namespace base;

// The fixed seed makes each call return the same freshly dealt room. Tests that reach into it by
// path rely on the deal: seven piles in a row with one card in each, so /players/0/card/2/0
// exists.
Json wireRoom() {
  Random random(1);
  return toJson(newRoom("ann", "bob", Language::Swedish, random));
}

TEST(LetterCards, EachLanguageHasItsOwnLettersAndEndsWithTheWildCard) {
  std::vector<std::size_t> sizes;
  for (const Language language : kLanguages) {
    sizes.push_back(letterCards(language).size());
    EXPECT_EQ(letterCards(language).back().letter, "quil");
  }
  // The sizes stand in the order of kLanguages, so adding or moving a language changes this list
  // too.
  EXPECT_THAT(sizes, testing::ElementsAre(27, 27, 30, 27, 28, 27, 30, 28, 25));
  EXPECT_EQ(pointsOf(Language::Swedish, "Ä"), 4);
  EXPECT_EQ(pointsOf(Language::German, "Ä"), 6);
  // A letter that a language lacks has no points at all, which differs from a letter worth 0.
  EXPECT_EQ(pointsOf(Language::Indonesian, "Q"), std::nullopt);
}

TEST(NewRoom, DealsAlternatelyFromAFullDeck) {
  Random random(1);
  for (const Language language : kPlayableLanguages) {
    SCOPED_TRACE(codeOf(language));
    const Room room = newRoom("ann", "bob", language, random);
    EXPECT_EQ(room.cards.size(), 108u);
    // Two rows of seven piles take 14 cards, and 108 - 14 = 94 stay closed.
    EXPECT_EQ(room.closedCards(), 94);
    EXPECT_EQ(std::ranges::count(room.cards, true, &Card::isWild), 2);
    // Even deck positions go to the first player and odd ones to the second, column by column:
    // card 0 lies in column 0 of player 0, card 1 in column 0 of player 1, and card 13 in column 6
    // of player 1.
    for (int index = 0; index < 2 * kColumns; ++index) {
      EXPECT_EQ(room.players[index % 2].row[index / 2], Pile{room.cards[index]});
      EXPECT_TRUE(room.cards[index].isOpen && room.cards[index].isNew);
    }
  }
  EXPECT_EQ(wordValue(shuffledDeck(Language::English, random)), 124 * 108);
  // Both shuffles draw from one generator, so one continues where the other stopped. Which
  // argument is evaluated first is unspecified, but an inequality does not depend on it.
  EXPECT_NE(shuffledDeck(Language::English, random), shuffledDeck(Language::English, random));
  EXPECT_THROW(shuffledDeck(Language::French, random), std::invalid_argument);
}

TEST(RoomJson, PositionsCountFromOneOnTheWireAndFlagsAreNumbers) {
  // Each string is the row of one player, the first for players[0]; "?" stands for a wild card,
  // which the JSON calls "quil".
  Room room = roomWith({"?", "B"});
  room.chargeMark = ChargeMark{1, "bob"};
  room.swapMark = SwapMark{"ann", 3, true};
  // The last two effects are positions, or nothing: position 0 is written as 1 and std::nullopt as
  // 0, which gives [1,0] at the end of the expected list. The leading 2 is no position and stays
  // 2.
  room.players[0].effects = {2, {0, std::nullopt}};
  room.players[0].announcements.bigWord = 1;
  room.players[0].powerUses[Power::Word] = 0;
  // lastPoke holds either a date or a number of hours; the hours go out as a bare number, here 6.
  room.players[1].lastPoke = std::chrono::hours(6);
  const Json wire = toJson(room);
  // Paths and the exact text expected there. Object keys are written in byte order, capitals
  // first, so "PFId" comes before "idx". A card in a row is written without isWild, while the same
  // card in the deck has it. A room without a last action or last word still writes both, with -1
  // as the id or the points.
  const std::pair<const char*, const char*> expected[] = {
      {"/players/0/card/0", R"([{"index":1,"isNew":1,"isOpen":1,"letter":"quil","point":5}])"},
      {"/cards/0/isWild", "1"},
      {"/players/0/effect", "[2,0,0,[1,0]]"},
      {"/players/0/effectLeft", "[1,1,0,1]"},
      {"/players/0/animation", "[0,1,0,0]"},
      {"/players/0/bgIdx", "1"},
      {"/players/1/lastPuff", "6"},
      {"/sc", R"({"PFId":"bob","idx":2})"},
      {"/swapedCard", R"({"PlayFabId":"ann","amount":3,"t":1})"},
      {"/lastAction", R"({"id":-1,"point":0,"value":""})"},
      {"/lastword", R"({"point":-1,"time":"Wed, 04 Nov 2015 04:41:30 GMT","word":""})"},
      {"/completed", "0"}};
  for (const auto& [path, text] : expected) {
    EXPECT_EQ(wire.at(Json::json_pointer(path)).dump(), text) << path;
  }
  // Reading must undo each shift by one, or this comparison fails even where the texts above are
  // right.
  EXPECT_EQ(readRoom(Field(wire)), room);
}

TEST(RoomJson, KeepsUnknownFieldsAtEveryLevel) {
  Json wire = wireRoom();
  wire["cardLeft"] = 94;
  // This has to stand before the loop, which adds a field inside it.
  wire["players"][1]["FacebookInfo"] = {{"FacebookId", "7"}};
  for (const char* path : {"", "/players/0", "/players/1/FacebookInfo", "/players/1/card/3/0", "/cards/20",
                           "/lastword", "/lastAction"}) {
    // The empty path is the room itself. The value nests a list with a number, a string and a
    // null, so an unknown field has to be kept whole and not only when it is a plain value.
    wire[Json::json_pointer(path)]["future"] = {{"list", {1, "two", nullptr}}};
  }
  EXPECT_EQ(toJson(roomFromText(wire.dump())), wire);
}

TEST(RoomJson, ForgivesWhatPeersLeaveOut) {
  Json wire = toJson(roomWith({"?", "B"}));
  Json& player = wire["players"][0];
  wire.erase("lastAction");
  player["card"][0][0].erase("isWild");
  for (const char* name : {"noAct", "bgIdx", "lastPuff", "DisplayName"}) {
    player.erase(name);
  }
  // Counters that do not affect play are read leniently: "3" counts as 3, and "many" as 0. A score
  // is not, since AMalformedRoomNamesTheField expects a text there to be refused.
  player.update({{"unReadChat", "3"}, {"getCoins", "many"}});

  const PlayerEntry entry = readRoom(Field(wire)).players[0];
  // The card in the row says nothing of being wild, yet it must be read as a wild card.
  EXPECT_TRUE(entry.row[0][0].isWild);
  EXPECT_EQ(entry.background, 0);
  EXPECT_EQ(entry.unreadChats, 3);
  EXPECT_EQ(entry.coinsWon, 0);

  // A last action without an id, or with one this game does not know, is none.
  for (const Json& action : {Json{{"value", "CAT"}}, Json{{"id", 9}, {"value", "CAT"}}}) {
    wire["lastAction"] = action;
    EXPECT_EQ(readRoom(Field(wire)).lastAction.kind, Action::None) << action;
  }
}

// A room as the back-end records and sends it, with every field that a room can hold and a different value in
// each. Peers and the database hold these keys: whatever the members are called, this text must read with
// nothing left over and write back as it stands.
constexpr std::string_view kRecordedRoom = R"({
  "id": "room-1", "gMode": "F", "lang": "SE", "turn": "bob", "admin": "ann",
  "started": "Wed, 04 Nov 2015 04:41:30 GMT", "lastMove": "Wed, 04 Nov 2015 05:41:30 GMT",
  "completed": 0, "resigned": 0, "rejected": 0, "cardLeft": 1,
  "cards": [
    {"index": 1, "letter": "A", "point": 0, "isOpen": 1, "isNew": 0, "isWild": 0},
    {"index": 2, "letter": "quil", "point": 5, "isOpen": 1, "isNew": 1, "isWild": 1},
    {"index": 3, "letter": "B", "point": 2, "isOpen": 0, "isNew": 0, "isWild": 0}],
  "players": [
    {"PlayFabId": "ann", "DisplayName": "Ann", "FacebookInfo": {"FacebookId": "1001"}, "score": 12, "turn": 3,
     "invitation": 0, "lastMove": "Wed, 04 Nov 2015 04:51:30 GMT", "lastMoveH": 2,
     "lastPuff": "Wed, 04 Nov 2015 04:56:30 GMT", "effect": [1, 0, 0, [2, 0]], "effectLeft": [0, 1, 1, 0],
     "animation": [1, 2, 0, 0], "card": [[{"index": 1, "letter": "A", "point": 0, "isOpen": 1, "isNew": 0}],
     [], [], [], [], [], []], "isFinish": 1, "isFinishAnim": 0, "notification": [0, 1, 0, 2], "bgIdx": 4,
     "unReadChat": 5, "noAct": 2, "getCoins": 60, "getHighestScore": 12, "balance": 560},
    {"PlayFabId": "bob", "DisplayName": "Bob", "score": 7, "turn": 2, "invitation": 1,
     "lastMove": "Wed, 04 Nov 2015 05:41:30 GMT", "lastPuff": 9, "effect": [0, 0, 0, [0, 0]],
     "effectLeft": [1, 1, 1, 1], "animation": [0, 0, 1, 3],
     "card": [[], [], [{"index": 2, "letter": "quil", "point": 5, "isOpen": 1, "isNew": 1}], [], [], [], []],
     "isFinish": 0, "isFinishAnim": 1, "notification": [0, 0, 0, 0], "bgIdx": 1, "unReadChat": 0}],
  "lastword": {"word": "CAT", "point": 15, "time": "Wed, 04 Nov 2015 05:41:30 GMT"},
  "longestword": {"word": "CATS", "point": 24},
  "stolenword": {"word": "BAT", "point": 9},
  "arrangedWord": {"word": "TAB", "point": 6},
  "submitedWord": {"word": "ACT", "point": 3},
  "lastAction": {"id": 4, "value": "", "point": 2},
  "swapedCard": {"PlayFabId": "bob", "amount": 2, "t": 0},
  "sc": {"idx": 3, "PFId": "ann"}})";

TEST(RoomJson, ARecordedRoomReadsIntoItsMembersAndWritesBackKeyForKey) {
  const Json recorded = parseJson(kRecordedRoom);
  const Room room = readRoom(Field(recorded));
  // Equality works both ways here: a key that is dropped and a key that is added both fail.
  EXPECT_EQ(toJson(room), recorded);

  // A key that the reader no longer knows would be kept aside as unknown and written back unchanged.
  EXPECT_EQ(room.unknown, UnknownFields{});
  // Each of these types keeps its own unknown fields, so an empty set on the room says nothing
  // about the parts inside it.
  EXPECT_EQ(room.lastWord.unknown, UnknownFields{});
  EXPECT_EQ(room.lastAction.unknown, UnknownFields{});
  EXPECT_EQ(room.swapMark.value().unknown, UnknownFields{});
  EXPECT_EQ(room.chargeMark.value().unknown, UnknownFields{});
  for (const PlayerEntry& player : room.players) {
    EXPECT_EQ(player.unknown, UnknownFields{}) << player.playerId;
  }
  EXPECT_EQ(room.players[0].social.value().unknown, UnknownFields{});

  // The round trip above would still pass if two members were read from each other's keys and
  // written back the same way. Checking single members against values that differ from key to key
  // catches such a swap.
  const PlayerEntry& ann = room.players[0];
  EXPECT_EQ(ann.social->socialId, "1001");
  // std::get throws if the other alternative is held, so these two lines also check that a text
  // becomes a date and a number becomes hours. 04:56:30 is 15 minutes after the start at 04:41:30.
  EXPECT_EQ(std::get<Date>(ann.lastPoke), Date{kStart.time + std::chrono::minutes(15)});
  EXPECT_EQ(std::get<std::chrono::hours>(room.players[1].lastPoke), std::chrono::hours(9));
  // Recorded as 4, held as 3; likewise the idx 3 below becomes card index 2.
  EXPECT_EQ(ann.background, 3);
  EXPECT_EQ(room.chargeMark->cardIndex, 2);
  EXPECT_EQ(room.chargeMark->playerId, "ann");
  EXPECT_EQ(room.swapMark->playerId, "bob");
  EXPECT_EQ(room.submittedWord->word, "ACT");
  EXPECT_EQ(room.savedWord.word, "TAB");
  EXPECT_EQ(room.cards.at(2).value, 2);
  EXPECT_EQ(room.playerToMove, "bob");

  // What the lobby lists of the same room.
  EXPECT_EQ(listingOf(room), parseJson(R"({
    "id": "room-1", "gMode": "F", "lang": "SE", "turn": "bob", "admin": "ann",
    "started": "Wed, 04 Nov 2015 04:41:30 GMT", "lastMove": "Wed, 04 Nov 2015 05:41:30 GMT",
    "completed": 0, "resigned": 0, "rejected": 0, "cardLeft": 1,
    "players": [
      {"PlayFabId": "ann", "DisplayName": "Ann", "FacebookInfo": {"FacebookId": "1001"}, "score": 12, "turn": 3,
       "invitation": 0, "lastMove": "Wed, 04 Nov 2015 04:51:30 GMT", "lastPuff": "Wed, 04 Nov 2015 04:56:30 GMT",
       "isFinish": 1, "isFinishAnim": 0, "bgIdx": 4, "unReadChat": 5},
      {"PlayFabId": "bob", "DisplayName": "Bob", "score": 7, "turn": 2, "invitation": 1,
       "lastMove": "Wed, 04 Nov 2015 05:41:30 GMT", "lastPuff": 9, "isFinish": 0, "isFinishAnim": 1, "bgIdx": 1,
       "unReadChat": 0}],
    "lastword": {"word": "CAT", "point": 15, "time": "Wed, 04 Nov 2015 05:41:30 GMT"},
    "longestword": {"word": "CATS", "point": 24},
    "lastAction": {"id": 4, "value": "", "point": 2}})"));
  // A listing holds neither the deck nor the rows, so it has a reader of its own. Its cardLeft of
  // 1 cannot be counted from cards after reading and must survive as a number.
  const Json listing = listingOf(room);
  EXPECT_EQ(listingOf(readListing(Field(listing))), listing);
}

TEST(RoomJson, AMalformedRoomNamesTheField) {
  // Each case is one JSON Patch operation on a valid room and the start of the message it must
  // cause. Removing /cards/50 lets card 52 slide into the 51st place, so cards[51] is the first
  // whose index is wrong. The copy to "/-" appends a card to a second pile, which puts it in two
  // places at once.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"op":"replace","path":"/players/1/score","value":"lots"})",
       "room.players[2].score must be a number"},
      {R"({"op":"remove","path":"/players/0/card/6"})", "room.players[1].card must have 7 entries, not 6"},
      {R"({"op":"replace","path":"/players/0/card/2","value":null})", "room.players[1].card[3] is missing"},
      {R"({"op":"replace","path":"/players/0/card/2/0/index","value":109})",
       "room.players[1].card[3][1].index must be from 1 to 108"},
      {R"({"op":"copy","from":"/players/0/card/0/0","path":"/players/1/card/0/-"})",
       "room.players[2].card holds a card that"},
      {R"({"op":"replace","path":"/players/0/effect/3/1","value":200})",
       "room.players[1].effect[4][2] must be from"},
      {R"({"op":"add","path":"/sc","value":{"idx":0,"PFId":"ann"}})", "room.sc.idx must be from 1 to 108"},
      {R"({"op":"remove","path":"/cards/50"})", "room.cards[51].index must be the card's position"},
      {R"({"op":"remove","path":"/players/1"})", "room.players must have 2 entries"},
      {R"({"op":"replace","path":"/turn","value":"eve"})", "room.turn must name one of the players"},
      {R"({"op":"replace","path":"/lang","value":"XX"})", "room.lang must be a language code"},
      {R"({"op":"replace","path":"/started","value":"yesterday"})", "room.started must be a date"}};
  const Json wire = wireRoom();
  for (const auto& [change, message] : cases) {
    // patch returns a changed copy, so each case starts again from the unharmed room and shows one
    // error alone.
    const std::string text = wire.patch(Json::array({parseJson(change)})).dump();
    EXPECT_THAT([&] { roomFromText(text); }, testing::ThrowsMessage<JsonError>(testing::StartsWith(message)));
  }
}

// A room that an earlier version stored may count the uses of fewer powers than there are: those it has no
// count for have their starting uses, one each, and the room is written back with a count for every power.
// More counts than powers, or a count that is no count, is refused.
TEST(RoomJson, AnEntryThatCountsFewerPowersGivesTheOthersTheirStartingUses) {
  Json wire = wireRoom();
  // Short lists are filled up at the end: {0, 0} keeps its two zeros and gains two ones, and an
  // empty list becomes four ones.
  wire["players"][0]["effectLeft"] = {0, 0};
  wire["players"][1]["effectLeft"] = Json::array();
  const Room room = readRoom(Field(wire));
  EXPECT_THAT(room.players[0].powerUses.counts, testing::ElementsAre(0, 0, 1, 1));
  EXPECT_THAT(room.players[1].powerUses.counts, testing::ElementsAre(1, 1, 1, 1));
  EXPECT_EQ(toJson(room)["players"][0]["effectLeft"].dump(), "[0,0,1,1]");
  EXPECT_EQ(toJson(room)["players"][1]["effectLeft"].dump(), "[1,1,1,1]");

  // The list may stop early but may not have gaps: a null in second place counts as missing and
  // gets no starting use.
  const std::pair<Json, const char*> refused[] = {
      {{1, 1, 1, 1, 1}, "room.players[1].effectLeft must have at most 4 entries, not 5"},
      {{1, "one"}, "room.players[1].effectLeft[2] must be"},
      {{1, -1}, "room.players[1].effectLeft[2] must be from 0"},
      {{1, nullptr}, "room.players[1].effectLeft[2] is missing"},
      {"1, 1", "room.players[1].effectLeft must be a list"}};
  for (const auto& [counts, message] : refused) {
    // The second player's empty list stays in the room throughout; as it is acceptable, the error
    // can only come from this one.
    wire["players"][0]["effectLeft"] = counts;
    EXPECT_THAT([&] { roomFromText(wire.dump()); },
                testing::ThrowsMessage<JsonError>(testing::StartsWith(message)))
        << counts;
  }
}

}  // namespace
}  // namespace quillori::test
