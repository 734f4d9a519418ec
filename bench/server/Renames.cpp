#include "server/Renames.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>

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
constexpr int kAddresses = 40;
constexpr int kAccountsPerAddress = 100;
constexpr int kRenamesPerAccount = 2;
/// The burst ends here even if it has not made all its writes.
constexpr auto kMostBurstTime = 60s;
constexpr double kMostRatio = 2;
constexpr int kRounds = 3;

/// The server, with this many players besides those of the burst, named as a crowd of players is: all of
/// them share most of their three-letter pieces, written to its database at once and merged.
class Population {
 public:
  explicit Population(int players) : players_(players) {
    server_.emplace(installation_);
    addPlayers();
    awaitRest();
  }

  std::uint16_t port() const { return server_->port(); }
  int players() const { return players_; }

 private:
  std::filesystem::path file(const char* suffix) const {
    return installation_.options().dataDirectory / fmt::format("server.db{}", suffix);
  }

  void addPlayers() {
    constexpr int kPerTransaction = 2'000;
    SQLite::Database db(file("").string(), SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    SQLite::Statement insert(db, "INSERT INTO players (id, display_name) VALUES (?, ?)");
    for (int first = 0; first < players_; first += kPerTransaction) {
      SQLite::Transaction transaction(db);
      for (int number = first; number < std::min(first + kPerTransaction, players_); ++number) {
        insert.bind(1, fmt::format("N{}", number));
        insert.bind(2, fmt::format("Player {:07}", number));
        insert.exec();
        insert.reset();
      }
      transaction.commit();
      // A waiting server takes its turn only in a pause between two transactions.
      std::this_thread::sleep_for(5ms);
    }
  }

  /// Waits, a minute at most, until the server has merged the names written above and rests.
  void awaitRest() const {
    const auto end = Clock::now() + 60s;
    for (int quiet = 0; quiet < 3 && Clock::now() < end;) {
      const double before = processorSeconds(server_->id());
      std::this_thread::sleep_for(500ms);
      quiet = processorSeconds(server_->id()) - before < 0.02 ? quiet + 1 : 0;
    }
  }

  Installation installation_;
  std::optional<ServerProcess> server_;
  int players_;
};

struct Figures {
  CallTimes others;
  std::vector<double> renames;
  int writes = 0;
  int failed = 0;
  double seconds = 0;
};

double percentile(std::vector<double> times, int rank) {
  std::ranges::sort(times);
  return times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * rank / 100)];
}

double most(const std::vector<double>& times) {
  return times.empty() ? 0 : std::ranges::max(times);
}

/// Each address makes its accounts one after another on the connection it keeps, and renames each twice to
/// names such as the crowd's, as fast as the server answers.
Figures burst(const Population& population, int round) {
  NormalPlayers normal(population.port(), NormalPlayers::Connections::kept);
  std::this_thread::sleep_for(1s);
  Figures figures;
  std::mutex mutex;
  const auto start = Clock::now();
  const auto end = start + kMostBurstTime;
  {
    std::vector<std::jthread> writers;
    for (int address = 0; address < kAddresses; ++address) {
      writers.emplace_back([&, address] {
        const auto source = fmt::format("127.30.{}.{}", round, address + 1);
        auto http = std::make_unique<HttpClient>(population.port(), source);
        std::vector<double> renames;
        int writes = 0, failed = 0;
        // A write that is refused, or whose answer does not come, counts as failed; the burst goes on, on a
        // fresh connection when it must.
        const auto write = [&](const Message& message, const std::string& ticket) {
          ++writes;
          try {
            http->send(
                "POST", message.path, message.body,
                fmt::format("Idempotency-Key: {}\r\n{}", message.idempotencyKey,
                            ticket.empty() ? "" : fmt::format("Authorization: Bearer {}\r\n", ticket)));
            Json reply = Json::parse(http->receive().body);
            if (reply.at("status") == "OK") return std::move(reply.at("data"));
          } catch (const std::exception&) {
            try {
              http = std::make_unique<HttpClient>(population.port(), source);
            } catch (const std::exception&) {
              // The next write tries again.
            }
          }
          ++failed;
          return Json();
        };
        for (int account = 0; account < kAccountsPerAddress && Clock::now() < end; ++account) {
          const Json signedIn =
              write(callOf("/api/loginWithCustomID",
                           {{"deviceID", fmt::format("burst device {} {} {}", round, address, account)}}),
                    "");
          if (signedIn.is_null()) continue;
          const std::string ticket = signedIn.at("SessionTicket");
          for (int rename = 0; rename < kRenamesPerAccount; ++rename) {
            const auto sent = Clock::now();
            write(callOf("/api/updateUserTitleDisplayName1",
                         {{"displayName",
                           fmt::format("Player {}{:02}{:02}{}", round, address, account, rename)}}),
                  ticket);
            renames.push_back(Milliseconds(Clock::now() - sent).count());
          }
        }
        const std::scoped_lock lock(mutex);
        figures.renames.insert(figures.renames.end(), renames.begin(), renames.end());
        figures.writes += writes;
        figures.failed += failed;
      });
    }
  }
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.others = normal.stop();
  figures.failed += figures.others.failed;
  return figures;
}

void print(const Population& population, const Figures& figures) {
  fmt::print(
      "renames    among {:>7}: {} writes in {:.1f} s, {} failed; others' call median {:.1f} ms, 99th "
      "percentile {:.1f} ms, max {:.1f} ms; renames median {:.1f} ms, 99th percentile {:.1f} ms, max "
      "{:.1f} ms\n",
      population.players(), figures.writes, figures.seconds, figures.failed, figures.others.percentile(50),
      figures.others.percentile(99), figures.others.most(), percentile(figures.renames, 50),
      percentile(figures.renames, 99), most(figures.renames));
}

}  // namespace

bool renamesMeetTargets() {
  fmt::print(
      "\nBursts of {} addresses, each making {} device accounts and renaming each {} times, among {} and "
      "among {} players, each size on a server of its own set up afresh for each round\n",
      kAddresses, kAccountsPerAddress, kRenamesPerAccount, kFew, kMany);
  std::vector<double> fewOthers, manyOthers, fewRenames, manyRenames;
  bool isWhole = true;
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& [players, others, renames] :
         {std::tuple(kFew, &fewOthers, &fewRenames), std::tuple(kMany, &manyOthers, &manyRenames)}) {
      const Population population(players);
      const Figures figures = burst(population, round);
      print(population, figures);
      others->push_back(figures.others.most());
      renames->push_back(most(figures.renames));
      isWhole = isWhole && figures.failed == 0 &&
                figures.writes == kAddresses * kAccountsPerAddress * (1 + kRenamesPerAccount);
    }
  }
  // The median of the bursts' longest calls, so that one moment when the machine is busy elsewhere, in
  // either burst, does not decide.
  const double othersRatio = percentile(manyOthers, 50) / percentile(fewOthers, 50);
  const double renamesRatio = percentile(manyRenames, 50) / percentile(fewRenames, 50);
  fmt::print(
      "ratio      of the longest others' call {:.2f} ({:.1f} ms against {:.1f}), of the longest rename "
      "{:.2f} "
      "({:.0f} ms against {:.0f}), as medians of {} bursts (target: at most {:.0f} each)\n",
      othersRatio, percentile(manyOthers, 50), percentile(fewOthers, 50), renamesRatio,
      percentile(manyRenames, 50), percentile(fewRenames, 50), kRounds, kMostRatio);
  return othersRatio <= kMostRatio && renamesRatio <= kMostRatio && isWhole;
}

}  // namespace quillori::test
