/*
 * Follows debts on their way to disk and back: journalJson writes them, PlayerRecord carries them
 * as text, SaveFile enciphers them, and readJournal turns them into debts again. What cannot be
 * used is left out and reported in the list of dropped entries, which the tests count. Ages are
 * measured from a fixed moment, so the results do not depend on the clock.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/Journal.hpp"
#include "app/SaveFile.hpp"
#include "engine/Files.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::test {
namespace {

using base::Json;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr std::string_view kPhrase = "a phrase for tests";
constexpr std::time_t kNow = 1767000000;

// A debt without room or ticket, a minute old at kNow. Tests that need one ordinary, usable entry
// start from this one.
Debt videoReward() {
  return {.key = "key-of-video",
          .playerId = "P1",
          .purpose = Owed::VideoReward,
          .path = "/api/runCloudScript",
          .name = "addCoinsForCBVideoRewards",
          .body = R"({"_ActionId":"addCoinsForCBVideoRewards","_params":{}})",
          .since = kNow - 60};
}

// Unlike the video reward, this one carries a room and a ticket, so a round trip covers those
// fields too.
Debt powerUse() {
  return {.key = "key-of-eye",
          .playerId = "P1",
          .purpose = Owed::PowerUse,
          .path = "/api/runCloudScript",
          .name = "useSpecialPower",
          .body = R"({"_ActionId":"useSpecialPower","_params":{"idx":1,"roomid":"R9"}})",
          .roomId = "R9",
          .since = kNow - 3600,
          .ticket = "ticket-of-P1"};
}

// A message given up, kept for its words to go again under its key.
Debt heldMessage() {
  return {
      .key = "key-of-chat",
      .playerId = "P1",
      .purpose = Owed::ChatMessage,
      .path = "/api/runCloudScript",
      .name = "sendChat",
      .body = R"({"_ActionId":"sendChat","_params":{"roomid":"room-of-chat","chat":"c2VjcmV0","mark":"M"}})",
      .roomId = "room-of-chat",
      .since = kNow - 5,
      .held = true};
}

// Reads as of kNow. Tests that count complaints pass a new list, so that earlier ones are not
// counted again.
std::vector<Debt> read(const Json& stored, std::vector<std::string>& dropped) {
  return readJournal(stored, kNow, dropped);
}

TEST(JournalTest, OutlivesTheSaveFileWithEachFieldEnciphered) {
  TemporaryDirectory documents;
  SaveFile file(documents.path(), kPhrase);
  PlayerRecord record = newPlayerRecord("NL", kNow);
  // The record holds the journal as one text, yet the file stores it as a list with an enciphered
  // text per field, which is why the entries can still be counted on disk.
  record.journal = base::toText(journalJson({videoReward(), powerUse(), heldMessage()}));
  file.saveData(record);

  const std::string onDisk = *engine::readFile(file.path());
  for (const char* secret : {"ticket-of-P1", "key-of-eye", "useSpecialPower", "R9", "room-of-chat"}) {
    EXPECT_THAT(onDisk, Not(HasSubstr(secret)));
  }
  EXPECT_THAT(Json::parse(onDisk)["journal"], SizeIs(3));

  std::vector<std::string> dropped;
  // The record given here supplies defaults. Its country and time differ from those of the saved
  // one.
  const PlayerRecord loaded = file.loadData(newPlayerRecord("US", 0)).value();
  const std::vector<Debt> debts = read(Json::parse(loaded.journal), dropped);
  EXPECT_THAT(dropped, IsEmpty());
  ASSERT_THAT(debts, SizeIs(3));
  // Checked by itself, because if journalJson left this mark out, both sides of the comparison
  // below would lack it alike and still be equal.
  EXPECT_TRUE(debts[2].held);
  EXPECT_EQ(journalJson(debts), journalJson({videoReward(), powerUse(), heldMessage()}));
}

TEST(JournalTest, ADamagedFieldOnDiskCostsOnlyItsOwnDebt) {
  TemporaryDirectory documents;
  SaveFile file(documents.path(), kPhrase);
  PlayerRecord record = newPlayerRecord("NL", kNow);
  record.journal = base::toText(journalJson({videoReward(), powerUse()}));
  file.saveData(record);
  Json stored = Json::parse(*engine::readFile(file.path()));
  // This replaces the enciphered key of the video reward with text that cannot be deciphered.
  // Loading still succeeds, and readJournal then drops that entry with one complaint while the
  // power's use behind it survives.
  stored["journal"][0]["key"] = "not base64!";
  engine::replaceFile(file.path(), stored.dump());

  std::vector<std::string> dropped;
  const PlayerRecord loaded = file.loadData(newPlayerRecord("US", 0)).value();
  EXPECT_THAT(read(Json::parse(loaded.journal), dropped), ElementsAre(Field(&Debt::key, "key-of-eye")));
  EXPECT_THAT(dropped, SizeIs(1));
}

TEST(JournalTest, DropsWhatItCannotUseAndKeepsTheRest) {
  const Json good = journalJson({videoReward()})[0];
  // Copies the usable entry and spoils one field, so a case fails for that field and no other.
  const auto with = [&good](const char* field, Json value) {
    Json entry = good;
    entry[field] = std::move(value);
    return entry;
  };
  // The path loses its leading slash, and the age is one second over the limit, the first that is
  // too old. The null stands for a field that could not be read.
  const struct {
    const char* what;
    Json entry;
  } cases[] = {
      {"an unknown kind", with("for", "lottery")},
      {"no key", with("key", "")},
      {"a damaged field", with("body", nullptr)},
      {"no path", with("path", "runCloudScript")},
      {"older than its answer is kept", with("since", kNow - Journal::kMaxAgeSeconds - 1)},
      {"no entry at all", Json(7)},
  };
  for (const auto& [what, entry] : cases) {
    std::vector<std::string> dropped;
    // The spoiled entry comes first, so reading has to go on past it to reach the usable one.
    EXPECT_THAT(read(Json::array({entry, good}), dropped), ElementsAre(Field(&Debt::key, "key-of-video")))
        << what;
    EXPECT_THAT(dropped, SizeIs(1)) << what;
  }

  std::vector<std::string> dropped;
  // A journal that is no list gives no debts and a single complaint, not an exception.
  EXPECT_THAT(read(Json::object(), dropped), IsEmpty());
  EXPECT_THAT(dropped, SizeIs(1));
}

// As the rest of the save file does, the journal keeps what a later version wrote into an entry, for that
// version to read again, through this one's reading and writing and the save file's cipher.
TEST(JournalTest, KeepsTheFieldsOfALaterVersionInTheEntriesItKnows) {
  // Starting from an entry this version wrote makes the added fields the only difference. They
  // cover a number, a text and a nested object, so nothing may depend on their type.
  Json later = journalJson({videoReward()})[0];
  later["attempts"] = 3;
  later["reason"] = "a later version's own";
  later["more"] = {{"room", "R2"}, {"turns", Json::array({1, 2})}};
  std::vector<std::string> dropped;
  const std::vector<Debt> debts = read(Json::array({later}), dropped);
  ASSERT_THAT(debts, SizeIs(1));
  EXPECT_THAT(dropped, IsEmpty());
  // Comparing whole entries shows that the unknown fields come back unchanged beside the known
  // ones.
  EXPECT_EQ(journalJson(debts)[0], later);

  TemporaryDirectory documents;
  SaveFile file(documents.path(), kPhrase);
  PlayerRecord record = newPlayerRecord("NL", kNow);
  record.journal = base::toText(journalJson(debts));
  file.saveData(record);
  // A field this version does not know is enciphered like the others and must not show in the
  // file.
  EXPECT_THAT(*engine::readFile(file.path()), Not(HasSubstr("a later version's own")));
  const PlayerRecord loaded = file.loadData(newPlayerRecord("US", 0)).value();
  // The second trip uses the same list of complaints, so the check below covers both readings.
  EXPECT_EQ(journalJson(read(Json::parse(loaded.journal), dropped))[0], later);
  EXPECT_THAT(dropped, IsEmpty());
}

// The services answer a power's use alike for as long as its room is open, however long that is.
TEST(JournalTest, KeepsAPowersUseWhateverItsAge) {
  Debt old = powerUse();
  // The same age makes a video reward drop out in the test above, so it is the purpose that
  // decides here.
  old.since = kNow - Journal::kMaxAgeSeconds - 1;
  std::vector<std::string> dropped;
  EXPECT_THAT(read(journalJson({old}), dropped), ElementsAre(Field(&Debt::key, "key-of-eye")));
  EXPECT_THAT(dropped, IsEmpty());
}

// The entries share one time, so their place in the list tells which are newest. Of key-0 onwards,
// five too many, the first five go and key-5 becomes the front. The five together cause one
// complaint.
TEST(JournalTest, KeepsTheNewestWithinItsBound) {
  std::vector<Debt> many;
  for (std::size_t i = 0; i < Journal::kMaxDebts + 5; ++i) {
    many.push_back(videoReward());
    many.back().key = "key-" + std::to_string(i);
  }
  std::vector<std::string> dropped;
  const std::vector<Debt> kept = read(journalJson(many), dropped);
  ASSERT_THAT(kept, SizeIs(Journal::kMaxDebts));
  EXPECT_EQ(kept.front().key, "key-5");
  EXPECT_EQ(kept.back().key, many.back().key);
  EXPECT_THAT(dropped, SizeIs(1));
}

}  // namespace
}  // namespace quillori::test
