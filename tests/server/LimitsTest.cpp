#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>
#include <thread>

#include <fmt/core.h>

#include "server/Fixture.hpp"
#include "server/http/FairQueue.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;

class Limits : public ServerFixture {
 protected:
  /// Starts again with `change` made to the limits.
  template <typename Change>
  void limitTo(Change change) {
    change(options.settings.limits);
    restart();
  }

  /// A call with no ticket from this loopback address, on a connection of its own.
  Json callFrom(const std::string& source, const std::string& path, const Json& body) {
    HttpClient http(port(), source);
    http.send("POST", path, body.dump());
    return Json::parse(http.receive().body);
  }

  static int errorCodeOf(const Json& reply) { return reply.value("errorCode", 0); }

  /// Waits a while for what the server does in its own time.
  static bool becomes(const std::function<bool()>& condition) {
    for (int look = 0; look < 500; ++look) {
      if (condition()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  Message pollAfter(const Json& cursor, std::string key, const Json& more = Json::object()) {
    Json body = more;
    body["after"] = cursor;
    return {"/push/poll", body.dump(), std::move(key)};
  }

  const Json cleo = {{"username", "Cleo"}, {"email", "cleo@example.org"}, {"password", "asp-and-figs"}};
};

TEST_F(Limits, PasswordTriesArePacedForEachAddressAndEachAccount) {
  limitTo([](server::Limits& limits) {
    limits.addressBurst = 4;
    limits.addressFailureBurst = limits.accountBurst = 2;
    limits.addressRefillSeconds = limits.addressFailureRefillSeconds = limits.accountRefillSeconds = 60;
  });
  const Json dora = {{"username", "Dora"}, {"email", "dora@example.org"}, {"password", "dates-and-salt"}};
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/api/registerPlayFabUser", cleo)), 0);
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.6", "/api/registerPlayFabUser", dora)), 0);
  const auto signIn = [&](const std::string& source, Json account, const char* password = nullptr) {
    if (password) account["password"] = password;
    return errorCodeOf(callFrom(source, "/api/loginWithPlayFab", account));
  };

  EXPECT_EQ(signIn("127.0.0.1", cleo, "asp-and-dates"), 1003);
  EXPECT_EQ(signIn("127.0.0.1", cleo, "asp-and-salt"), 1003);
  // The first address has had its tries at Cleo's account, even with the right password; the owner
  // elsewhere has not.
  EXPECT_EQ(signIn("127.0.0.1", cleo), 1092);
  EXPECT_EQ(signIn("127.0.0.2", cleo), 0);
  // The first address has one try left, which it may spend on any account.
  EXPECT_EQ(signIn("127.0.0.1", dora), 0);
  EXPECT_THAT(callFrom("127.0.0.1", "/api/loginWithPlayFab", dora),
              holds(R"({"code": 429, "error": "TooManyRequests", "errorCode": 1092, "data": null})"));
  EXPECT_EQ(signIn("127.0.0.2", dora, "dates-and-figs"), 1003);
  // An address pays for every try, even at a name that nobody has.
  const Json nobody = {{"username", "Nobody"}, {"password", "whatever"}};
  EXPECT_EQ(signIn("127.0.0.2", nobody), 1001);
  EXPECT_EQ(signIn("127.0.0.2", nobody), 1001);
  EXPECT_EQ(signIn("127.0.0.2", nobody), 1092);

  advance(60s);
  EXPECT_EQ(signIn("127.0.0.1", cleo), 0);
  EXPECT_EQ(signIn("127.0.0.1", cleo), 1092);
}

// The server that has no room for more slow work says so, as a server too busy for anyone, not as a caller
// who has tried too often: the right password goes again.
TEST_F(Limits, AFullQueueOfSlowWorkIsTheServersBusinessNotTheCallers) {
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/api/registerPlayFabUser", cleo)), 0);
  limitTo([](server::Limits& limits) { limits.queuedWork = 0; });
  EXPECT_THAT(callFrom("127.0.0.5", "/api/loginWithPlayFab", cleo),
              holds(R"({"code": 503, "error": "TooManyRequests", "errorCode": 1092})"));
}

TEST_F(Limits, StrangersWrongPasswordsLeaveTheOwnerSigningIn) {
  // As shipped.
  limitTo([this](server::Limits& limits) {
    limits = server::readSettings(options.resourceDirectory / "settings.toml").limits;
  });
  const Json socialCleo = {{"name", "Cleo"}, {"password", "sociable"}};
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/api/registerPlayFabUser", cleo)), 0);
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/social/login", socialCleo)), 0);
  for (const auto& [path, owner] :
       {std::pair{"/api/loginWithPlayFab", cleo}, {"/social/login", socialCleo}}) {
    SCOPED_TRACE(path);
    Json wrong = owner;
    wrong["password"] = "not-asp-at-all";
    // Three addresses guess every six seconds for two minutes, while the owner signs in from a fourth.
    int guesses = 0;
    for (int round = 0; round < 20; ++round) {
      for (const auto* stranger : {"127.0.0.1", "127.0.0.2", "127.0.0.3"}) {
        guesses += errorCodeOf(callFrom(stranger, path, wrong)) == 1003;
      }
      EXPECT_EQ(errorCodeOf(callFrom("127.0.0.4", path, owner)), 0) << "round " << round;
      advance(6s);
    }
    // Each stranger has six wrong tries at once and then one every half minute, the first of them from the
    // account's bucket for new addresses and the others from its thirty for the addresses that have failed.
    EXPECT_EQ(guesses, 3 * 9);
  }
}

TEST_F(Limits, GuessesAtOnePasswordOrRecoveryCodeAreBoundedHoweverManyAddressesTheyComeFrom) {
  limitTo([](server::Limits& limits) {
    limits.addressFailureBurst = 2;
    limits.accountBurst = 3;
    limits.addressFailureRefillSeconds = 600;
    limits.accountRefillSeconds = 60;
  });
  const Json dora = {{"username", "Dora"}, {"email", "dora@example.org"}, {"password", "dates-and-salt"}};
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/api/registerPlayFabUser", cleo)), 0);
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/api/registerPlayFabUser", dora)), 0);
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.5", "/api/sendAccountRecoveryEmail", {{"email", dora["email"]}})),
            0);
  std::ifstream mail(server->outbox() / "recovery-Dora.txt");
  const std::string text(std::istreambuf_iterator<char>(mail), {});
  const auto recovery = [&](const std::string& code) {
    return Json{{"email", dora["email"]}, {"code", code}, {"password", "figs-and-salt"}};
  };
  struct Case {
    const char* path;
    Json wrong, right;
    int wrongError;
  };
  const Case cases[] = {
      {"/api/loginWithPlayFab", {{"username", "Cleo"}, {"password", "not-asp-at-all"}}, cleo, 1003},
      {"/api/resetPassword", recovery("00000000"), recovery(text.substr(text.find("Code: ") + 6, 8)), 1020}};
  for (const auto& [path, wrong, right, wrongError] : cases) {
    SCOPED_TRACE(path);
    int guesses = 0;
    for (int address = 10; address < 30; ++address) {
      for (int guess = 0; guess < 2; ++guess) {
        const int error = errorCodeOf(callFrom(fmt::format("127.0.0.{}", address), path, wrong));
        EXPECT_THAT(error, testing::AnyOf(wrongError, 1092));
        guesses += error == wrongError;
      }
    }
    // Three first guesses from new addresses, and three more from addresses that had failed.
    EXPECT_EQ(guesses, 6);
    // That is the price of the bound: for a while the owner, too, is refused at an address new to the
    // account.
    EXPECT_EQ(errorCodeOf(callFrom("127.0.0.4", path, right)), 1092);
    advance(60s);
    EXPECT_EQ(errorCodeOf(callFrom("127.0.0.4", path, right)), 0);
  }
}

TEST_F(Limits, SignUpRecoveryAndTheSocialNetworkArePacedToo) {
  limitTo([](server::Limits& limits) {
    limits.addressBurst = 2;
    limits.addressRefillSeconds = 600;
  });
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.9", "/api/registerPlayFabUser", cleo)), 0);
  ASSERT_EQ(errorCodeOf(callFrom("127.0.0.9", "/social/login", {{"name", "Cleo"}, {"password", "sociable"}})),
            0);
  int signUps = 0;
  const std::pair<std::string, std::function<Json()>> calls[] = {
      {"/api/registerPlayFabUser",
       [&] {
         const auto name = fmt::format("Newcomer{}", ++signUps);
         return Json{{"username", name}, {"email", name + "@example.org"}, {"password", "first-password"}};
       }},
      {"/api/sendAccountRecoveryEmail",
       [&] {
         return Json{{"email", cleo["email"]}};
       }},
      {"/api/resetPassword",
       [&] {
         return Json{{"email", cleo["email"]}, {"code", "12345678"}, {"password", "other-password"}};
       }},
      {"/social/login", [] {
         return Json{{"name", "Cleo"}, {"password", "unsociable"}};
       }}};
  int address = 10;
  for (const auto& [path, body] : calls) {
    SCOPED_TRACE(path);
    const auto source = fmt::format("127.0.0.{}", ++address);
    EXPECT_NE(errorCodeOf(callFrom(source, path, body())), 1092);
    EXPECT_NE(errorCodeOf(callFrom(source, path, body())), 1092);
    EXPECT_EQ(errorCodeOf(callFrom(source, path, body())), 1092);
  }
}

TEST_F(Limits, NewAccountsAndSignInsAreCountedAgainstTheirAddress) {
  options.settings.playerLimits.writeBurst = 3;
  options.settings.playerLimits.writeRefillSeconds = 60;
  restart();
  const auto device = [](int number) { return Json{{"deviceID", fmt::format("device {}", number)}}; };
  const auto signIn = [&](const std::string& source, int number) {
    return errorCodeOf(callFrom(source, "/api/loginWithCustomID", device(number)));
  };
  // A new account, a second sign-in to it, and a new account by name.
  EXPECT_EQ(signIn("127.0.0.3", 1), 0);
  EXPECT_EQ(signIn("127.0.0.3", 1), 0);
  EXPECT_EQ(errorCodeOf(callFrom("127.0.0.3", "/api/registerPlayFabUser", cleo)), 0);
  const auto before = everythingStored();
  EXPECT_THAT(callFrom("127.0.0.3", "/api/loginWithCustomID", device(2)),
              holds(R"({"code": 429, "error": "TooManyRequests", "errorCode": 1092, "data": null})"));
  EXPECT_EQ(signIn("127.0.0.3", 1), 1092);
  EXPECT_TRUE(everythingStored() == before) << "no account and no ticket";
  // A refused sign-in writes nothing and so costs nothing.
  EXPECT_EQ(
      errorCodeOf(callFrom("127.0.0.4", "/api/loginWithPlayFab", {{"username", "Cleo"}, {"password", "x"}})),
      1003);
  EXPECT_EQ(signIn("127.0.0.4", 2), 0) << "another address";
  advance(60s);
  EXPECT_EQ(signIn("127.0.0.3", 3), 0);
  EXPECT_EQ(signIn("127.0.0.3", 4), 1092);
}

TEST_F(Limits, ConnectionsBeyondTheCapsAreRefusedAtOnce) {
  limitTo([](server::Limits& limits) {
    limits.connections = 4;
    limits.connectionsPerAddress = 2;
  });
  // Ann's and Bob's connections are the two of 127.0.0.1.
  HttpClient third(port());
  const HttpReply refused = third.receive();
  EXPECT_EQ(refused.status, 503);
  EXPECT_THAT(Json::parse(refused.body),
              holds(R"({"code": 503, "error": "TooManyRequests", "errorCode": 1092})"));

  std::deque<HttpClient> others;
  others.emplace_back(port(), "127.0.0.2");
  others.emplace_back(port(), "127.0.0.2");
  for (auto& other : others) {
    other.send("POST", "/api/getVersion", "{}");
    EXPECT_EQ(other.receive().status, 200);
  }
  HttpClient fifth(port(), "127.0.0.3");
  EXPECT_EQ(fifth.receive().status, 503);
  EXPECT_EQ(ann.coins(), 500);

  // A place that comes free can be taken again.
  others.pop_back();
  EXPECT_TRUE(becomes([&] {
    try {
      HttpClient next(port(), "127.0.0.3");
      next.send("GET", "/ping");
      return next.receive().status == 200;
    } catch (const std::exception&) {
      return false;
    }
  }));
}

TEST_F(Limits, SilentStalledAndDeafClientsAreClosed) {
  const auto isClosed = [](HttpClient& client) {
    if (!client.hasReplyWithin(10s)) return false;
    try {
      client.receive();
      return false;
    } catch (const std::runtime_error&) {
      return true;
    }
  };
  limitTo([](server::Limits& limits) {
    limits.idleSeconds = 1;
    limits.headerSeconds = 60;
  });
  HttpClient silent(port());
  EXPECT_TRUE(isClosed(silent));
  HttpClient answered(port());
  answered.send("GET", "/ping");
  EXPECT_EQ(answered.receive().status, 200);
  EXPECT_TRUE(isClosed(answered));

  limitTo([](server::Limits& limits) {
    limits.idleSeconds = 60;
    limits.headerSeconds = 1;
  });
  HttpClient halfway(port());
  halfway.sendBytes("POST /api/getVer");
  EXPECT_TRUE(isClosed(halfway));

  limitTo([](server::Limits& limits) {
    limits.headerSeconds = 60;
    limits.transferSeconds = 1;
  });
  HttpClient deaf(port());
  deaf.send("GET", "/content/NL.db");
  // Far more than fits in the buffers between the two; once they are full, the download stands still.
  std::this_thread::sleep_for(3s);
  EXPECT_THROW(deaf.receive(), std::runtime_error);
}

TEST_F(Limits, ATicketHoldsAFewPollsAndANewerOneEndsTheOldest) {
  limitTo([](server::Limits& limits) { limits.pollsPerTicket = 2; });
  const Json cursor = ann.call("/push/poll")["cursor"];
  std::deque<Client> polls;
  for (int poll = 0; poll < 3; ++poll) {
    const auto key = fmt::format("poll {}", poll);
    polls.push_back(ann.connectedTo(port()));
    polls.back().send(pollAfter(cursor, key));
    ASSERT_TRUE(becomes([&] { return server->isHolding(key); }));
  }
  EXPECT_THAT(polls[0].receive(), holds(R"({"code": 200, "data": {"messages": []}})"));
  EXPECT_FALSE(server->isHolding("poll 0"));
  EXPECT_TRUE(server->isHolding("poll 1"));
  // Bob's polls are his own.
  Client bobs = bob.connectedTo(port());
  bobs.send(pollAfter(bob.call("/push/poll")["cursor"], "Bob's"));
  EXPECT_TRUE(becomes([&] { return server->isHolding("Bob's"); }));
  EXPECT_TRUE(server->isHolding("poll 1") && server->isHolding("poll 2"));
}

TEST_F(Limits, AHeldPollGoesWithItsClientAndHasAShortBody) {
  const rules::Room room = deal("CATXQZV", "SHJKWBF");
  bob.act("registerPush", {{"token", "t"}, {"enabled", true}});
  const Json cursor = bob.call("/push/poll")["cursor"];
  {
    Client gone = bob.connectedTo(port());
    gone.send(pollAfter(cursor, "gone"));
    ASSERT_TRUE(becomes([&] { return server->isHolding("gone"); }));
  }
  EXPECT_TRUE(becomes([&] { return !server->isHolding("gone"); }));

  // A poll has a few short fields: one with more is refused before it is read.
  Client listener = bob.connectedTo(port());
  EXPECT_THAT(listener.exchange(pollAfter(cursor, "large", {{"padding", std::string(3 * 1024, 'x')}})),
              holds(R"({"code": 413, "errorCode": 1091})"));
  EXPECT_THAT(callFrom("127.0.0.9", "/relay/poll", {{"after", 0}, {"padding", std::string(3 * 1024, 'x')}}),
              holds(R"({"code": 413, "errorCode": 1091})"));
  listener = bob.connectedTo(port());
  listener.send(pollAfter(cursor, "padded", {{"padding", std::string(1024, 'x')}}));
  ASSERT_TRUE(becomes([&] { return server->isHolding("padded"); }));
  ann.play(turnOf(submit(room, {0, 1, 2})));
  EXPECT_THAT(listener.receive(), holds(R"({"code": 200, "data": {"messages": [{"data": {"ev": 1}}]}})"));
}

// A crowd's requests are served one a round, between everyone else's and the loop's other work.
TEST(FairQueue, ServesEachPartyInItsTurn) {
  std::deque<std::function<void()>> loop;
  server::FairQueue queue;
  // Requests that take no time, so that each party has had as much as the others.
  queue.begin([&](std::function<void()> work) { loop.push_back(std::move(work)); },
              [] { return server::FairQueue::Clock::time_point(); });
  std::vector<std::string> served;
  const auto request = [&](const std::string& party, const std::string& name) {
    queue.add(party, [&served, name] { served.push_back(name); });
  };
  for (const auto name : {"crowd 1", "crowd 2", "crowd 3", "crowd 4"}) {
    request("127.0.0.1", name);
  }
  request("127.9.0.1", "player 1");
  loop.push_back([&] { served.push_back("other work"); });
  const auto step = [&] {
    auto work = std::move(loop.front());
    loop.pop_front();
    work();
  };
  step();
  request("127.9.0.1", "player 2");
  while (!loop.empty()) {
    step();
  }
  EXPECT_THAT(served, testing::ElementsAre("crowd 1", "player 1", "other work", "crowd 2", "player 2",
                                           "crowd 3", "crowd 4"));
}

// A party that has had little of the loop's time goes before a crowd whose requests are dear.
TEST(FairQueue, ServesAPartyThatHasHadLittleBeforeACrowdOfDearRequests) {
  using namespace std::chrono_literals;
  std::deque<std::function<void()>> loop;
  server::FairQueue::Clock::time_point now;
  server::FairQueue queue;
  queue.begin([&](std::function<void()> work) { loop.push_back(std::move(work)); }, [&] { return now; });
  const auto step = [&] {
    auto work = std::move(loop.front());
    loop.pop_front();
    work();
  };
  // Sixteen parties send requests of 10 ms back to back, each the next as soon as the last is answered.
  std::map<int, int> servedOf;
  std::function<void(int)> dear = [&](int party) {
    queue.add(fmt::format("127.0.0.{}", party + 1), [&, party] {
      now += 10ms;
      ++servedOf[party];
      dear(party);
    });
  };
  for (int party = 0; party < 16; ++party) {
    dear(party);
  }
  while (now.time_since_epoch() < 1s) {
    step();
  }
  const auto asked = now;
  std::optional<server::FairQueue::Clock::time_point> answered;
  queue.add("127.9.0.1", [&] {
    answered = now;
    now += 100us;
  });
  for (int steps = 0; steps < 100 && !answered; ++steps) {
    step();
  }
  ASSERT_TRUE(answered);
  EXPECT_LE(*answered - asked, 10ms);
  // Nor does the loop's other work, such as taking up a new connection, wait for a round of them.
  const auto before = now;
  std::optional<server::FairQueue::Clock::time_point> worked;
  loop.push_back([&] { worked = now; });
  while (!worked) {
    step();
  }
  EXPECT_LE(*worked - before, 10ms);
  // The crowd shares the rest alike.
  for (int steps = 0; steps < 100; ++steps) {
    step();
  }
  const auto [fewest, most] = std::ranges::minmax(servedOf | std::views::values);
  EXPECT_LE(most - fewest, 1);
}

// However many parties wait, the loop's other work, such as taking up new connections, comes between rounds.
TEST(FairQueue, LetsTheLoopWorkBetweenRoundsOfManyParties) {
  std::deque<std::function<void()>> loop;
  server::FairQueue queue;
  queue.begin([&](std::function<void()> work) { loop.push_back(std::move(work)); });
  int served = 0, servedBeforeOtherWork = -1;
  for (int party = 0; party < 40; ++party) {
    queue.add(fmt::format("127.0.0.{}", party), [&served] { ++served; });
  }
  loop.push_back([&] { servedBeforeOtherWork = served; });
  while (!loop.empty()) {
    auto work = std::move(loop.front());
    loop.pop_front();
    work();
  }
  EXPECT_EQ(served, 40);
  EXPECT_GT(servedBeforeOtherWork, 0);
  EXPECT_LT(servedBeforeOtherWork, 40);
}

}  // namespace
}  // namespace quillori::test
