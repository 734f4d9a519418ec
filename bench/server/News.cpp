#include "server/News.hpp"

#include <fmt/core.h>

#include "server/Listeners.hpp"
#include "server/support/Installation.hpp"
#include "server/support/Moves.hpp"

namespace quillori::test {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kMatches = 40;
constexpr int kRounds = 10;
/// Turns whose news reaches four listening phones may take at most this many times as long.
constexpr double kMostRatio = 2;

/// Each phone comes from an address of its own, as people's do.
std::string nextAddress() {
  static int phones = 0;
  constexpr int kPerBlock = 250;
  const int phone = phones++;
  return fmt::format("127.1.{}.{}", 1 + phone / kPerBlock, 1 + phone % kPerBlock);
}

struct Pairing {
  Client host;
  Client guest;
  rules::Room room;
};

Pairing pairing(std::uint16_t port, std::string_view name, int number) {
  Client host(port, fmt::format("{} host {}", name, number), nextAddress());
  Client guest(port, fmt::format("{} guest {}", name, number), nextAddress());
  rules::Room room = host.challenge(guest);
  return {std::move(host), std::move(guest), std::move(room)};
}

/// A further phone of the player, with a ticket of its own, whose poll stays open.
void listenOn(Listeners& listeners, std::uint16_t port, const std::string& name, const std::string& token) {
  Client phone(port, name, nextAddress());
  phone.act("registerPush", {{"token", token}, {"enabled", true}});
  const Json cursor = phone.call("/push/poll", {{"token", token}})["cursor"];
  listeners.add(std::move(phone), "/push/poll", {{"token", token}, {"after", cursor}});
}

/// One pass in every match.
Seconds playRound(std::vector<Pairing>& pairings) {
  const auto start = Clock::now();
  for (Pairing& pairing : pairings) {
    Client& mover = pairing.room.playerToMove == pairing.host.id ? pairing.host : pairing.guest;
    pairing.room = mover.play(turnOf(pass(pairing.room)));
  }
  return Clock::now() - start;
}

}  // namespace

bool newsMeetsTargets() {
  const Installation installation;
  const ServerProcess server(installation);
  std::vector<Pairing> quiet, listening;
  Listeners listeners;
  for (int number = 0; number < kMatches; ++number) {
    quiet.push_back(pairing(server.port(), "Quiet", number));
    listening.push_back(pairing(server.port(), "Listening", number));
    for (const std::string side : {"host", "guest"}) {
      const std::string name = fmt::format("Listening {} {}", side, number);
      listenOn(listeners, server.port(), name, "pocket");
      listenOn(listeners, server.port(), name, "tablet");
    }
  }
  listeners.start();

  // The two take turns, so that whatever else the machine is doing slows both alike.
  Seconds quietTime{}, listeningTime{};
  for (int round = 0; round < kRounds; ++round) {
    quietTime += playRound(quiet);
    listeningTime += playRound(listening);
  }
  const int turns = kMatches * kRounds;
  const double ratio = listeningTime / quietTime;
  fmt::print("News of a turn, {} turns each way\n", turns);
  fmt::print("nobody listening   {:6.2f} ms a turn\n", quietTime.count() * 1000 / turns);
  fmt::print("four phones        {:6.2f} ms a turn; {} notices heard\n", listeningTime.count() * 1000 / turns,
             listeners.heard());
  fmt::print("ratio              {:6.2f} (target: at most {:.1f})\n", ratio, kMostRatio);
  return ratio <= kMostRatio;
}

}  // namespace quillori::test
