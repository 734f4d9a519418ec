// Plays whole matches and visits every screen by touches, and measures what the game holds on to and how long
// its handlers take; then sets the real game's start and its still lobby beside a bare SDL window.

#include <cstdlib>
#include <regex>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "BareWindow.hpp"
#include "Launch.hpp"
#include "Rounds.hpp"
#include "app/GuestLogin.hpp"
#include "app/SaveFile.hpp"
#include "engine/Files.hpp"

using namespace quillori;
using Milliseconds = std::chrono::duration<double, std::milli>;

namespace {

constexpr int kRounds = 50;
constexpr int kCensusEvery = 10;
/// From this round on, what the game holds stays the same.
constexpr int kFlatFrom = 10;
constexpr Milliseconds kLongestHandler{50};
constexpr double kMostMemoryGrowth = 0.10;
/// Of what a bare window takes.
constexpr double kMostFirstFrame = 1.5;
constexpr double kMostPeakMemory = 1.5;
constexpr double kMostResidentAfterRounds = 1.6;
constexpr double kMostStillShare = 0.02;
/// Of one core, for a screen on which something always moves.
constexpr double kMostMovingShare = 0.60;
constexpr int kLaunches = 3;
/// Long enough for the game to sign in and settle in the lobby.
constexpr std::chrono::seconds kLobbySettles{10};
/// Long enough for the account menu to have come in; its sun turns, its glow and its shine go on for good.
constexpr std::chrono::seconds kMenuSettles{6};
/// For the offer that may open as the match starts to have come in.
constexpr std::chrono::seconds kTableSettles{4};
constexpr std::chrono::seconds kMeasuredFor{10};
constexpr std::chrono::seconds kGameRunsFor{5};

double megabytes(std::size_t bytes) {
  return static_cast<double>(bytes) / (1 << 20);
}

std::string describe(const bench::Census& census) {
  return fmt::format(
      "{} display objects, {} timers, {} textures of {:.1f} MB, {:.1f} MB resident ({:.1f} MB with the "
      "freed memory kept), {:.1f} MB of heap",
      census.displayObjects, census.timers, census.textures, megabytes(census.textureBytes),
      megabytes(census.residentBytes), megabytes(census.keptBytes), megabytes(census.heapBytes));
}

/// A round is a match against the computer, at each level in turn, and a visit to every screen. The resident
/// memory is set beside a bare window's peak.
bool playRounds(int rounds, double bareMegabytes) {
  bench::Rounds game;
  std::vector<Milliseconds> longest;
  std::optional<bench::Census> first;
  std::optional<bench::Census> settled;
  bench::Census last;
  for (int round = 1; round <= rounds; ++round) {
    game.takeLongestHandler();
    game.playMatch(static_cast<rules::Level>(round % 3));
    longest.emplace_back(game.takeLongestHandler());
    game.visitEveryScreen();
    if (round != 1 && round % kCensusEvery != 0 && round != rounds) continue;
    last = game.census();
    if (!first) first = last;
    if (!settled && (round >= kFlatFrom || round == rounds)) settled = last;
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
      "{:.1f} ms; {} over {} ms\n",
      longest.size(), longest[longest.size() / 2].count(), worst.count(), over, kLongestHandler.count());
  fmt::print(
      "The longest handler of the first match, whose first press of single player seeds the computer's "
      "words: {:.1f} ms (at most {:.0f} ms)\n",
      firstMatch.count(), kLongestHandler.count());
  const auto growthSince = [&](const bench::Census& census) {
    return static_cast<double>(last.residentBytes) / static_cast<double>(census.residentBytes) - 1;
  };
  const double growth = growthSince(*first);
  const double lateGrowth = growthSince(*settled);
  const double resident = megabytes(last.residentBytes) / bareMegabytes;
  fmt::print("Memory grew by {:.1f}% (at most {:.0f}%), and from round {} on by {:.1f}% (at most {:.0f}%)\n",
             100 * growth, 100 * kMostMemoryGrowth, kFlatFrom, 100 * lateGrowth, 100 * kMostMemoryGrowth / 2);
  fmt::print(
      "Resident after {} rounds, drawn in a window of {} by {} pixels as the bare one is: {:.1f} MB, {:.2f} "
      "times a bare window's peak (at most {})\n",
      rounds, bench::kBareWindowWidth, bench::kBareWindowHeight, megabytes(last.residentBytes), resident,
      kMostResidentAfterRounds);
  for (const std::string& error : errors) {
    fmt::print("Error: {}\n", error);
  }
  return worst <= kLongestHandler && firstMatch <= kLongestHandler &&
         last.displayObjects <= first->displayObjects && last.timers <= first->timers &&
         last.textures <= first->textures && growth <= kMostMemoryGrowth &&
         lateGrowth <= kMostMemoryGrowth / 2 && resident <= kMostResidentAfterRounds && errors.empty();
}

/// Holds a signed-in guest's data folder and the services that know them.
class Guest : public test::Journey {
 public:
  void TestBody() override {}

