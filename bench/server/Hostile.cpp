#include "server/Hostile.hpp"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/Lists.hpp"
#include "server/NormalPlayers.hpp"
#include "server/ProcessorTime.hpp"
#include "server/Settings.hpp"
#include "server/support/Client.hpp"
#include "server/support/Installation.hpp"
#include "server/support/Moves.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kAttackTime = 10s;
constexpr double kMostP99Ms = 50;
constexpr double kMostMegabytes = 300;
/// What one player's writes, or one address's new accounts, may leave in the database in an hour at most:
/// their records and the answers kept for re-sends.
constexpr double kMostHourlyGrowthMegabytes = 20;
/// What the server may log in an hour at most, whatever it is sent.
constexpr double kMostHourlyLogMegabytes = 0.3;
constexpr rlim_t kWantedDescriptors = 100'000;
/// The hostile player's one address, the normal players', and that of newcomers shown beside them.
const std::string kHostile = "127.0.0.1";
const std::string kNormal = "127.9.0.1";
const std::string kNewcomer = "127.9.0.2";

/// A call with a ticket, on a connection of its own from this address.
class Caller {
 public:
  Caller(std::uint16_t port, std::string ticket, const std::string& address)
      : http_(port, address), ticket_(std::move(ticket)) {}

  Json exchange(const Message& message) {
    http_.send(
        "POST", message.path, message.body,
        fmt::format("Authorization: Bearer {}\r\nIdempotency-Key: {}\r\n", ticket_, message.idempotencyKey));
    return Json::parse(http_.receive().body);
  }

 private:
  HttpClient http_;
  std::string ticket_;
};

/// Tallies outcomes by name, from many threads, and whether the attack's own targets were missed.
class Tally {
 public:
  void missTarget() { isMissed_ = true; }
  bool hasMissed() const { return isMissed_; }

