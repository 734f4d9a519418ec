#include "server/Reads.hpp"

#include <algorithm>
#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <unistd.h>

#include "server/NormalPlayers.hpp"
#include "server/ProcessorTime.hpp"
#include "server/support/Client.hpp"
#include "server/support/Installation.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kFew = 200;
constexpr int kMany = 200'000;
constexpr double kMostRatio = 3;
constexpr int kRoomsInLobby = 100;
/// Calls of each read in each round; the two populations take turns, round by round, so that whatever else
/// the machine does slows both alike. A reader's bucket holds 200 calls.
constexpr int kCalls = 40;
constexpr int kRounds = 4;
constexpr int kFloodAddresses = 16;
constexpr int kAccountsPerAddress = 5;
constexpr auto kFloodTime = 10s;
constexpr double kMostP99Ms = 50;

const std::string kReaderName = "Reader";

/// One read as a caller makes it: with its ticket, or with the social token on the caller's address.
struct Read {
  std::string name;
  std::function<bool(Client& caller, const std::string& socialToken)> make;
};

/// The caller reads only the status of the answer, as an attacker would, so that the figures are the
/// server's.
Read action(std::string id, std::string_view description = "", Json params = Json::object()) {
  return {fmt::format("{}{}", id, description),
          [message = actionOf(id, params)](Client& caller, const std::string&) {
            caller.http().send("POST", message.path, message.body,
                               fmt::format("Authorization: Bearer {}\r\n", caller.ticket));
            return caller.http().receive().status == 200;
          }};
}

Read friendsPage(std::string name, std::string query) {
  return {std::move(name), [query = std::move(query)](Client& caller, const std::string& token) {
            const auto reply =
                caller.http().get(fmt::format("/v2.10/me/friends?access_token={}{}", token, query));
            return reply.status == 200 && Json::parse(reply.body).at("data").size() == 25;
          }};
}

std::vector<Read> reads(int players) {
  return {
      friendsPage("friends, a page of 25", "&limit=25"),
      friendsPage("friends, a page of 25 from the middle", fmt::format("&limit=25&after=S{}", players / 2)),
      action("getLeaderboard1", ", the first 100 and the caller's rank",
             {{"searchStartPos", 0}, {"SearchMaxResultsCount", 100}}),
      action("getLeaderboard3", ", the first 100 and the caller's rank",
             {{"searchStartPos", 0}, {"SearchMaxResultsCount", 100}}),
      action("getLeaderboard1", ", 100 from the middle",
             {{"searchStartPos", players / 2}, {"SearchMaxResultsCount", 100}}),
      action("RandomMatchPlayer"),
      action("getMainscreen", fmt::format(" with {} matches", kRoomsInLobby))};
}

/// A server with this many players besides the callers, each with a social identity and a game account,
/// scores and wins spread with ties. The callers of each read, and a lobby of 100 matches.
class Population {
 public:
  explicit Population(int players) : server_(installation_), players_(players) {
    const auto login = [&] {
      HttpClient http(server_.port(), "127.20.0.1");
      const Message message = callOf("/social/login", {{"name", kReaderName}, {"password", "sociable"}});
      http.send("POST", message.path, message.body);
      return Json::parse(http.receive().body).at("data");
    }();
    socialToken_ = login.at("accessToken");
    const auto readList = reads(players);
    for (std::size_t read = 0; read < readList.size(); ++read) {
      callers_.emplace_back(server_.port(), fmt::format("Caller {}", read),
                            fmt::format("127.21.{}.1", read + 1));
    }
    callers_.front().call("/api/linkPFPlayertoFacebookAccount", {{"accessToken", socialToken_}});
    addPlayers();
    // The callers rank in the middle of both boards. Their connections waited too long meanwhile.
    for (Client& caller : callers_) {
      sql(fmt::format("UPDATE players SET best_score = 500, total_wins = 100 WHERE id = '{}'", caller.id));
      caller = caller.connectedTo(server_.port());
    }
    Client partner(server_.port(), "Partner", "127.22.0.1");
    giveMatches(callers_.back(), partner);
  }