  /// Has the guest reach the lobby once by the test driver, and leave.
  void signIn() {
    const test::Account account = world().newAccount("Anna");
    test::Phone phone(world(), folder_.path(), {.device = "android", .language = rules::Language::English});
    PlayerRecord record = phone.app.player;
    record.authentication = {
        .isSignedIn = true, .isDeviceGuest = true, .playerId = account.id, .displayName = account.name};
    record.needsHelp = false;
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

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

std::string spread(std::vector<double> values, std::string_view unit) {
  std::ranges::sort(values);
  return fmt::format("median {:.1f} {}, {:.1f} to {:.1f}", median(values), unit, values.front(),
                     values.back());
}

/// A port on this computer that nothing listens on just now.
int unusedPort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool found = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (probe >= 0) close(probe);
  if (!found) throw std::runtime_error("No port is free");
  return ntohs(address.sin_port);
}

/// The installed settings, but for the services' address: a game started with them runs its own services,
/// whatever else serves on this computer, and is measured with them.
std::vector<std::string> withOwnServices(const std::filesystem::path& folder) {
  const std::filesystem::path installed = engine::installedResources() / "settings.toml";
  const std::optional<std::string> read = engine::readFile(installed);
  if (!read) throw std::runtime_error("Cannot read " + installed.string());
  const std::string& settings = *read;
  const std::regex address(R"((server\s*=\s*"http://127\.0\.0\.1:)[0-9]+")");
  std::smatch found;
  if (!std::regex_search(settings, found, address)) {
    throw std::runtime_error("The services' address is not in " + installed.string());
  }
  const std::filesystem::path file = folder / "settings.toml";
  engine::replaceFile(file, found.prefix().str() + found[1].str() + std::to_string(unusedPort()) + '"' +
                                found.suffix().str());
  return {"--settings", file.string()};
}

struct Starts {
  bool kept = false;
  /// The bare window's median peak.
  double bareMegabytes = 0;
};

/// The real game's start beside a bare window's, taking turns.
Starts compareStarts() {
  const test::TemporaryDirectory data;
  const test::TemporaryDirectory services;
  setenv("XDG_DATA_HOME", services.path().c_str(), 1);
  std::vector<double> bareFrames, bareMemory, gameFrames, gameMemory;
  bool started = true;
  for (int launch = 0; launch < kLaunches; ++launch) {
    const bench::Launched bare =
        bench::launch({.arguments = {(bench::programFolder() / "bare_window").string()}});
    std::vector<std::string> arguments{(bench::programFolder() / "quillori").string(), "--device", "android",
                                       "--data", data.path().string()};
    std::ranges::copy(withOwnServices(services.path()), std::back_inserter(arguments));
    const bench::Launched game = bench::launch({.arguments = arguments, .runFor = kGameRunsFor});
    started = started && bare.firstFrame && game.firstFrame && bare.endedWell && game.endedWell;
    if (!bare.firstFrame || !game.firstFrame) continue;
    bareFrames.push_back(bare.firstFrame->count());
    gameFrames.push_back(game.firstFrame->count());
    bareMemory.push_back(bare.peakMegabytes);
    gameMemory.push_back(game.peakMegabytes);
  }
  if (bareFrames.empty()) {
    fmt::print("Neither program showed a frame\n");
    return {};
  }
  const double frame = median(gameFrames) / median(bareFrames);
  const double memory = median(gameMemory) / median(bareMemory);
  fmt::print("First frame, {} starts each: bare SDL window {}; the game {}; {:.2f} times (at most {})\n",
             bareFrames.size(), spread(bareFrames, "ms"), spread(gameFrames, "ms"), frame, kMostFirstFrame);
  fmt::print(
      "Peak memory: bare SDL window {}; the game, over its first {} s, {}; {:.2f} times (at most {})\n",
      spread(bareMemory, "MB"), kGameRunsFor.count(), spread(gameMemory, "MB"), memory, kMostPeakMemory);
  if (!started) fmt::print("A start failed: a program showed no frame or did not end well\n");
  return {.kept = started && frame <= kMostFirstFrame && memory <= kMostPeakMemory,
          .bareMegabytes = median(bareMemory)};
}

/// Prints a measured share of a core beside its bound, and answers whether it kept to it.
bool reportShare(std::string_view screen, std::optional<double> share, double most) {
  if (!share) {
    fmt::print("{}: the game could not be led there\n", screen);
    return false;
  }
  fmt::print("{} used {:.1f}% of a core over {} s (at most {:.0f}%)\n", screen, 100 * *share,
             kMeasuredFor.count(), 100 * most);
  return *share <= most;
}

/// The real game's use of the processor: signed in and left alone in the lobby; and on a new installation at
/// the account menu, where something always moves, and then at the table of a match against the computer.
bool measureCoreUse() {
  Guest guest;
  guest.signIn();
  const bench::Launched still =
      bench::launch({.arguments = guest.gameArguments(),
                     .measurements = {{.settle = kLobbySettles, .measureFor = kMeasuredFor}}});
  bool kept = still.firstFrame && still.endedWell;
  kept = reportShare("A still lobby", still.cpuShares.at(0), kMostStillShare) && kept;

  const test::TemporaryDirectory data;
  const test::TemporaryDirectory services;
  setenv("XDG_DATA_HOME", services.path().c_str(), 1);
  const auto toTheTable = [](int process) {
    return bench::run({(bench::programFolder() / "reach-the-table").string(), std::to_string(process)});
  };
  std::vector<std::string> arguments{(bench::programFolder() / "quillori").string(), "--device", "android",
                                     "--data", data.path().string()};
  std::ranges::copy(withOwnServices(services.path()), std::back_inserter(arguments));
  const bench::Launched moving = bench::launch(
      {.arguments = arguments,
       .measurements = {{.settle = kMenuSettles, .measureFor = kMeasuredFor},
                        {.lead = toTheTable, .settle = kTableSettles, .measureFor = kMeasuredFor}}});
  kept = moving.firstFrame && moving.endedWell && kept;
  kept = reportShare("The account menu", moving.cpuShares.at(0), kMostMovingShare) && kept;
  return reportShare("The table of a match against the computer", moving.cpuShares.at(1), kMostMovingShare) &&
         kept;
}

}  // namespace

int main(int argc, char** argv) try {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : kRounds;
  bool kept = true;
  Starts starts;
  // The machine that measures may have no sound card; the games it starts all play to none.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    const bench::Display display;
    fmt::print("The windows open on {}\n", display.name());
    starts = compareStarts();
    kept = measureCoreUse() && kept;
  }
  kept = playRounds(std::max(rounds, 2), starts.bareMegabytes) && starts.kept && kept;
  return kept ? 0 : 1;
} catch (const std::exception& error) {
  // Caught, so that the display that the benchmark started is closed on the way out.
  fmt::print(stderr, "game_bench: {}\n", error.what());
  return 1;
}
