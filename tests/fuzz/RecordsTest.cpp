/*
 * Damages good text at random and holds three readers to one bargain: they read what they are
 * given, or refuse it in the way they promise. Fuzzer::run calls each test's function for a number
 * of rounds, and the function asks the fuzzer for the damaged text. A room or a player's record
 * that is read must also survive being written and read again, and a room must then be fit to play
 * on.
 */
#include <algorithm>
#include <filesystem>
#include <regex>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/SaveFile.hpp"
#include "app/Settings.hpp"
#include "engine/Files.hpp"
#include "fuzz/Fuzzer.hpp"
#include "rules/ComputerMove.hpp"
#include "rules/RoomJson.hpp"
#include "server/support/Installation.hpp"
#include "support/Rooms.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::test {
namespace {

using rules::Room;
using testing::HasSubstr;
using testing::StartsWith;

std::string roomWithEveryField() {
  Room room = roomOf({.own = "CAT ? S - D O G", .opponent = "B IRE N L U E ?", .calledCards = 1});
  room.swapMark = {"THEM", 2};
  room.chargeMark = {0, "ME"};
  room.submittedWord = room.lastWord = {"DOG", 6, room.lastMove};
  room.lastAction = {rules::Action::Submit, "DOG", 6};
  room.players[0].social = {"1234"};
  room.players[0].lastPoke = std::chrono::hours(3);
  room.players[0].coinsWon = room.players[0].balance = room.players[0].newBestScore = 10;
  return roomToText(room);
}

/// Checks that an error names a field that the document has, or a member that its object lacks or that lies
/// in a null, which counts as missing. "room.players[2].score must be a whole number" names /players/1/score,
/// since errors count items from 1.
void expectNamesAField(const nlohmann::json& document, std::string_view error) {
  // Without a space, find gives npos and the path is the whole error, which the size check below
  // refuses: a name must be followed by a reason.
  const std::string path(error.substr(0, error.find(' ')));
  ASSERT_TRUE(path.starts_with("room") && path.size() < error.size()) << error;
  static const std::regex kStep(R"(\.([^.\[]+)|\[(\d+)\])");
  const nlohmann::json* value = &document;
  // The first four characters are the word room itself. From "room.players[2].score" come the
  // steps players, 2 and score; a bare "room" gives none and names the whole document.
  for (auto step = std::sregex_iterator(path.begin() + 4, path.end(), kStep); step != std::sregex_iterator();
       ++step) {
    if (value->is_null()) return;
    if ((*step)[1].matched) {
      const bool isLast = std::next(step) == std::sregex_iterator();
      ASSERT_TRUE(value->is_object()) << error;
      const auto member = value->find((*step)[1].str());
      if (member == value->end()) {
        EXPECT_TRUE(isLast) << error;
        return;
      }
      value = &*member;
    } else {
      const std::size_t item = std::stoul((*step)[2].str());
      // Item 0 must be refused before the subtraction below, which would wrap round in an unsigned
      // number.
      ASSERT_TRUE(value->is_array() && item >= 1 && item <= value->size()) << error;
      value = &(*value)[item - 1];
    }
  }
}

/// Whatever the reader lets through, the referee and the computer must be able to work on.
void playOn(const Room& room) {
  const auto words = std::to_array<std::string>({"CATS", "DOGS", "FIRE", "GO"});
  rules::computerMove::findWord(rules::wordUnits(room.players[1], room.players[0]), words,
                                rules::Level::Hard);
  // The room is const, so the three turns each start from the same state. Their results are
  // dropped, as only a throw or a crash matters.
  rules::endTurn(room, {.room = room, .playerId = room.playerToMove, .submittedColumn = 0}, room.lastMove);
  rules::endTurn(room, {.room = room, .playerId = room.playerToMove, .finishes = true}, room.lastMove);
  rules::endTurnSuperSwap(room, {room, room.playerToMove}, room.lastMove);
}

TEST(Fuzz, ARoomIsRefusedOrReadWithNothingLost) {
  const std::string text = roomWithEveryField();
  Fuzzer::run(100, [&](Fuzzer& fuzzer) {
    Room room;
    try {
      room = rules::roomFromText(fuzzer.damaged(text));
    } catch (const base::JsonError& error) {
      // Parsing without exceptions gives a discarded value for broken JSON, which tells a text
      // that is no JSON from JSON with a bad field.
      const auto document = nlohmann::json::parse(fuzzer.latest(), nullptr, false);
      if (document.is_discarded()) {
        EXPECT_THAT(error.what(), StartsWith("room is not valid JSON"));
      } else {
        expectNamesAField(document, error.what());
      }
      return;
    }
    // Compared as rooms, not as texts, since the damaged text may be laid out otherwise than the
    // writer's.
    EXPECT_TRUE(rules::roomFromText(roomToText(room)) == room) << fuzzer.latest();
    playOn(room);
  });
}

TEST(Fuzz, ASaveFileIsReadOrKeptAside) {
  PlayerRecord good = newPlayerRecord("NL", 1'500'000'000);
  good.authentication.displayName = "Åsa";
  good.winLanguages = {"EN", "SE"};
  Fuzzer::run(20, [&](Fuzzer& fuzzer) {
    const TemporaryDirectory documents;
    SaveFile file(documents.path(), "pass phrase");
    // Damage to the file seldom survives the cipher, so half of the rounds damage the record beneath it.
    const bool isBeneath = fuzzer.random().coinFlip();
    // The mutated record is read outside the try, so a refusal by readPlayerRecord is not excused
    // by the catch below.
    file.saveData(isBeneath ? readPlayerRecord(fuzzer.mutated(toJson(good)), {}) : good);
    if (!isBeneath) engine::replaceFile(file.path(), fuzzer.damaged(*engine::readFile(file.path())));

    std::optional<PlayerRecord> loaded;
    try {
      loaded = file.loadData({});
    } catch (const std::runtime_error&) {
      // The directory is new in each round, so the first file put aside in it has the number 1.
      EXPECT_TRUE(std::filesystem::exists(file.path().string() + ".unusable-1"));
      return;
    }
    // value() throws when nothing was loaded: a file that exists must give a record or an error,
    // not silence.
    file.saveData(loaded.value());
    EXPECT_EQ(toJson(file.loadData({}).value()), toJson(*loaded));
  });
}

TEST(Fuzz, SettingsAreReadOrRefusedByName) {
  const std::string text = *engine::readFile(Installation().options().resourceDirectory / "settings.toml");
  const TemporaryDirectory folder;
  const std::filesystem::path file = folder.path() / "settings.toml";
  const std::function<void()> readers[] = {[&] { readSettings(file, engine::AppStore::Amazon); },
                                           [&] { server::readSettings(file); }};
  Fuzzer::run(100, [&](Fuzzer& fuzzer) {
    engine::replaceFile(file, fuzzer.garbled(text));
    for (const auto& read : readers) {
      try {
        read();
      } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string()));
      }
    }
  });
}

}  // namespace
}  // namespace quillori::test
