// Plays 200 matches at once against the server program, with every player's push and relay polls open, and
// compares its rate with a bare loop that only parses a room, writes it out again and commits it. Then it
// searches 200,000 players by name, and compares the time of a search with that of a bare scan that reads
// every name and looks for the text in it. Then it compares each read among 200 players and among 200,000,
// an achievement record that names one key over and over with the game's own record, turns whose news
// reaches four listening phones with turns that nobody hears of, and a burst of new accounts and renames
// among 200 players and among 200,000. Last it measures a normal player beside one hostile player.

#include <algorithm>
#include <array>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include "base/Utf8.hpp"
#include "rules/RoomJson.hpp"
#include "server/Achievements.hpp"
#include "server/Hostile.hpp"
#include "server/Listeners.hpp"
#include "server/Lists.hpp"
#include "server/News.hpp"
#include "server/Reads.hpp"
#include "server/Renames.hpp"
#include "server/support/Installation.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kMatches = 200;
constexpr int kRounds = 15;
constexpr int kTurnsInFlight = 4;
constexpr double kLeastShareOfBareRate = 1.0 / 3;
constexpr double kMostMegabytes = 150;
constexpr int kNamedPlayers = 200'000;
constexpr int kSearches = 100;
constexpr int kScans = 5;
/// A search, with its request and answer, may take at most this share of the time of one bare scan.
constexpr double kMostShareOfScan = 0.1;

std::string playersAddress(int player) {
  constexpr int kPerBlock = 250;
  return fmt::format("127.0.{}.{}", 1 + player / kPerBlock, 1 + player % kPerBlock);
}

struct Match {
  struct Seat {
    Client player;
    Json membership;
  };

  /// Each player comes from an address of their own, as people do.
  Match(std::uint16_t port, int number, Listeners& listeners)
      : seats{Seat{{port, fmt::format("Host {}", number), playersAddress(2 * number)}},
              Seat{{port, fmt::format("Guest {}", number), playersAddress(2 * number + 1)}}},
        room(seats[0].player.challenge(seats[1].player)) {
    for (auto& [player, membership] : seats) {
      player.act("registerPush", {{"token", "t"}, {"enabled", true}});
      listeners.add(player.connectedTo(port), "/push/poll", {{"after", player.call("/push/poll")["cursor"]}});
      membership = {{"roomid", room.id},
                    {"member", player.call("/relay/join", {{"roomid", room.id}})["member"]}};
      listeners.add(player.connectedTo(port), "/relay/poll", membership);
    }
  }

  /// Plays a turn and nudges the opponent, as the game does. Gives the time until the turn's answer was read.
  Seconds playTurn(CasualPlayer& strategy) {
    auto& [player, membership] = seats[room.seatOf(room.playerToMove)];
    const Message turn = turnOf(strategy.turnIn(room));
    const auto sent = Clock::now();
    room = player.play(turn);
    const Seconds waited = Clock::now() - sent;
    Json nudge = membership;
    nudge.update({{"name", "data"}, {"value", room.lastMove.text()}});
    player.call("/relay/set", nudge);
    return waited;
  }

  std::array<Seat, 2> seats;
  rules::Room room;
};

