/*
 * Saves player records to a temporary folder, looks at the file as it lies on disk, and loads it
 * again. A leaf on disk is a text of its own, enciphered around a small JSON object, so the tests
 * can spoil one and see what the rest does. Wrapped C functions let a chosen step of writing fail,
 * to show that a save either takes effect whole or leaves the earlier file.
 */
#include <cerrno>
#include <cstdio>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/SaveFile.hpp"
#include "engine/Files.hpp"
#include "support/TemporaryDirectory.hpp"

namespace {

/// How many more steps of writing a file succeed; none fails while it is negative.
int stepsBeforeFailure = -1;

// With 2, two calls succeed, the third fails, and the count is then -1, so later calls succeed
// again. That leaves cleaning up and loading after a failure undisturbed. A negative count returns
// before it is lowered.
bool fails() {
  if (stepsBeforeFailure < 0 || stepsBeforeFailure-- > 0) return false;
  errno = EIO;
  return true;
}

}  // namespace

// The linker sends the program's calls of these functions here.
extern "C" {
// With the linker's wrap option, a call of rename goes to __wrap_rename, and __real_rename reaches
// the library's own. The names must stay unmangled for this, hence the C linkage.
int __real_mkostemp(char*, int);
std::size_t __real_fwrite(const void*, std::size_t, std::size_t, std::FILE*);
int __real_fflush(std::FILE*);
int __real_fdatasync(int);
int __real_rename(const char*, const char*);

int __wrap_mkostemp(char* name, int flags) {
  return fails() ? -1 : __real_mkostemp(name, flags);
}
std::size_t __wrap_fwrite(const void* data, std::size_t size, std::size_t count, std::FILE* file) {
  // A failure here writes half of the items, as a disk that fills up would, so part of the data
  // really is in the file.
  return __real_fwrite(data, size, fails() ? count / 2 : count, file);
}
int __wrap_fflush(std::FILE* file) {
  return fails() ? EOF : __real_fflush(file);
}
int __wrap_fdatasync(int descriptor) {
  return fails() ? -1 : __real_fdatasync(descriptor);
}
int __wrap_rename(const char* from, const char* to) {
  return fails() ? -1 : __real_rename(from, to);
}
}

namespace quillori::test {
namespace {

using base::Json;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

constexpr std::string_view kPhrase = "a phrase for tests";

// Coins, music, game mode and background differ from the defaults that damaged leaves take, so a
// value lost on the way shows in a comparison.
PlayerRecord usedRecord() {
  PlayerRecord record = newPlayerRecord("SE", 1715688000);
  // The password is all digits, to show that it stays a text and does not come back as a number.
  record.authentication = {
      .isSignedIn = true, .userName = "Åsa", .password = "123456", .ticket = "ticket-of-asa"};
  record.selection.gameMode = rules::GameMode::Fast;
  record.selection.opponentFrom = OpponentFrom::Bot;
  record.selection.background = 11;
  record.relay.region.game = "EU";
  record.switches.musicOn = false;
  record.coins = 7654321;
  record.unlockedBackgrounds[3] = true;
  record.achievementMarks[31] = 132;
  // These texts look like a number and a flag, and must remain texts.
  record.invitedFriends = {"1001", "true"};
  record.matchesAtRatingAsk = 0;
  return record;
}

class SaveFileTest : public testing::Test {
 protected:
  Json onDisk() { return Json::parse(*engine::readFile(file.path())); }
  // The plain text of a leaf is an object such as {"value":12}, which is how the type of the value
  // survives enciphering. The cipher must have the same phrase as the file.
  Json leaf(const Json& stored) { return Json::parse(*cipher.decipher(stored.get<std::string>()))["value"]; }
  // The defaults have another country and time than usedRecord(), so a field that falls back to
  // them is noticed. With no file to load, value() throws.
  PlayerRecord load() { return file.loadData(newPlayerRecord("US", 0)).value(); }