  std::uint16_t port() const { return server_.port(); }
  pid_t serverId() const { return server_.id(); }
  const std::string& socialToken() const { return socialToken_; }
  int players() const { return players_; }
  std::deque<Client>& callers() { return callers_; }

  void sql(const std::string& statements) {
    SQLite::Database db(database().string(), SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    db.exec(statements);
  }

  /// A hundred matches of `player`'s, copies of one that it opened, written to the database directly.
  void giveMatches(Client& player, const Client& opponent) {
    const rules::Room room = player.challenge(opponent);
    sql(fmt::format(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {0}) "
        "INSERT INTO rooms (id, creator, invited, stage, last_move, record, listing) "
        "SELECT '{1}' || i, creator, invited, stage, last_move + i, json_set(record, '$.id', '{1}' || i), "
        "json_set(listing, '$.id', '{1}' || i) FROM rooms, n WHERE id = '{2}'",
        kRoomsInLobby - 1, player.id.substr(0, 8), room.id));
  }

 private:
  std::filesystem::path database() const { return installation_.options().dataDirectory / "server.db"; }

  /// In short transactions: the server waits for the database only so long.
  void addPlayers() {
    constexpr int kPerTransaction = 500;
    SQLite::Database db(database().string(), SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    SQLite::Statement social(db, "INSERT INTO social_users (id, name) VALUES (?, ?)");
    SQLite::Statement player(db,
                             "INSERT INTO players (id, display_name, social_id, best_score, total_wins, "
                             "last_sign_in) VALUES (?, ?, ?, ?, ?, ?)");
    for (int first = 0; first < players_; first += kPerTransaction) {
      SQLite::Transaction transaction(db);
      for (int number = first; number < std::min(first + kPerTransaction, players_); ++number) {
        // Names in the order of the numbers, so that `after` can name the middle.
        const auto name = fmt::format("Player {:07}", number);
        social.bind(1, fmt::format("S{}", number));
        social.bind(2, name);
        social.exec();
        social.reset();
        const auto spread = static_cast<std::int64_t>((number * 2654435761U) % 1000);
        player.bind(1, fmt::format("N{}", number));
        player.bind(2, name);
        player.bind(3, fmt::format("S{}", number));
        player.bind(4, spread);
        player.bind(5, spread / 5);
        player.bind(6, static_cast<std::int64_t>(number));
        player.exec();
        player.reset();
      }
      transaction.commit();
      std::this_thread::sleep_for(5ms);
    }
  }

  Installation installation_;
  ServerProcess server_;
  int players_;
  std::string socialToken_;
  std::deque<Client> callers_;
};

/// The times of this read, made `count` times back to back on a fresh connection: the server closes one
/// that has waited long for its next request.
std::vector<double> timesOf(const Read& read, Client& caller, std::uint16_t port, const std::string& token,
                            int count) {
  caller = caller.connectedTo(port);
  std::vector<double> times;
  for (int call = 0; call < count; ++call) {
    const auto start = Clock::now();
    if (!read.make(caller, token)) throw std::runtime_error(read.name + " was refused or came back short");
    times.push_back(Milliseconds(Clock::now() - start).count());
  }
  return times;
}

double median(std::vector<double> times) {
  std::ranges::sort(times);
  return times.empty() ? 0 : times[times.size() / 2];
}

/// The read sent back to back from 16 addresses, each with 5 accounts of its own in turn, beside normal
/// players.
bool floodIsHarmless(Population& population, const Read& read) {
  static int floods = 0;
  ++floods;
  std::vector<std::deque<Client>> attackers(kFloodAddresses);
  for (int address = 0; address < kFloodAddresses; ++address) {
    for (int account = 0; account < kAccountsPerAddress; ++account) {
      Client& attacker = attackers[address].emplace_back(
          population.port(), fmt::format("Flooder {} {} {}", floods, address, account),
          fmt::format("127.23.{}.{}", floods, address + 1));
      if (read.name.starts_with("getMainscreen")) {
        population.giveMatches(attacker, population.callers().front());
      }
      population.sql(
          fmt::format("UPDATE players SET best_score = 500, total_wins = 100 WHERE id = '{}'", attacker.id));
    }
  }
  NormalPlayers normal(population.port(), NormalPlayers::Connections::fresh);
  for (auto& accounts : attackers) {
    for (Client& attacker : accounts) {
      attacker = attacker.connectedTo(population.port());
    }
  }
  std::this_thread::sleep_for(1s);
  std::atomic<int> answered = 0, refused = 0;
  const double processorBefore = processorSeconds(population.serverId());
  {
    const auto end = Clock::now() + kFloodTime;
    std::vector<std::jthread> threads;
    for (auto& accounts : attackers) {
      threads.emplace_back([&] {
        for (std::size_t call = 0; Clock::now() < end; ++call) {
          Client& attacker = accounts[call % accounts.size()];
          try {
            (read.make(attacker, population.socialToken()) ? answered : refused) += 1;
          } catch (const std::exception&) {
            ++refused;
            attacker = attacker.connectedTo(population.port());
          }
        }
      });
    }
  }
  const double busy = processorSeconds(population.serverId()) - processorBefore;
  const CallTimes normalTimes = normal.stop();
  const double p99 = normalTimes.percentile(99);
  fmt::print("flood      {} back to back from {} addresses, {} accounts each: {} answered, {} refused\n",
             read.name, kFloodAddresses, kAccountsPerAddress, answered.load(), refused.load());
  fmt::print("           server: {:.0f}% of a processor, {:.2f} ms of it a call\n",
             100 * busy / std::chrono::duration<double>(kFloodTime).count(),
             1000 * busy / std::max(1, answered.load() + refused.load()));
  fmt::print(
      "           normal call: median {:.1f} ms, 99th percentile {:.1f} ms (target: within {:.0f}), {} "
      "calls, {} "
      "failed\n",
      normalTimes.percentile(50), p99, kMostP99Ms, normalTimes.milliseconds.size(), normalTimes.failed);
  return p99 <= kMostP99Ms && normalTimes.failed == 0;
}

}  // namespace