/// The same journal and the same durability as the server's.
class BareLoop {
 public:
  explicit BareLoop(const std::filesystem::path& file)
      : db_(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    db_.exec(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; CREATE TABLE rooms (id TEXT PRIMARY KEY, "
        "record)");
  }

  Seconds timeFor(const std::deque<Match>& matches) {
    std::vector<std::string> records;
    for (const Match& match : matches) {
      records.push_back(rules::roomToText(match.room));
    }
    SQLite::Statement save(db_,
                           "INSERT INTO rooms VALUES (?1, ?2) ON CONFLICT (id) DO UPDATE SET record = ?2");
    const auto start = Clock::now();
    for (const std::string& record : records) {
      const rules::Room room = rules::roomFromText(record);
      save.bind(1, room.id);
      save.bind(2, rules::roomToText(room));
      save.exec();
      save.reset();
    }
    return Clock::now() - start;
  }

 private:
  SQLite::Database db_;
};

/// One turn in every match, with a thread for each strategy.
void playRound(std::deque<Match>& matches, std::vector<CasualPlayer>& strategies,
               std::vector<Seconds>& waits) {
  const auto first = waits.size();
  waits.resize(first + matches.size());
  std::atomic<std::size_t> next = 0;
  std::vector<std::future<void>> drivers;
  for (CasualPlayer& strategy : strategies) {
    drivers.push_back(std::async(std::launch::async, [&] {
      for (std::size_t i = next++; i < matches.size(); i = next++) {
        waits[first + i] = matches[i].playTurn(strategy);
      }
    }));
  }
  for (auto& driver : drivers) {
    driver.get();
  }
}

/// Names such as "Marta Lind 1234", so that a search can find thousands, a few or none.
void addNamedPlayers(const std::filesystem::path& database) {
  constexpr std::array kFirst = {"Marta", "Olof", "Ines", "Pieter", "Sanne", "Wouter", "Kerstin", "Ayu"};
  constexpr std::array kLast = {"Lind", "de Vries", "Santoso", "Berg", "Jansen", "Holm", "Wibowo", "Bakker"};
  // In short transactions: the server, whose polls are still open, waits for the database only so long.
  constexpr int kPerTransaction = 2'000;
  SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
  db.setBusyTimeout(5000);
  SQLite::Statement insert(db, "INSERT INTO players (id, display_name) VALUES (?, ?)");
  for (int first = 0; first < kNamedPlayers; first += kPerTransaction) {
    SQLite::Transaction transaction(db);
    for (int number = first; number < std::min(first + kPerTransaction, kNamedPlayers); ++number) {
      insert.bind(1, fmt::format("N{}", number));
      insert.bind(2, fmt::format("{} {} {}", kFirst[number % kFirst.size()],
                                 kLast[number / kFirst.size() % kLast.size()], number));
      insert.exec();
      insert.reset();
    }
    transaction.commit();
    // A waiting server takes its turn only in a pause between two transactions.
    std::this_thread::sleep_for(5ms);
  }
}

/// What a search costs without an index: every name read and looked through.
Seconds scanTime(const std::filesystem::path& database, const std::string& key) {
  SQLite::Database db(database.string(), SQLite::OPEN_READONLY);
  SQLite::Statement names(db, "SELECT id, display_name FROM players");
  const auto start = Clock::now();
  std::size_t found = 0;
  while (names.executeStep()) {
    found += base::lowerCase(names.getColumn(1).getString()).find(key) != std::string::npos;
  }
  if (found == 0) throw std::runtime_error("the scan found nothing");
  return Clock::now() - start;
}

bool searchesAreCheap(const Installation& installation, const ServerProcess& server) {
  const auto database = installation.options().dataDirectory / "server.db";
  addNamedPlayers(database);
  bool cheap = true;
  fmt::print(
      "{} named players; each search is compared with bare scans of their names made in turn with it\n",
      kNamedPlayers);
  for (const char* key : {"marta", "ines santoso 1", "ter de vries 19", "holm 7777", "no such name", "wo"}) {
    // A searcher for each key, who may make a hundred searches at once, as a player may.
    Client searcher(server.port(), fmt::format("Searcher for {}", key));
    std::size_t found = 0;
    // Scans and searches take turns, so that whatever else the machine is doing slows both alike.
    Seconds scan{}, search{};
    for (int round = 0; round < kScans; ++round) {
      scan += scanTime(database, "de vries");
      const auto start = Clock::now();
      for (int i = 0; i < kSearches / kScans; ++i) {
        found = searcher.act("searchPlayer", {{"searchKey", key}})["result"].size();
      }
      search += Clock::now() - start;
    }
    scan /= kScans;
    search /= kSearches;
    fmt::print(
        "search     {:>18} {:3} found in {:5.2f} ms, {:5.3f} of a scan of {:.1f} ms (target: at most "
        "{:.1f})\n",
        fmt::format("\"{}\"", key), found, search / 1ms, search / scan, scan / 1ms, kMostShareOfScan);
    cheap = cheap && search / scan <= kMostShareOfScan;
  }
  return cheap;
}

/// The searches alone, on a server of their own.
bool searchesMeetTargets() {
  const Installation installation;
  const ServerProcess server(installation);
  return searchesAreCheap(installation, server);
}

bool meetsTargets() {
  allowManyConnections();
  const Installation installation;
  const ServerProcess server(installation);
  std::optional<Listeners> listeners(std::in_place);
  std::deque<Match> matches;
  const auto setUp = Clock::now();
  for (int number = 0; number < kMatches; ++number) {
    matches.emplace_back(server.port(), number, *listeners);
  }
  listeners->start();
  const Seconds setUpTime = Clock::now() - setUp;
  std::vector<CasualPlayer> strategies;
  std::generate_n(std::back_inserter(strategies), kTurnsInFlight,
                  [&] { return installation.casualPlayer(); });

  // The two take turns, so that whatever else the machine is doing slows both alike.
  BareLoop bare(installation.options().dataDirectory / "bare.db");
  Seconds servedTime{}, bareTime{};
  std::vector<Seconds> waits;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    playRound(matches, strategies, waits);
    servedTime += Clock::now() - start;
    bareTime += bare.timeFor(matches);
  }