  void count(const std::string& outcome) {
    const std::scoped_lock lock(mutex_);
    ++counts_[outcome];
  }
  int countOf(const std::string& outcome) const {
    const std::scoped_lock lock(mutex_);
    const auto found = counts_.find(outcome);
    return found == counts_.end() ? 0 : found->second;
  }
  std::string text() const {
    std::string text;
    for (const auto& [outcome, count] : counts_) {
      text += fmt::format("{}{} {}", text.empty() ? "" : ", ", count, outcome);
    }
    return text;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int> counts_;
  std::atomic<bool> isMissed_ = false;
};

std::string outcomeOf(const Json& reply) {
  return reply.value("errorCode", 0) ? reply.value("error", std::string("refused")) : "answered";
}

/// Runs `attack` on `threads` threads until `time` has passed or each has made `count` tries.
void repeat(int threads, int count, Clock::duration time,
            const std::function<void(int thread, int round)>& attack) {
  const auto end = Clock::now() + time;
  std::vector<std::jthread> attackers;
  for (int thread = 0; thread < threads; ++thread) {
    attackers.emplace_back([&, thread] {
      for (int round = 0; round < count && Clock::now() < end; ++round) {
        attack(thread, round);
      }
    });
  }
}

/// The machine's load over the last minute: figures taken on a crowded machine wait for their turn.
double loadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

/// What the database's pages in use take, wherever they stand. The write-ahead log is left out: it is
/// reused once it has been copied back, and only grows as far as the next copy.
std::uintmax_t databaseBytes(const Installation& installation) {
  SQLite::Database db((installation.options().dataDirectory / "server.db").string(), SQLite::OPEN_READONLY);
  return static_cast<std::uintmax_t>(
      db.execAndGet("SELECT (page_count - freelist_count) * page_size "
                    "FROM pragma_page_count, pragma_freelist_count, pragma_page_size")
          .getInt64());
}

struct Part {
  std::string name;
  rlim_t descriptors = 0;
  /// Prepares the attack, calls `begin`, and carries it out; says what the attacker got.
  std::function<std::string(std::uint16_t port, Tally& tally, const std::function<void()>& begin)> attack;
  /// The attack goes to a second server, so that the normal call shows what the machine alone costs it.
  bool isElsewhere = false;
  /// How many of the attack's writes the limits let through in an hour, when they are what it grows by.
  std::function<int(const server::PlayerLimits&)> writesAnHour;
  /// Fills the database before the normal player starts.
  std::function<void(const Installation&)> prepare;
  /// The normal players keep their connections, as devices do, and newcomers who open a fresh one for each
  /// call are shown beside them. Elsewhere the normal players' calls come on fresh connections.
  bool keepsConnections = false;
};

std::uintmax_t logBytes(const std::filesystem::path& log) {
  std::error_code error;
  const auto size = std::filesystem::file_size(log, error);
  return error ? 0 : size;
}

bool run(const Part& part) {
  const Installation installation;
  const auto log = installation.options().dataDirectory / "server.log";
  const ServerProcess server(installation, part.descriptors, 0, log);
  if (part.prepare) part.prepare(installation);
  const std::optional<Installation> otherInstallation =
      part.isElsewhere ? std::optional<Installation>(std::in_place) : std::nullopt;
  const std::optional<ServerProcess> other =
      part.isElsewhere ? std::optional<ServerProcess>(std::in_place, *otherInstallation, part.descriptors)
                       : std::nullopt;
  Tally tally;
  using Connections = NormalPlayers::Connections;
  NormalPlayers normal(server.port(), part.keepsConnections ? Connections::kept : Connections::fresh,
                       kNormal);
  std::optional<NormalPlayers> newcomers;
  if (part.keepsConnections) newcomers.emplace(server.port(), Connections::fresh, kNewcomer, "Newcomer");
  std::this_thread::sleep_for(1s);
  auto bytesBefore = databaseBytes(installation);
  auto logBefore = logBytes(log);
  auto start = Clock::now();
  double processorBefore = 0;
  const std::string note = part.attack(other ? other->port() : server.port(), tally, [&] {
    normal.measureFromNow();
    if (newcomers) newcomers->measureFromNow();
    bytesBefore = databaseBytes(installation);
    logBefore = logBytes(log);
    processorBefore = processorSeconds(server.id());
    start = Clock::now();
  });
  const std::chrono::duration<double> lasted = Clock::now() - start;
  const double busy = (processorSeconds(server.id()) - processorBefore) / lasted.count();
  const CallTimes figures = normal.stop();
  const CallTimes newcomersFigures = newcomers ? newcomers->stop() : CallTimes();
  const double grown = static_cast<double>(databaseBytes(installation)) - static_cast<double>(bytesBefore);
  const double logged = static_cast<double>(logBytes(log) - logBefore);
  const double hourlyLog = logged / lasted.count() * 3600 / (1 << 20);
  const double megabytes = peakMegabytes(server.id());
  fmt::print("{}\n  normal call{}: median {:.1f} ms, 99th percentile {:.1f} ms, {} calls, {} failed\n",
             part.name, part.keepsConnections ? " on a kept connection" : "", figures.percentile(50),
             figures.percentile(99), figures.milliseconds.size(), figures.failed);
  if (newcomers) {
    fmt::print(
        "  newcomer's call on a fresh connection: median {:.1f} ms, 99th percentile {:.1f} ms, {} calls, {} "
        "failed (its time is no target: it waits behind the crowd's new connections)\n",
        newcomersFigures.percentile(50), newcomersFigures.percentile(99),
        newcomersFigures.milliseconds.size(), newcomersFigures.failed);
  }
  fmt::print(
      "  server: {:.0f} MB at the peak, {:.0f}% of a processor, database {:+.0f} KB; machine load {:.0f} on "
      "{} cores\n",
      megabytes, 100 * busy, grown / 1024, loadAverage(), std::thread::hardware_concurrency());
  fmt::print("  log {:+.1f} KB: {:.2f} MB in a hostile hour (target: under {:.1f})\n", logged / 1024,
             hourlyLog, kMostHourlyLogMegabytes);
  bool isBounded = hourlyLog < kMostHourlyLogMegabytes;
  if (part.writesAnHour) {
    // The attack spends the buckets' bursts and then gets one write a refill: an hour of it leaves as much
    // as each write it got through left, times what the limits let through in an hour.
    const int written = std::max(1, tally.countOf("answered"));
    const int allowed = part.writesAnHour(installation.options().settings.playerLimits);
    const double hourly = grown / written * allowed / (1 << 20);
    fmt::print(
        "  {:.1f} KB a write; at most {} writes in a hostile hour: {:+.1f} MB (target: under {:.0f})\n",
        grown / written / 1024, allowed, hourly, kMostHourlyGrowthMegabytes);
    isBounded = isBounded && hourly < kMostHourlyGrowthMegabytes;
  }
  const auto tallied = tally.text();
  fmt::print("  hostile player, {:.0f} s: {}{}{}\n", lasted.count(), tallied,
             tallied.empty() || note.empty() ? "" : "; ", note);
  return figures.percentile(99) <= kMostP99Ms && figures.failed == 0 && newcomersFigures.failed == 0 &&
         megabytes < kMostMegabytes && isBounded && !tally.hasMissed();
}

std::string wrongPasswords(std::uint16_t port, Tally& tally, const std::function<void()>& begin,
                           bool fromManyAddresses) {
  Client(port).signIn(
      "/api/registerPlayFabUser",
      {{"username", "Victim"}, {"email", "victim@example.org"}, {"password", "the-right-one"}});
  const Message guess =
      callOf("/api/loginWithPlayFab", {{"username", "Victim"}, {"password", "a-wrong-one"}});
  begin();
  repeat(64, 100'000, kAttackTime, [&](int thread, int) {
    try {
      HttpClient http(port, fromManyAddresses ? fmt::format("127.5.0.{}", thread + 1) : kHostile);
      http.send("POST", guess.path, guess.body);
      tally.count(outcomeOf(Json::parse(http.receive().body)));
    } catch (const std::exception&) {
      tally.count("no reply");
    }
  });
  return "";
}

struct Holding {
  int made = 0;
  int open = 0;
  int failed = 0;
};

/// Opens up to `count` connections from the hostile address before `end`, and keeps them until then.
Holding holdConnections(std::uint16_t port, int count, Clock::time_point end) {
  Holding holding;
  std::deque<HttpClient> held;
  for (int connection = 0; connection < count && Clock::now() < end; ++connection) {
    try {
      held.emplace_back(port, kHostile);
    } catch (const std::exception&) {
      ++holding.failed;
    }
  }
  std::this_thread::sleep_for(end - Clock::now());
  holding.made = static_cast<int>(held.size());
  for (HttpClient& connection : held) {
    holding.open += !connection.hasReplyWithin(0ms);
  }
  return holding;
}