bool readsMeetTargets() {
  const auto setUp = Clock::now();
  Population few(kFew), many(kMany);
  fmt::print("\nReads among {} and among {} players, each with a social identity (set up in {:.0f} s)\n",
             kFew, kMany, std::chrono::duration<double>(Clock::now() - setUp).count());
  const auto fewReads = reads(kFew), manyReads = reads(kMany);
  std::vector<std::vector<double>> fewTimes(fewReads.size()), manyTimes(manyReads.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t read = 0; read < fewReads.size(); ++read) {
      for (auto [population, list, times] :
           {std::tuple(&few, &fewReads, &fewTimes), std::tuple(&many, &manyReads, &manyTimes)}) {
        const auto measured = timesOf((*list)[read], population->callers()[read], population->port(),
                                      population->socialToken(), kCalls);
        (*times)[read].insert((*times)[read].end(), measured.begin(), measured.end());
      }
    }
  }
  bool cheap = true;
  std::vector<std::size_t> byCost;
  for (std::size_t read = 0; read < fewReads.size(); ++read) {
    const double ratio = median(manyTimes[read]) / median(fewTimes[read]);
    fmt::print(
        "read       {:<52} {:6.2f} ms among {}, {:6.2f} ms among {}: {:4.2f} (target: at most {:.0f})\n",
        fewReads[read].name, median(fewTimes[read]), kFew, median(manyTimes[read]), kMany, ratio, kMostRatio);
    cheap = cheap && ratio <= kMostRatio;
    byCost.push_back(read);
  }
  // The dearest two, so that the figures show more than one read that its cost alone makes dear.
  std::ranges::sort(byCost, [&](std::size_t one, std::size_t other) {
    return median(manyTimes[one]) > median(manyTimes[other]);
  });
  bool harmless = true;
  for (std::size_t rank = 0; rank < 2; ++rank) {
    harmless = floodIsHarmless(many, manyReads[byCost[rank]]) && harmless;
  }
  return harmless && cheap;
}

}  // namespace quillori::test