  // Must be declared before the file: members are built in this order, and the file needs the
  // folder's path.
  TemporaryDirectory documents;
  SaveFile file{documents.path(), kPhrase};
  base::TextCipher cipher{kPhrase};
};

TEST_F(SaveFileTest, HoldsNoReadableValueAndKeepsEachLeafsType) {
  // Before the first save there is nothing to load, which gives an empty result and not an
  // exception.
  EXPECT_FALSE(file.loadData({}));
  file.saveData(usedRecord());

  EXPECT_EQ(file.path(), documents.path() / "Quillori/save.kpw");
  EXPECT_EQ(status(file.path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // The colon before true and false finds a flag written openly as a JSON value.
  for (const char* value : {"Åsa", "123456", "ticket-of-asa", "7654321", ":true", ":false", "\"SE\""}) {
    EXPECT_THAT(*engine::readFile(file.path()), Not(HasSubstr(value)));
  }
  const Json stored = onDisk();
  EXPECT_EQ(leaf(stored["authentication"]["pid"]), Json("123456"));
  EXPECT_EQ(leaf(stored["setting"]["isMusic"]), Json(false));
  EXPECT_EQ(leaf(stored["RateUsShowLatest"]), Json(0));
  // Backgrounds are counted from one on disk: 11 in the record is stored as 12.
  EXPECT_EQ(leaf(stored["selection"]["backgroundIdx"]), Json(12));
  EXPECT_EQ(leaf(stored["background"][3]), Json(1));
  // These two are empty lists while nothing has been earned. The second becomes a number later, as
  // another test shows.
  EXPECT_EQ(stored["Achv_win_diff_language"], Json::array());
  EXPECT_EQ(stored["Achv_special_action"], Json::array());
  EXPECT_EQ(toJson(load()), toJson(usedRecord()));
}

// fixtures/earlier-save.kpw is usedRecord() as an earlier version of the game saved it, before its modules
// and functions were renamed. Change neither: a player's file must go on loading whatever the code is called.
TEST_F(SaveFileTest, AFileSavedByAnEarlierVersionLoadsAsItWasSaved) {
  // Nothing has been saved in this test, and copy_file does not create missing folders.
  fs::create_directories(file.path().parent_path());
  fs::copy_file(fs::path(QUILLORI_APP_FIXTURES) / "earlier-save.kpw", file.path());
  EXPECT_EQ(toJson(load()), toJson(usedRecord()));
}

// A reply that comes after a restart is held to the figures taken before it.
TEST_F(SaveFileTest, KeepsWhereTheFiguresTakenStandInTheOrderOfChanges) {
  PlayerRecord record = usedRecord();
  // Five thousand million does not fit in 32 bits, so a narrower type on the way would change it.
  record.figuresTaken = {.coins = 5'000'000'000, .holdings = 12};
  file.saveData(record);
  const PlayerRecord loaded = load();
  EXPECT_EQ(loaded.figuresTaken.coins, 5'000'000'000);
  EXPECT_EQ(loaded.figuresTaken.holdings, 12);
}

TEST_F(SaveFileTest, AnEmptiedTextStaysEmptyAndTheAllPowersMarkIsANumberOnceEarned) {
  PlayerRecord record = usedRecord();
  // If the picture were empty from the start, clearing it would prove nothing.
  ASSERT_FALSE(record.authentication.picture.empty());
  record.authentication.picture.clear();
  record.allPowersMark = 123;
  file.saveData(record);
  EXPECT_EQ(leaf(onDisk()["Achv_special_action"]), Json(123));
  const PlayerRecord loaded = load();
  // A text saved as empty must not be mistaken for a missing one and given its default.
  EXPECT_EQ(loaded.authentication.picture, "");
  EXPECT_EQ(loaded.allPowersMark, 123);
}

// Each change damages the file differently: text that cannot be deciphered, a leaf in place of a
// whole group, a missing leaf, a number out of range, and a plain number instead of an enciphered
// text. The neighbours must keep their values.
TEST_F(SaveFileTest, DamagedLeavesTakeTheirDefaultsAndUnknownOnesAreKept) {
  file.saveData(usedRecord());
  Json stored = onDisk();
  stored["coin"] = "not base64!";
  stored["setting"] = cipher.encipher(R"({"value":3})");
  stored["selection"].erase("gMode");
  // On disk 12 loads as background 11, so 13 is one too many and falls back to 0.
  stored["selection"]["backgroundIdx"] = cipher.encipher(R"({"value":13})");
  stored["selection"]["later"] = cipher.encipher(R"({"value":1.5})");
  stored["achievement"][0] = 5;
  engine::replaceFile(file.path(), stored.dump());

  const PlayerRecord record = load();
  EXPECT_EQ(record.coins, 0);
  EXPECT_TRUE(record.switches.musicOn);
  EXPECT_EQ(record.selection.gameMode, rules::GameMode::Normal);
  EXPECT_EQ(record.selection.background, 0);
  EXPECT_EQ(record.achievementMarks[31], 132);
  EXPECT_EQ(record.authentication.userName, "Åsa");
  file.saveData(record);
  // A leaf this version does not know has to survive both loading and the save after it.
  EXPECT_EQ(leaf(onDisk()["selection"]["later"]), Json(1.5));
}

TEST_F(SaveFileTest, AnUnusableFileIsSetAsideAndNeverOverwritten) {
  // Enciphered with another phrase, this file is well-formed but cannot be read. The other two
  // contents are JSON cut short and JSON of the wrong kind.
  SaveFile(documents.path(), "another phrase").saveData(usedRecord());
  int number = 0;
  for (const std::string& contents :
       {*engine::readFile(file.path()), std::string("{\"coin"), std::string("[]")}) {
    engine::replaceFile(file.path(), contents);
    EXPECT_THROW(file.loadData({}), std::runtime_error);
    file.saveData({});
    // Saving goes on working after the failed load, and the unusable contents are found under the
    // next number: 1, 2, then 3. An earlier one is therefore not replaced.
    EXPECT_EQ(engine::readFile(file.path().string() + ".unusable-" + std::to_string(++number)), contents);
  }
}

TEST_F(SaveFileTest, IsWholeAfterAFailureAtAnyStepOfWriting) {
  PlayerRecord record = usedRecord();
  file.saveData(record);
  // Coins of 1 against 7654321 tell the new record from the old one.
  record.coins = 1;
  int step = 0;
  // Round 0 fails at the first wrapped call, round 1 at the second, and so on until a save meets
  // no failure. Ending at 5 means that a save makes five such calls.
  for (;; ++step) {
    stepsBeforeFailure = step;
    try {
      file.saveData(record);
      break;
    } catch (const std::runtime_error&) {
      EXPECT_EQ(toJson(load()), toJson(usedRecord())) << "step " << step;
      // One entry in the folder means that no half-written temporary file was left behind.
      EXPECT_EQ(std::distance(fs::directory_iterator(file.path().parent_path()), {}), 1);
    }
  }
  // The successful round used up its five steps and left the count at 0, so the next wrapped call
  // would fail without this.
  stepsBeforeFailure = -1;
  EXPECT_EQ(step, 5);
  EXPECT_EQ(load().coins, 1);
}

}  // namespace
}  // namespace quillori::test