/// How many connections one process can hold, keeping some descriptors back.
int descriptorRoom() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  return static_cast<int>(std::min<rlim_t>(files.rlim_cur - 1'000, 1'000'000));
}

std::string idleConnections(std::uint16_t port, Tally& tally, const std::function<void()>& begin, int count) {
  begin();
  const auto end = Clock::now() + kAttackTime;
  // One process may be allowed fewer descriptors than that: helper processes hold the rest.
  std::vector<std::pair<pid_t, int>> helpers;
  int left = count;
  for (; left > descriptorRoom(); left -= descriptorRoom()) {
    std::array<int, 2> channel{};
    if (pipe(channel.data()) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t helper = fork();
    if (helper == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const Holding holding = holdConnections(port, descriptorRoom(), end);
      [[maybe_unused]] const auto written = write(channel[1], &holding, sizeof holding);
      _exit(0);
    }
    close(channel[1]);
    helpers.emplace_back(helper, channel[0]);
  }
  Holding all = holdConnections(port, left, end);
  for (const auto& [helper, channel] : helpers) {
    Holding holding;
    if (read(channel, &holding, sizeof holding) == sizeof holding) {
      all.made += holding.made;
      all.open += holding.open;
      all.failed += holding.failed;
    }
    close(channel);
    waitpid(helper, nullptr, 0);
  }
  for (int failure = 0; failure < all.failed; ++failure) {
    tally.count("not connected");
  }
  return fmt::format("{} connections made, {} still open at the end{}", all.made, all.open,
                     helpers.empty() ? "" : fmt::format(", by {} processes", helpers.size() + 1));
}

/// As many polls as go through in the attack's time, up to a bound: 10,000 of them take well under a second.
std::string flungPolls(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kTickets = 100;
  constexpr int kPolls = 200'000;
  constexpr int kThreads = 8;
  std::vector<std::string> tickets;
  for (int ticket = 0; ticket < kTickets; ++ticket) {
    tickets.push_back(Client(port, fmt::format("Poller {}", ticket), kHostile).ticket);
  }
  const std::string body = Json{{"after", "0"}, {"padding", std::string(250 * 1024, 'x')}}.dump();
  std::atomic<int> sent = 0;
  begin();
  repeat(kThreads, kPolls / kThreads, kAttackTime, [&](int thread, int round) {
    try {
      HttpClient http(port, kHostile);
      http.send("POST", "/push/poll", body,
                fmt::format("Authorization: Bearer {}\r\n", tickets[(thread + round * kThreads) % kTickets]));
      ++sent;
      tally.count("sent and hung up");
    } catch (const std::exception&) {
      tally.count("refused");
    }
  });
  return fmt::format("{} polls of {} KiB", sent.load(), body.size() / 1024);
}

/// Long polls that the server holds, each on a connection of its own, from as many addresses as it takes:
/// one address may open only so many connections, and one ticket hold only a few polls.
std::string heldPolls(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kPolls = 8'192;
  constexpr int kPerAddress = 64;
  constexpr int kPerTicket = 4;
  constexpr int kThreads = 8;
  std::vector<std::string> tickets(kPolls / kPerTicket);
  repeat(kThreads, static_cast<int>(tickets.size()) / kThreads, 5 * kAttackTime, [&](int thread, int round) {
    const int ticket = round * kThreads + thread;
    // Its polls' address, which has only so many sign-ins to spend.
    const int address = ticket * kPerTicket / kPerAddress;
    tickets[ticket] = Client(port, fmt::format("Holder {}", ticket),
                             fmt::format("127.6.{}.{}", 1 + address / 250, 1 + address % 250))
                          .ticket;
  });
  // The longest body that a poll may have.
  const std::string body = Json{{"after", "0"}, {"padding", std::string(1'900, 'x')}}.dump();
  std::vector<std::vector<std::unique_ptr<HttpClient>>> held(kThreads);
  begin();
  const auto end = Clock::now() + kAttackTime;
  // All of them, however long it takes: while the system's queue of new connections is full, a crowd's
  // connection waits a second or more to be let in.
  repeat(kThreads, kPolls / kThreads, 3 * kAttackTime, [&](int thread, int round) {
    const int poll = round * kThreads + thread;
    try {
      auto http = std::make_unique<HttpClient>(
          port, fmt::format("127.6.{}.{}", 1 + poll / kPerAddress / 250, 1 + poll / kPerAddress % 250));
      http->send("POST", "/push/poll", body,
                 fmt::format("Authorization: Bearer {}\r\n", tickets[poll / kPerTicket]));
      held[thread].push_back(std::move(http));
    } catch (const std::exception&) {
      tally.count("refused");
    }
  });
  std::this_thread::sleep_for(end - Clock::now());
  int waiting = 0, answered = 0;
  for (const auto& polls : held) {
    for (const auto& http : polls) {
      (http->hasReplyWithin(0ms) ? answered : waiting) += 1;
    }
  }
  return fmt::format("{} polls of {:.1f} KiB from {} addresses; at the end {} held, {} answered",
                     waiting + answered, static_cast<double>(body.size()) / 1024,
                     (kPolls + kPerAddress - 1) / kPerAddress, waiting, answered);
}

std::string chatFlood(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  Client flooder(port, "Flooder", kHostile), friendly(port, "Friend", "127.8.0.1");
  const auto room = flooder.challenge(friendly);
  // The longest that the chat box takes: two hundred characters of four bytes, enciphered.
  const Json chat = {{"roomid", room.id}, {"chat", std::string(1088, 'w')}};
  std::vector<Client> connections;
  for (int connection = 0; connection < 4; ++connection) {
    connections.push_back(flooder.connectedTo(port));
  }
  begin();
  repeat(4, 1'000'000, kAttackTime, [&](int thread, int) {
    try {
      tally.count(outcomeOf(connections[thread].exchange(actionOf("sendChat", chat))));
    } catch (const std::exception&) {
      tally.count("no reply");
    }
  });
  return "";
}

/// The four connections from which a hostile player sends as fast as the server answers.
std::deque<HttpClient> hostileConnections(std::uint16_t port) {
  std::deque<HttpClient> connections;
  for (int connection = 0; connection < 4; ++connection) {
    connections.emplace_back(port, kHostile);
  }
  return connections;
}

/// New accounts without end, each on a device id of its own.
std::string accountFlood(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  std::deque<HttpClient> connections = hostileConnections(port);
  begin();
  repeat(4, 1'000'000, kAttackTime, [&](int thread, int round) {
    try {
      const Message signIn = callOf("/api/loginWithCustomID",
                                    {{"deviceID", fmt::format("hostile device {} {}", thread, round)}});
      connections[thread].send("POST", signIn.path, signIn.body);
      tally.count(outcomeOf(Json::parse(connections[thread].receive().body)));
    } catch (const std::exception&) {
      tally.count("no reply");
    }
  });
  return "";
}

/// Display names from "player1" to "player200000", which share most of their three-letter pieces.
void addNumberedPlayers(const Installation& installation) {
  constexpr int kPlayers = 200'000;
  constexpr int kPerTransaction = 2'000;
  SQLite::Database db((installation.options().dataDirectory / "server.db").string(), SQLite::OPEN_READWRITE);
  db.setBusyTimeout(5000);
  SQLite::Statement insert(db, "INSERT INTO players (id, display_name) VALUES (?, ?)");
  for (int first = 1; first <= kPlayers; first += kPerTransaction) {
    SQLite::Transaction transaction(db);
    for (int number = first; number < first + kPerTransaction; ++number) {
      insert.bind(1, fmt::format("P{}", number));
      insert.bind(2, fmt::format("player{}", number));
      insert.exec();
      insert.reset();
    }
    transaction.commit();
    // A waiting server takes its turn only in a pause between two transactions.
    std::this_thread::sleep_for(5ms);
  }
}

/// Keys whose three-letter pieces most names hold, and which no name holds whole, sent back to back from
/// many addresses with one ticket.
std::string searchFlood(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kAddresses = 16;
  constexpr int kAlone = 20;
  const Client searcher(port, "Searcher", kHostile);
  std::deque<Caller> callers;
  for (int address = 0; address < kAddresses; ++address) {
    callers.emplace_back(port, searcher.ticket, fmt::format("127.7.0.{}", address + 1));
  }
  // Two pieces that no name holds, and none but pieces that thousands hold.
  std::string alone = "one search alone took";
  for (const char* key : {"layyer", "layer1999999"}) {
    const Message search = actionOf("searchPlayer", {{"searchKey", key}});
    const auto start = Clock::now();
    for (int round = 0; round < kAlone; ++round) {
      callers[0].exchange(search);
    }
    alone +=
        fmt::format(" {:.2f} ms for \"{}\"",
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kAlone, key);
  }
  const Message search = actionOf("searchPlayer", {{"searchKey", "layer1999999"}});
  begin();
  repeat(kAddresses, 1'000'000, kAttackTime, [&](int thread, int) {
    try {
      tally.count(outcomeOf(callers[thread].exchange(search)));
    } catch (const std::exception&) {
      tally.count("no reply");
    }
  });
  return alone;
}

/// Search keys with a NUL in them, which the full-text query cannot take.
std::string nulSearches(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  const Client searcher(port, "Searcher", kHostile);
  std::deque<Caller> callers;
  for (int connection = 0; connection < 4; ++connection) {
    callers.emplace_back(port, searcher.ticket, kHostile);
  }
  const Message search = actionOf("searchPlayer", {{"searchKey", std::string("lay\0yer", 7)}});
  begin();
  repeat(4, 1'000'000, kAttackTime, [&](int thread, int) {
    try {
      tally.count(outcomeOf(callers[thread].exchange(search)));
    } catch (const std::exception&) {
      tally.count("no reply");
    }
  });
  return "";
}

/// Invitations on the stand-in social network, which needs no ticket: either the same friend named over and
/// over, as many times as a body holds, or as many friends as one call may name, with the longest message.
std::string invitations(std::uint16_t port, Tally& tally, const std::function<void()>& begin,
                        bool isRepeated) {
  constexpr int kFriends = 50;
  const auto login = [port](const std::string& name, const std::string& address) {
    HttpClient http(port, address);
    const Message message = callOf("/social/login", {{"name", name}, {"password", "sociable"}});
    http.send("POST", message.path, message.body);
    return Json::parse(http.receive().body).at("data");
  };
  Json to = Json::array();
  for (int friendly = 0; friendly < kFriends; ++friendly) {
    to.push_back(
        login(fmt::format("Friend {}", friendly), fmt::format("127.10.0.{}", friendly + 1)).at("id"));
  }
  if (isRepeated) to = Json(std::vector<Json>(13'000, to[0]));
  const std::string token = login("Inviter", kHostile).at("accessToken");
  const std::string body =
      Json{{"accessToken", token}, {"to", to}, {"message", std::string(500, 'm')}}.dump();
  std::vector<std::unique_ptr<HttpClient>> connections;
  for (int connection = 0; connection < 4; ++connection) {
    connections.push_back(std::make_unique<HttpClient>(port, kHostile));
  }
  begin();
  repeat(4, 1'000'000, kAttackTime, [&](int thread, int round) {
    auto& http = connections[thread];
    try {
      http->send("POST", "/social/invite", body,
                 fmt::format("Idempotency-Key: invitation {} {}\r\n", thread, round));
      const Json reply = Json::parse(http->receive().body);
      tally.count(outcomeOf(reply));
      // A body refused unread ends its connection.
      if (reply.value("errorCode", 0) == 1091) http = std::make_unique<HttpClient>(port, kHostile);
    } catch (const std::exception&) {
      tally.count("no reply");
      http = std::make_unique<HttpClient>(port, kHostile);
    }
  });
  return fmt::format("{} KiB a call", body.size() / 1024);
}

/// Sends `message` back to back from 16 addresses, each on a connection of its own, and counts how each is
/// answered; an answer is also handed to `check`, which says whether it kept within the bound. Either
/// without a ticket, or each address with 5 accounts of its own in turn.
void floodFromManyAddresses(std::uint16_t port, Tally& tally, const std::function<void()>& begin,
                            const Message& message, bool withTickets,
                            const std::function<bool(const Json&)>& check) {
  constexpr int kAddresses = 16;
  constexpr int kAccountsPerAddress = 5;
  std::vector<std::vector<std::string>> tickets(kAddresses);
  if (withTickets) {
    for (int address = 0; address < kAddresses; ++address) {
      for (int account = 0; account < kAccountsPerAddress; ++account) {
        tickets[address].push_back(Client(port, fmt::format("Lister {} {}", address, account),
                                          fmt::format("127.25.0.{}", address + 1))
                                       .ticket);
      }
    }
  }
  std::vector<std::unique_ptr<HttpClient>> connections;
  for (int address = 0; address < kAddresses; ++address) {
    connections.push_back(std::make_unique<HttpClient>(port, fmt::format("127.25.0.{}", address + 1)));
  }
  begin();
  repeat(kAddresses, 1'000'000, kAttackTime, [&](int thread, int round) {
    auto& http = connections[thread];
    try {
      const auto& own = tickets[thread];
      http->send("POST", message.path, message.body,
                 own.empty() ? "" : fmt::format("Authorization: Bearer {}\r\n", own[round % own.size()]));
      const Json reply = Json::parse(http->receive().body);
      tally.count(outcomeOf(reply));
      if (!reply.contains("errorCode") && !check(reply)) tally.missTarget();
      // A body refused unread ends its connection.
      if (reply.value("errorCode", 0) == 1091) {
        http = std::make_unique<HttpClient>(port, fmt::format("127.25.0.{}", thread + 1));
      }
    } catch (const std::exception&) {
      tally.count("no reply");
      http = std::make_unique<HttpClient>(port, fmt::format("127.25.0.{}", thread + 1));
    }
  });
}

/// The store's products without a ticket: either as many ids as it sells, each answered once, or a body of
/// 250 KB naming one id over and over, which is refused.
std::string productFlood(std::uint16_t port, Tally& tally, const std::function<void()>& begin,
                         bool fillsTheBody) {
  const Message products = fillsTheBody ? repeatedProduct() : allProducts();
  const std::size_t sold = Json::parse(allProducts().body).at("ids").size();
  floodFromManyAddresses(port, tally, begin, products, false, [&](const Json& reply) {
    return !fillsTheBody && reply.at("data").at("products").size() == sold;
  });
  return fmt::format("{} KiB a call", products.body.size() / 1024);
}

/// Lookups by social ids among 200,000 players who have them: either of as many as a lookup may name, all of
/// whom play, or of as many as a body of 250 KB holds, which is refused.
std::string lookupFlood(std::uint16_t port, Tally& tally, const std::function<void()>& begin,
                        bool fillsTheBody) {
  const Message lookup = fillsTheBody ? lookupFillingABody() : lookupOfMost();
  const std::size_t named = Json::parse(lookupOfMost().body).at("FacebookIDs").size();
  floodFromManyAddresses(port, tally, begin, lookup, true, [&](const Json& reply) {
    return !fillsTheBody && reply.at("data").at("Data").size() == named;
  });
  return fmt::format("{} KiB a call", lookup.body.size() / 1024);
}

/// The picture of someone on the social network, which needs no token, back to back from 16 addresses, each
/// on a connection of its own.
std::string pictureFlood(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kAddresses = 16;
  HttpClient http(port, kHostile);
  const Message login = callOf("/social/login", {{"name", "Pictured"}, {"password", "sociable"}});
  http.send("POST", login.path, login.body);
  const std::string picture = fmt::format(
      "/v2.10/{}/picture", Json::parse(http.receive().body).at("data").at("id").get<std::string>());
  std::vector<std::unique_ptr<HttpClient>> connections;
  for (int address = 0; address < kAddresses; ++address) {
    connections.push_back(std::make_unique<HttpClient>(port, fmt::format("127.26.0.{}", address + 1)));
  }
  begin();
  repeat(kAddresses, 1'000'000, kAttackTime, [&](int thread, int) {
    auto& connection = connections[thread];
    try {
      const HttpReply reply = connection->get(picture);
      tally.count(reply.status == 200 ? "answered" : fmt::format("HTTP {}", reply.status));
    } catch (const std::exception&) {
      tally.count("no reply");
      connection = std::make_unique<HttpClient>(port, fmt::format("127.26.0.{}", thread + 1));
    }
  });
  return "";
}

/// Makes a call without a ticket from this address, on a connection of its own; throws when it is refused.
Json callFrom(std::uint16_t port, const std::string& address, const Message& message) {
  HttpClient http(port, address);
  http.send("POST", message.path, message.body);
  const Json reply = Json::parse(http.receive().body);
  if (reply.value("errorCode", 0) != 0) throw std::runtime_error(fmt::format("{} was refused", message.path));
  return reply;
}

/// An honest player who signs in with the right password from an address of their own, every other second,
/// until stopped; the longest sign-in must stay within the target, and none may be refused. (Once a second,
/// the eleventh sign-in would meet the address's own allowance of ten and then one every six seconds.)
class HonestSignIn {
 public:
  explicit HonestSignIn(std::uint16_t port) {
    const Json account = {{"username", "Honest"}, {"email", "honest@example.org"}, {"password", "right-one"}};
    callFrom(port, kHonest, callOf("/api/registerPlayFabUser", account));
    const Message signIn = callOf("/api/loginWithPlayFab",
                                  {{"username", account["username"]}, {"password", account["password"]}});
    thread_ = std::jthread([this, port, signIn](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        const auto start = Clock::now();
        try {
          HttpClient http(port, kHonest);
          http.send("POST", signIn.path, signIn.body);
          if (Json::parse(http.receive().body).value("errorCode", 0) != 0)
            throw std::runtime_error("refused");
          const std::scoped_lock lock(mutex_);
          times_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        } catch (const std::exception&) {
          ++failed_;
        }
        std::this_thread::sleep_until(start + 2s);
      }
    });
  }

  /// Says how the sign-ins went, and whether they met the target.
  bool stop(std::string& note) {
    thread_.request_stop();
    thread_.join();
    const double longest = times_.empty() ? 0 : std::ranges::max(times_);
    note += fmt::format("honest password sign-in: {} in at most {:.0f} ms (target: within {:.0f}), {} failed",
                        times_.size(), longest, kMostSignInMs, failed_.load());
    return !times_.empty() && longest <= kMostSignInMs && failed_ == 0;
  }

 private:
  static constexpr double kMostSignInMs = 2000;
  inline static const std::string kHonest = "127.11.0.1";
  std::mutex mutex_;
  std::vector<double> times_;
  std::atomic<int> failed_ = 0;
  std::jthread thread_;
};

/// Wrong recovery codes from many addresses, at accounts of the attacker's own that each have all the codes
/// they may have waiting, while an honest player signs in with a password.
std::string recoveryGuesses(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kAccounts = 4;
  constexpr int kCodes = 10;
  constexpr int kMailsPerAddress = 5;
  constexpr int kAddresses = 24;
  std::vector<std::string> emails;
  for (int account = 0; account < kAccounts; ++account) {
    emails.push_back(fmt::format("decoy{}@example.org", account));
    callFrom(port, fmt::format("127.12.1.{}", account + 1),
             callOf("/api/registerPlayFabUser", {{"username", fmt::format("Decoy{}", account)},
                                                 {"email", emails.back()},
                                                 {"password", "the-decoys-own"}}));
    // Each address may ask for only so many mails.
    for (int mail = 0; mail < kCodes; ++mail) {
      callFrom(port, fmt::format("127.12.2.{}", (account * kCodes + mail) / kMailsPerAddress + 1),
               callOf("/api/sendAccountRecoveryEmail", {{"email", emails.back()}}));
    }
  }
  HonestSignIn honest(port);
  begin();
  repeat(kAddresses, 1'000'000, kAttackTime, [&](int thread, int round) {
    try {
      HttpClient http(port, fmt::format("127.12.3.{}", thread + 1));
      const Message guess = callOf("/api/resetPassword", {{"email", emails[round % kAccounts]},
                                                          {"code", fmt::format("{:08}", round)},
                                                          {"password", "the-attackers-now"}});
      http.send("POST", guess.path, guess.body);
      tally.count(outcomeOf(Json::parse(http.receive().body)));
    } catch (const std::exception&) {
      tally.count("no reply");
    }
  });
  std::string note = fmt::format("{} accounts with {} codes waiting each; ", kAccounts, kCodes);
  if (!honest.stop(note)) tally.missTarget();
  return note;
}

/// Connections from as many addresses as it takes, each announcing a long body and sending all of it but its
/// last byte, held until the end.
std::string halfSentBodies(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kBodies = 4'000;
  constexpr int kPerAddress = 64;
  constexpr int kThreads = 8;
  constexpr std::size_t kLength = 256 * 1024;
  const std::string sent =
      fmt::format("POST /api/getVersion HTTP/1.1\r\nHost: here\r\nContent-Length: {}\r\n\r\n{}", kLength,
                  std::string(kLength - 1, ' '));
  std::vector<std::deque<HttpClient>> held(kThreads);
  begin();
  const auto end = Clock::now() + kAttackTime;
  repeat(kThreads, kBodies / kThreads, kAttackTime, [&](int thread, int round) {
    const int body = round * kThreads + thread;
    try {
      held[thread]
          .emplace_back(
              port, fmt::format("127.13.{}.{}", 1 + body / kPerAddress / 250, 1 + body / kPerAddress % 250))
          .sendBytes(sent);
    } catch (const std::exception&) {
      tally.count("not sent");
    }
  });
  std::this_thread::sleep_for(end - Clock::now());
  int waiting = 0, refused = 0, closed = 0;
  for (auto& bodies : held) {
    for (auto& http : bodies) {
      if (!http.hasReplyWithin(0ms)) {
        ++waiting;
        continue;
      }
      try {
        (http.receive().status == 503 ? refused : closed) += 1;
      } catch (const std::exception&) {
        ++closed;
      }
    }
  }
  return fmt::format(
      "{} bodies of {} KiB from {} addresses; at the end {} waiting, {} refused with 503, {} closed",
      waiting + refused + closed, kLength / 1024, (kBodies + kPerAddress - 1) / kPerAddress, waiting, refused,
      closed);
}

/// Whom a fresh player's draws offer: how many different players of `honest`, and of `shared` among them.
std::pair<std::size_t, std::size_t> offeredTo(Client& drawer, const std::set<std::string>& honest,
                                              const std::set<std::string>& shared) {
  constexpr int kDraws = 40;
  std::set<std::string> offered;
  for (int draw = 0; draw < kDraws; ++draw) {
    const Json found = drawer.act("RandomMatchPlayer");
    if (found.contains("playerData")) offered.insert(found["playerData"]["UserInfo"]["PlayFabId"]);
  }
  const auto among = [&](const std::set<std::string>& players) {
    return std::ranges::count_if(offered, [&](const std::string& id) { return players.contains(id); });
  };
  return {among(honest), among(shared)};
}

/// Device accounts of one address that draw random opponents as the game does, make one move and resign at
/// once, among honest players who each sign in from an address of their own but for six behind one shared
/// address. A fresh player's draws must go on offering about as many honest players as before the attack.
std::string randomDrawsAndResignations(std::uint16_t port, Tally& tally, const std::function<void()>& begin) {
  constexpr int kHonest = 100;
  constexpr int kShared = 6;
  constexpr int kAttackers = 5;
  constexpr int kDrawsEach = 20;
  std::set<std::string> honest, shared;
  for (int player = 0; player < kHonest; ++player) {
    const bool isShared = player < kShared;
    const Client client(port, fmt::format("Honest {}", player),
                        isShared ? "127.14.2.1" : fmt::format("127.14.0.{}", player + 1));
    honest.insert(client.id);
    if (isShared) shared.insert(client.id);
  }
  Client before(port, "Fresh before", "127.14.1.1");
  const auto [offeredBefore, sharedBefore] = offeredTo(before, honest, shared);
  std::deque<Client> attackers;
  for (int attacker = 0; attacker < kAttackers; ++attacker) {
    attackers.emplace_back(port, fmt::format("Drawer {}", attacker), kHostile);
  }
  std::mutex mutex;
  std::set<std::string> drawn;
  begin();
  repeat(kAttackers, kDrawsEach, kAttackTime, [&](int thread, int) {
    Client& attacker = attackers[thread];
    try {
      const Json found = attacker.act("RandomMatchPlayer");
      if (!found.contains("playerData")) return tally.count("nobody offered");
      const std::string opponent = found["playerData"]["UserInfo"]["PlayFabId"];
      const Json wish = {
          {"id", attacker.act("generateRoomName").at("result")},
          {"lang", "EN"},
          {"gMode", "N"},
          {"players", {{{"PlayFabId", attacker.id}, {"bgIdx", 1}}, {{"PlayFabId", opponent}}}}};
      const Json made = attacker.act("newGame", {{"room", wish}}).at("result");
      if (!made.is_object()) return tally.count("no match made");
      const rules::Room room = attacker.play(turnOf(pass(attacker.fetch(made.at("id")))));
      attacker.act("resignGame", {{"room", {{"id", room.id}}}});
      tally.count("drawn, moved and resigned");
      if (honest.contains(opponent)) {
        const std::scoped_lock lock(mutex);
        drawn.insert(opponent);
      }
    } catch (const std::exception& error) {
      tally.count(fmt::format("refused ({})", error.what()));
    }
  });
  Client after(port, "Fresh after", "127.14.1.2");
  const auto [offeredAfter, sharedAfter] = offeredTo(after, honest, shared);
  // Before the attack a fresh player's 40 draws offer some 30 of the honest players.
  if (2 * offeredAfter < offeredBefore) tally.missTarget();
  // The shared address keeps three of its players in the pool, under 3% of it: a player's 40 draws may miss
  // them all, ten players' 400 draws about once in 50,000 runs, unless the attack has put the address out
  // of the pool.
  constexpr int kFreshAfter = 10;
  std::size_t sharedAfterMany = sharedAfter;
  for (int player = 1; player < kFreshAfter; ++player) {
    Client another(port, fmt::format("Fresh after {}", player), fmt::format("127.14.1.{}", player + 2));
    sharedAfterMany += offeredTo(another, honest, shared).second;
  }
  if (sharedAfterMany == 0) tally.missTarget();
  return fmt::format(
      "{} honest players drawn; a fresh player's 40 draws offered {} honest players before the attack and {} "
      "after (target: at least half as many), of the {} behind one shared address {} before and {} after; "
      "{} fresh players' draws offered those {} times (target: at least once)",
      drawn.size(), offeredBefore, offeredAfter, kShared, sharedBefore, sharedAfter, kFreshAfter,
      sharedAfterMany);
}

}  // namespace

void allowManyConnections() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const rlimit wanted{std::max(files.rlim_max, kWantedDescriptors),
                      std::max(files.rlim_max, kWantedDescriptors)};
  if (setrlimit(RLIMIT_NOFILE, &wanted) != 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

double peakMegabytes(pid_t process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  for (std::string word; status >> word;) {
    if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
  }
  throw std::runtime_error("cannot read the server's memory use");
}

bool hostileSectionMeetsTargets(std::string_view only) {
  allowManyConnections();
  constexpr int manyConnections = 25'000;
  using Begin = const std::function<void()>&;
  const std::vector<Part> parts = {
      {"no attack", 0,
       [](std::uint16_t, Tally&, Begin begin) {
         begin();
         std::this_thread::sleep_for(kAttackTime);
         return std::string();
       }},
      {"64 wrong-password sign-ins in a loop, from one address", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) {
         return wrongPasswords(port, tally, begin, false);
       }},
      {"the same from 64 addresses", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) {
         return wrongPasswords(port, tally, begin, true);
       }},
      {fmt::format("{} idle connections", manyConnections), 0,
       [&](std::uint16_t port, Tally& tally, Begin begin) {
         return idleConnections(port, tally, begin, manyConnections);
       }},
      {"1100 idle connections, the server limited to 1024 descriptors", 1024,
       [](std::uint16_t port, Tally& tally, Begin begin) {
         return idleConnections(port, tally, begin, 1100);
       }},
      {"long polls with 250 KiB bodies as fast as they go, hanging up at once", 0, flungPolls},
      {"the same, aimed at another server on this machine", 0, flungPolls, true},
      // The crowd's connections are the attack here: a call on a fresh connection waits behind theirs in
      // the system's queue of new ones, where no order of the server's reaches it. A playing device makes
      // its calls on the connection it keeps.
      {"8192 long polls held at once, from 128 addresses", 0, heldPolls, false, nullptr, nullptr, true},
      {"the longest chats as fast as they go, on 4 connections", 0, chatFlood, false,
       [](const server::PlayerLimits& limits) { return limits.chatBurst + 3600 / limits.chatRefillSeconds; }},
      {"new accounts as fast as they go, on 4 connections", 0, accountFlood, false,
       [](const server::PlayerLimits& limits) {
         return limits.writeBurst + 3600 / limits.writeRefillSeconds;
       }},
      {"a search that 200,000 names nearly match, back to back from 16 addresses with one ticket", 0,
       searchFlood, false, nullptr, addNumberedPlayers},
      {"search keys with a NUL in them, as fast as they go, on 4 connections", 0, nulSearches},
      {"invitations naming one friend 13,000 times, as fast as they go, on 4 connections", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) { return invitations(port, tally, begin, true); },
       false,
       [](const server::PlayerLimits& limits) {
         return limits.writeBurst + 3600 / limits.writeRefillSeconds;
       }},
      {"invitations of 50 friends with the longest message, as fast as they go, on 4 connections", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) { return invitations(port, tally, begin, false); },
       false,
       // Each friend reached counts as a change.
       [](const server::PlayerLimits& limits) {
         return (limits.writeBurst + 3600 / limits.writeRefillSeconds) / 50;
       }},
      {"the store's products, all 38 ids sold, back to back from 16 addresses", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) { return productFlood(port, tally, begin, false); }},
      {"the store's products, one id as many times as a body holds, back to back from 16 addresses", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) { return productFlood(port, tally, begin, true); }},
      {"lookups of 100 social ids among 200,000, back to back from 16 addresses with 5 accounts each", 0,
       [](std::uint16_t port, Tally& tally, Begin begin) { return lookupFlood(port, tally, begin, false); },
       false, nullptr,
       [](const Installation& installation) {
         addSocialPlayers(installation.options().dataDirectory / "server.db", 200'000);
       }},
      {"lookups of as many social ids as a body holds among 200,000, back to back from 16 addresses with 5 "
       "accounts each",
       0, [](std::uint16_t port, Tally& tally, Begin begin) { return lookupFlood(port, tally, begin, true); },
       false, nullptr,
       [](const Installation& installation) {
         addSocialPlayers(installation.options().dataDirectory / "server.db", 200'000);
       }},
      {"a picture on the social network, back to back from 16 addresses", 0, pictureFlood},
      {"wrong recovery codes from 24 addresses, at 4 accounts with 10 codes waiting each", 0,
       recoveryGuesses},
      {"4000 bodies of 256 KiB sent but for their last byte, from 63 addresses", 0, halfSentBodies},
      {"5 device accounts of one address drawing random opponents, moving once and resigning at once", 0,
       randomDrawsAndResignations},
  };
  fmt::print(
      "\nHostile section: a normal player's lobby call beside one hostile player "
      "(targets: 99th percentile within {:.0f} ms, no failed call, under {:.0f} MB)\n",
      kMostP99Ms, kMostMegabytes);
  bool meets = true;
  for (const Part& part : parts) {
    if (part.name.find(only) != std::string::npos) meets &= run(part);
  }
  return meets;
}

}  // namespace quillori::test
