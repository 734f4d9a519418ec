/*
 * Checks the memory of moves a player has already been told of. Calling note both asks and
 * records: it returns whether the move was known and keeps it for the next call, so the order of
 * calls within a test matters. The memory is written as JSON text, carried in the player record,
 * and read back with complaints about entries it had to drop.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/SaveFile.hpp"
#include "app/ToldMoves.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::test {
namespace {

using base::Json;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// A move is the number of turns played and the action as JSON text. A pass is an action too,
// without points or word.
const ToldMoves::Move kPass{3, R"({"id":0,"point":0,"value":""})"};
const ToldMoves::Move kWord{4, R"({"id":2,"point":12,"value":"CATS"})"};

ToldMoves readBack(const ToldMoves& told, std::vector<std::string>& dropped) {
  return ToldMoves::read(told.text(), dropped);
}

// The player, the room, the number of turns and the action must all agree for a move to be known.
// The same word at turn 6 instead of 4 is therefore a new move.
TEST(ToldMovesTest, KnowsAMoveToldOfInItsMatchForItsPlayer) {
  ToldMoves told;
  EXPECT_FALSE(told.note("P1", "R1", kPass));
  EXPECT_TRUE(told.note("P1", "R1", kPass));
  EXPECT_FALSE(told.note("P2", "R1", kPass)) << "another player on this device";
  EXPECT_FALSE(told.note("P1", "R2", kPass)) << "another match";
  EXPECT_FALSE(told.note("P1", "R1", kWord));
  EXPECT_FALSE(told.note("P1", "R1", {kWord.turnsPlayed + 2, kWord.action})) << "the same words, later";
}

TEST(ToldMovesTest, OutlivesTheSaveFileWithFieldsOfLaterVersions) {
  // Written by hand, because the extra field is one that this version would not write itself.
  Json stored = Json::array({{{"player", "P1"},
                              {"room", "R1"},
                              {"turns", kWord.turnsPlayed},
                              {"action", Json::parse(kWord.action)},
                              {"seenOn", "watch"}}});
  std::vector<std::string> dropped;
  ToldMoves told = ToldMoves::read(stored.dump(), dropped);
  // Adds a second match, so the text saved below mixes an entry that was read with one made here.
  told.note("P1", "R2", kPass);

  TemporaryDirectory documents;
  SaveFile file(documents.path(), "a phrase for tests");
  PlayerRecord record = newPlayerRecord("NL", 0);
  record.toldMoves = told.text();
  file.saveData(record);
  ToldMoves loaded = ToldMoves::read(file.loadData(newPlayerRecord("US", 0)).value().toldMoves, dropped);
  EXPECT_THAT(dropped, IsEmpty());
  EXPECT_TRUE(loaded.note("P1", "R1", kWord));
  EXPECT_TRUE(loaded.note("P1", "R2", kPass));
  // By now the same move has been noted again, and that must not have stripped the extra field
  // from its entry.
  EXPECT_THAT(loaded.text(), HasSubstr(R"("seenOn":"watch")"));
}

TEST(ToldMovesTest, ForgetsWhatIsDamagedAndKeepsTheRest) {
  const Json good = {
      {"player", "P1"}, {"room", "R1"}, {"turns", kPass.turnsPlayed}, {"action", Json::parse(kPass.action)}};
  // Spoils one field of a copy, leaving the usable entry as it was for the other cases.
  const auto with = [&good](const char* field, Json value) {
    Json entry = good;
    entry[field] = std::move(value);
    return entry;
  };
  const struct {
    const char* what;
    Json entry;
  } cases[] = {
      {"no room", with("room", nullptr)},
      {"turns that are no number", with("turns", "many")},
      {"turns below none", with("turns", -1)},
      {"an action that is no object", with("action", "passed")},
      {"no entry at all", Json(7)},
  };
  for (const auto& [what, entry] : cases) {
    std::vector<std::string> dropped;
    ToldMoves told = ToldMoves::read(Json::array({entry, good}).dump(), dropped);
    EXPECT_THAT(dropped, SizeIs(1)) << what;
    // An empty memory would answer false, so true proves that the entry after the damaged one was
    // kept.
    EXPECT_TRUE(told.note("P1", "R1", kPass)) << what;
  }
  std::vector<std::string> dropped;
  // Text that is valid JSON but no list gives an empty memory and one complaint.
  EXPECT_FALSE(ToldMoves::read("{\"not\": \"a list\"}", dropped).note("P1", "R1", kPass));
  EXPECT_THAT(dropped, SizeIs(1));
}

TEST(ToldMovesTest, KeepsTheMatchesToldOfLastWithinItsBound) {
  ToldMoves told;
  // This tells of one match more than fits, so R0 is pushed out. With a bound of 3, R1, R2 and R3
  // would remain.
  for (std::size_t room = 0; room <= ToldMoves::kMaxMatches; ++room) {
    told.note("P1", "R" + std::to_string(room), kPass);
  }
  // The first match told of again comes last, and the second is the oldest.
  EXPECT_TRUE(told.note("P1", "R1", kPass));
  std::vector<std::string> dropped;
  ToldMoves loaded = readBack(told, dropped);
  EXPECT_THAT(dropped, IsEmpty());
  // These calls also record, so their order counts. With a bound of 3 the memory holds R2, R3, R1;
  // noting R0 pushes out R2, noting R2 pushes out R3, and R1 is still there.
  EXPECT_FALSE(loaded.note("P1", "R0", kPass)) << "forgotten";
  EXPECT_FALSE(loaded.note("P1", "R2", kPass)) << "pushed out by R0";
  EXPECT_TRUE(loaded.note("P1", "R1", kPass));
}

}  // namespace
}  // namespace quillori::test
