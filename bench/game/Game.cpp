// Plays whole matches and visits every screen by touches, and measures what the game holds on to and how long
// its handlers take; then sets the real game's start and its still lobby beside a bare SDL window.

#include <cstdlib>

#include <fmt/core.h>

#include "Launch.hpp"
#include "Rounds.hpp"
#include "app/GuestLogin.hpp"
#include "app/SaveFile.hpp"

using namespace quillori;
using Milliseconds = std::chrono::duration<double, std::milli>;

namespace {

constexpr int kRounds = 50;
constexpr int kCensusEvery = 10;
constexpr Milliseconds kLongestHandler{50};
constexpr double kMostMemoryGrowth = 0.10;
constexpr double kMostStillLobbyShare = 0.02;
constexpr int kLaunches = 3;
/// Long enough for the game to sign in and settle in the lobby.
constexpr std::chrono::seconds kLobbySettles{10};
constexpr std::chrono::seconds kStillFor{10};
constexpr std::chrono::seconds kGameRunsFor{5};

double megabytes(std::size_t bytes) {
  return static_cast<double>(bytes) / (1 << 20);
}

std::string describe(const bench::Census& census) {
  return fmt::format(
      "{} display objects, {} timers, {} textures, {:.1f} MB resident ({:.1f} MB with the freed memory "
      "kept), "
      "{:.1f} MB of heap",
      census.displayObjects, census.timers, census.textures, megabytes(census.residentBytes),
      megabytes(census.keptBytes), megabytes(census.heapBytes));
}

/// A round is a match against the computer, at each level in turn, and a visit to every screen.
bool playRounds(int rounds) {
  bench::Rounds game;
  std::vector<Milliseconds> longest;
  std::optional<bench::Census> first;
  bench::Census last;
  for (int round = 1; round <= rounds; ++round) {
    game.takeLongestHandler();
    game.playMatch(static_cast<rules::Level>(round % 3));
    longest.emplace_back(game.takeLongestHandler());
    game.visitEveryScreen();
    if (round != 1 && round % kCensusEvery != 0 && round != rounds) continue;
    last = game.census();
    if (!first) first = last;
    fmt::print("After {:2} rounds: {}\n", round, describe(last));
  }
  const std::vector<std::string> errors = game.takeErrors();

  // The first press of single player also makes and seeds the computer's word tables, once for good; that
  // is no part of a normal match, so the first is shown apart.
  const Milliseconds firstMatch = longest.front();
  longest.erase(longest.begin());
  const Milliseconds worst = *std::ranges::max_element(longest);
  const auto over = std::ranges::count_if(longest, [](Milliseconds time) { return time > kLongestHandler; });
  std::ranges::sort(longest);
  fmt::print(
      "The longest handler of each of {} later matches against the computer: median {:.1f} ms, at most "
      "{:.1f} "
      "ms; {} over {} ms. In the first, which seeds the computer's words: {:.1f} ms\n",
      longest.size(), longest[longest.size() / 2].count(), worst.count(), over, kLongestHandler.count(),
      firstMatch.count());
  const double growth =
      static_cast<double>(last.residentBytes) / static_cast<double>(first->residentBytes) - 1;
  fmt::print("Memory grew by {:.1f}% (at most {:.0f}%)\n", 100 * growth, 100 * kMostMemoryGrowth);
  for (const std::string& error : errors) {
    fmt::print("Error: {}\n", error);
  }
  return worst <= kLongestHandler && last.displayObjects <= first->displayObjects &&
         last.timers <= first->timers && last.textures <= first->textures && growth <= kMostMemoryGrowth &&
         errors.empty();
}

/// Holds a signed-in guest's data folder and the services that know them.
class Guest : public test::Journey {
 public:
  void TestBody() override {}

  /// Has the guest reach the lobby once by the test driver, and leave.
  void signIn() {
    const test::Account account = world().newAccount("Anna");
    test::Phone phone(world(), folder_.path(), {.device = "android", .language = rules::Language::English});
    PlayerRecord record = phone.app.Player;
    record.authentication = {
        .isLogin = true, .deviceID = true, .PlayFabId = account.id, .DisplayName = account.name};
    record.isNeedShowHelp = false;
    SaveFile(folder_.path(), phone.settings.savePassPhrase).saveData(record);
    engine::replaceFile(folder_.path() / kDeviceIdFile, account.deviceId);
    engine::replaceFile(folder_.path() / kPhonePermissionFile, "");
    phone.start();
    phone.waitForLobby();
    phone.exit();
  }

  std::vector<std::string> gameArguments() {
    return {(bench::programFolder() / "quillori").string(),
            "--device",
            "android",
            "--data",
            folder_.path().string(),
            "--server",
            world().server().url()};
  }

 private:
  test::TemporaryDirectory folder_;
};

std::string spread(std::vector<double> values, std::string_view unit) {
  std::ranges::sort(values);
  return fmt::format("median {:.1f} {}, {:.1f} to {:.1f}", values[values.size() / 2], unit, values.front(),
                     values.back());
}

/// The real game's start beside a bare window's, taking turns.
bool compareStarts() {
  const test::TemporaryDirectory data;
  const test::TemporaryDirectory services;
  setenv("XDG_DATA_HOME", services.path().c_str(), 1);
  std::vector<double> bareFrames, bareMemory, gameFrames, gameMemory;
  bool started = true;
  for (int launch = 0; launch < kLaunches; ++launch) {
    const bench::Launched bare =
        bench::launch({.arguments = {(bench::programFolder() / "bare_window").string()}});
    const bench::Launched game =
        bench::launch({.arguments = {(bench::programFolder() / "quillori").string(), "--device", "android",
                                     "--data", data.path().string()},
                       .runFor = kGameRunsFor});
    started = started && bare.firstFrame && game.firstFrame && bare.endedWell && game.endedWell;
    if (!bare.firstFrame || !game.firstFrame) continue;
    bareFrames.push_back(bare.firstFrame->count());
    gameFrames.push_back(game.firstFrame->count());
    bareMemory.push_back(bare.peakMegabytes);
    gameMemory.push_back(game.peakMegabytes);
  }
  if (bareFrames.empty()) {
    fmt::print("Neither program showed a frame\n");
    return false;
  }
  fmt::print("First frame, {} starts each: bare SDL window {}; the game {}\n", bareFrames.size(),
             spread(bareFrames, "ms"), spread(gameFrames, "ms"));
  fmt::print("Peak memory: bare SDL window {}; the game, over its first {} s, {}\n", spread(bareMemory, "MB"),
             kGameRunsFor.count(), spread(gameMemory, "MB"));
  if (!started) fmt::print("A start failed: a program showed no frame or did not end well\n");
  return started;
}

/// The real game, signed in, left alone in the lobby.
bool measureStillLobby() {
  Guest guest;
  guest.signIn();
  const bench::Launched game =
      bench::launch({.arguments = guest.gameArguments(), .settle = kLobbySettles, .measureFor = kStillFor});
  fmt::print("A still lobby used {:.2f}% of a core over {} s (at most {:.0f}%)\n", 100 * game.cpuShare,
             kStillFor.count(), 100 * kMostStillLobbyShare);
  return game.firstFrame && game.endedWell && game.cpuShare <= kMostStillLobbyShare;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : kRounds;
  bool kept = true;
  // The machine that measures may have no sound card; the games it starts all play to none.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    const bench::Display display;
    fmt::print("The windows open on {}\n", display.name());
    kept = compareStarts() && kept;
    kept = measureStillLobby() && kept;
  }
  kept = playRounds(std::max(rounds, 2)) && kept;
  return kept ? 0 : 1;
}
