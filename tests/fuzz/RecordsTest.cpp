#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/SaveFile.hpp"
#include "app/Settings.hpp"
#include "engine/Files.hpp"
#include "fuzz/Fuzzer.hpp"
#include "rules/RoomJson.hpp"
#include "rules/uBotComp.hpp"
#include "server/support/Installation.hpp"
#include "support/Rooms.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::test {
namespace {

using rules::Room;
using testing::HasSubstr;

std::string roomWithEveryField() {
  Room room = roomOf({.own = "CAT ? S - D O G", .opponent = "B IRE N L U E ?", .calledCards = 1});
  room.swapedCard = {"THEM", 2};
  room.sc = {0, "ME"};
  room.submitedWord = room.lastword = {"DOG", 6, room.lastMove};
  room.lastAction = {rules::Action::Submit, "DOG", 6};
  room.players[0].FacebookInfo = {"1234"};
  room.players[0].lastPuff = std::chrono::hours(3);
  room.players[0].getCoins = room.players[0].balance = room.players[0].getHighestScore = 10;
  return roomToText(room);
}

/// Whatever the reader lets through, the referee and the computer must be able to work on.
void playOn(const Room& room) {
  const auto words = std::to_array<std::string>({"CATS", "DOGS", "FIRE", "GO"});
  rules::uBotComp::wordfinder1(rules::wordUnits(room.players[1], room.players[0]), words, rules::Level::Hard);
  rules::endTurn(room, {.room = room, .currentPlayerId = room.turn, .submitIndex = 0}, room.lastMove);
  rules::endTurn(room, {.room = room, .currentPlayerId = room.turn, .finishGame = true}, room.lastMove);
  rules::endTurnSuperSwap(room, {room, room.turn}, room.lastMove);
}

TEST(Fuzz, ARoomIsRefusedOrReadWithNothingLost) {
  const std::string text = roomWithEveryField();
  Fuzzer::run(100, [&](Fuzzer& fuzzer) {
    Room room;
    try {
      room = rules::roomFromText(fuzzer.damaged(text));
    } catch (const rules::JsonError& error) {
      EXPECT_THAT(error.what(), HasSubstr("room"));
      return;
    }
    EXPECT_TRUE(rules::roomFromText(roomToText(room)) == room) << fuzzer.latest();
    playOn(room);
  });
}

TEST(Fuzz, ASaveFileIsReadOrKeptAside) {
  PlayerRecord good = newPlayerRecord("NL", 1'500'000'000);
  good.authentication.DisplayName = "Åsa";
  good.Achv_win_diff_language = {"EN", "SE"};
  Fuzzer::run(20, [&](Fuzzer& fuzzer) {
    const TemporaryDirectory documents;
    SaveFile file(documents.path(), "pass phrase");
    // Damage to the file seldom survives the cipher, so half of the rounds damage the record beneath it.
    const bool isBeneath = fuzzer.random().coinFlip();
    file.saveData(isBeneath ? readPlayerRecord(fuzzer.mutated(toJson(good)), {}) : good);
    if (!isBeneath) engine::replaceFile(file.path(), fuzzer.damaged(*engine::readFile(file.path())));

    std::optional<PlayerRecord> loaded;
    try {
      loaded = file.loadData({});
    } catch (const std::runtime_error&) {
      EXPECT_TRUE(std::filesystem::exists(file.path().string() + ".unusable-1"));
      return;
    }
    file.saveData(loaded.value());
    EXPECT_EQ(toJson(file.loadData({}).value()), toJson(*loaded));
  });
}

TEST(Fuzz, SettingsAreReadOrRefusedByName) {
  const std::string text = *engine::readFile(Installation().options().resourceDirectory / "settings.toml");
  const TemporaryDirectory folder;
  const std::filesystem::path file = folder.path() / "settings.toml";
  const std::function<void()> readers[] = {[&] { readSettings(file, engine::Store::Amazon); },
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