  std::ranges::sort(waits);
  const auto percentile = [&](std::size_t rank) { return waits[waits.size() * rank / 100] / 1ms; };
  const int turns = kMatches * kRounds;
  const int notices = 2 * turns + kMatches;  // A push and a nudge for each turn, and each guest's joining.
  const double share = bareTime / servedTime;
  const double megabytes = peakMegabytes(server.id());
  fmt::print("{} matches, {} long polls open (set up in {:.0f} s), {} turns, {} at a time\n", kMatches,
             listeners->size(), setUpTime.count(), turns, kTurnsInFlight);
  fmt::print("server     {:6.0f} turns/s; median {:.1f} ms, 99th percentile {:.1f} ms\n",
             turns / servedTime.count(), percentile(50), percentile(99));
  fmt::print("bare loop  {:6.0f} rooms/s\n", turns / bareTime.count());
  fmt::print("ratio      {:6.2f} (target: at least {:.2f})\n", share, kLeastShareOfBareRate);
  fmt::print("memory     {:6.0f} MB at the peak (target: under {:.0f})\n", megabytes, kMostMegabytes);
  fmt::print("notices    {:6} heard of {}\n", listeners->heard(), notices);
  // A player's connection waits for its next turn while the others play theirs, and a poll's while the
  // matches are set up; on a crowded machine, longer than the server keeps an idle connection.
  fmt::print("reopened   {:6} connections that the server closed while they waited for a request\n",
             Client::reconnections());
  const bool isPlayedWell =
      share >= kLeastShareOfBareRate && megabytes < kMostMegabytes && listeners->heard() == notices;
  // Their polls would wait for the database while the names below are written to it, as long as the
  // writing lasts, so they hang up first and the server lets them go.
  listeners.reset();
  std::this_thread::sleep_for(1s);
  return searchesAreCheap(installation, server) && isPlayedWell;
}

}  // namespace
}  // namespace quillori::test

/// With an argument, runs only the hostile parts whose names hold it, or with "reads" only the reads, with
/// "lists" only the calls that take lists, with "searches" only the searches by name, with "achievements"
/// only the achievement records, with "news" only the cost of the news of a turn, or with "renames" only
/// the bursts of renames.
int main(int argc, char** argv) try {
  const std::string_view only = argc > 1 ? argv[1] : "";
  if (only == "reads") return quillori::test::readsMeetTargets() ? 0 : 1;
  if (only == "searches") return quillori::test::searchesMeetTargets() ? 0 : 1;
  if (only == "lists") return quillori::test::listsMeetTargets() ? 0 : 1;
  if (only == "achievements") return quillori::test::achievementRecordsMeetTargets() ? 0 : 1;
  if (only == "news") return quillori::test::newsMeetsTargets() ? 0 : 1;
  if (only == "renames") return quillori::test::renamesMeetTargets() ? 0 : 1;
  const bool served = argc > 1 || quillori::test::meetsTargets();
  const bool read = argc > 1 || quillori::test::readsMeetTargets();
  const bool listed = argc > 1 || quillori::test::listsMeetTargets();
  const bool recorded = argc > 1 || quillori::test::achievementRecordsMeetTargets();
  const bool told = argc > 1 || quillori::test::newsMeetsTargets();
  const bool renamed = argc > 1 || quillori::test::renamesMeetTargets();
  const bool held = quillori::test::hostileSectionMeetsTargets(only);
  return served && read && listed && recorded && told && renamed && held ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "server_bench: {}\n", error.what());
  return 1;
}
