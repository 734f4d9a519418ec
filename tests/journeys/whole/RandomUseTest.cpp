#include <cstdlib>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "RandomUser.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

// QUILLORI_RANDOM_EVENTS makes each run longer, and QUILLORI_RANDOM_SEED makes it another.
namespace quillori::test {
namespace {

/// Where a run begins, as the taps that lead there from the lobby.
struct Start {
  const char* name;
  std::vector<const char*> taps;
  GameState state;
};

const std::vector<Start> kStarts{
    {"AccountMenu", {}, GameState::AccountMenu},
    {"Lobby", {}, GameState::MainScreen},
    {"ComputerMatch", {}, GameState::BotGamePlay},
    {"OnlineMatch", {"btnYourTurn"}, GameState::GamePlay},
    {"Tutorial", {"bHeaderNewGame", "btnFlag", "btnTutorial"}, GameState::Tutorial},
    {"CreateGame", {"bHeaderNewGame", "btnFlag"}, GameState::CreateGame},
    {"Store", {"bHeaderCoin"}, GameState::Store},
    {"Leaderboards", {"btnGC"}, GameState::Achievement},
    {"Settings", {"btnSetting"}, GameState::Setting},
};

int numberFrom(const char* variable, int fallback) {
  const char* const value = std::getenv(variable);
  return value ? std::stoi(value) : fallback;
}

class RandomUse : public Journey, public testing::WithParamInterface<int> {
 protected:
  Phone& begin(const Start& start, std::uint64_t seed) {
    const PhoneOptions options{.device = std::string(engine::devices()[seed % engine::devices().size()].name),
                               .seed = seed};
    if (start.state == GameState::AccountMenu) return newPhone(options);

    anna = world().newAccount("Anna");
    games = {runningGame(world(), anna, bob), runningGame(world(), bob, anna),
             inviteToGame(world(), bob, anna)};
    Phone& phone = phoneOf(anna, {.device = options.device, .seed = seed, .record = [](PlayerRecord& record) {
                                    record.isInfoPushNotif = true;
                                  }});
    phone.waitForLobby();
    phone.wait(2s);
    for (const char* id : start.taps) {
      phone.tap(id);
      phone.wait(2s);
    }
    if (start.state == GameState::BotGamePlay) {
      phone.app.Player.selection.language = rules::Language::English;
      TablePlayer(phone, phone.app).startComputerMatch();
    }
    return phone;
  }

  /// Bob answers, and writes, while Anna is busy.
  void letBobPlay(const std::string& game) {
    const rules::Room room = storedRoom(world(), bob, game);
    if (room.isOpen() && room.turn == bob.id) passTurn(world(), bob, game);
    sendChat(world(), bob, game);
  }

  const Account bob = world().newAccount("Bob");
  Account anna;
  std::vector<std::string> games;
};

TEST_P(RandomUse, NothingBreaksAndThereIsAlwaysAWayHome) {
  constexpr int kEventsBetweenBobsTurns = 50;
  const Start& start = kStarts[GetParam()];
  const std::uint64_t seed = numberFrom("QUILLORI_RANDOM_SEED", 0) * kStarts.size() + GetParam();
  Phone& phone = begin(start, seed);
  phone.waitForState(start.state);

  RandomUser user(phone, seed, [&] { restart(phone); });
  const int events = numberFrom("QUILLORI_RANDOM_EVENTS", 300);
  for (int event = 1; event <= events; ++event) {
    const GameState before = phone.app.gameState;
    user.act();
    if (event % kEventsBetweenBobsTurns == 0 && !games.empty())
      letBobPlay(games[event / kEventsBetweenBobsTurns % games.size()]);
    ASSERT_THAT(phone.takeErrors(), testing::IsEmpty())
        << fmt::format("at event {}, in {}", event, nameOf(before));
  }
  EXPECT_TRUE(user.findWayHome()) << "stuck in " << nameOf(phone.app.gameState) << ": "
                                  << phone.sight().describe();
}

INSTANTIATE_TEST_SUITE_P(From, RandomUse, testing::Range<int>(0, kStarts.size()),
                         [](const auto& run) { return kStarts[run.param].name; });

}  // namespace
}  // namespace quillori::test
