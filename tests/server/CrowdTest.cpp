#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <utility>

#include <dirent.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "server/http/HttpServer.hpp"
#include "server/support/HttpClient.hpp"

// A crowd that connects all at once, against the HTTP server alone, which answers every request with "ok".
namespace quillori::test {
namespace {

using namespace std::chrono_literals;

/// The slots of this process's table of descriptors, which the system grows as more are open.
int descriptorSlots() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    if (int slots = 0; word == "FDSize:" && status >> slots) return slots;
  }
  return 0;
}

/// How many connections to `port` the system has made that the server has not yet taken. For a listening
/// socket, the system's TCP information counts them.
int waitingToBeTaken(std::uint16_t port) {
  DIR* descriptors = opendir("/proc/self/fd");
  int waiting = -1;
  while (const dirent* entry = readdir(descriptors)) {
    const int descriptor = std::atoi(entry->d_name);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    int isListening = 0;
    socklen_t flagLength = sizeof isListening;
    tcp_info info{};
    socklen_t infoLength = sizeof info;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
        getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &isListening, &flagLength) == 0 && isListening &&
        getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &infoLength) == 0) {
      waiting = static_cast<int>(info.tcpi_unacked);
    }
  }
  closedir(descriptors);
  return waiting;
}

class Crowd : public testing::Test {
 protected:
  ~Crowd() override {
    // A test that stops early must not leave the loop held.
    releaseLoop();
    http.stop();
  }

  void start(const server::Limits& limits, std::function<void(const server::Request&)> onRequest = {}) {
    http.start({.onRequest =
                    [onRequest](const server::Request& request, const server::Respond& respond) {
                      if (onRequest) onRequest(request);
                      respond({.contentType = "text/plain", .body = "ok"});
                    },
                .onTick = [] {},
                .tickInterval = 1s,
                .limits = limits,
                .bodyLimit = [](std::string_view) { return 1024; }});
  }

  /// Holds the server's loop until `releaseLoop`, so that connections pile up in the system's queue.
  void holdLoop() {
    isHeld_ = true;
    std::latch held(1);
    http.post([this, &held] {
      held.count_down();
      released_.wait();
    });
    held.wait();
  }

  void releaseLoop() {
    if (std::exchange(isHeld_, false)) released_.count_down();
  }

  /// Waits a while for `count` connections to be in the system's queue, and says how many are.
  int awaitWaiting(int count) {
    for (const auto end = std::chrono::steady_clock::now() + 5s;
         waitingToBeTaken(http.port()) < count && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(1ms);
    }
    return waitingToBeTaken(http.port());
  }

  server::HttpServer http{"127.0.0.1", 0};

 private:
  std::latch released_{1};
  bool isHeld_ = false;
};

TEST_F(Crowd, FindsRoomForTheDescriptorsOfAllItsConnectionsMadeBeforeItComes) {
  server::Limits limits;
  // More than the table holds now, so that it would have to grow.
  limits.connections = 2 * descriptorSlots() + 1000;
  start(limits);
  EXPECT_GE(descriptorSlots(), http.connectionLimit());
}

TEST_F(Crowd, WaitsBehindARequestOnAConnectionAlreadyOpen) {
  constexpr int kCrowd = 400;
  server::Limits limits;
  limits.connectionsPerAddress = 2 * kCrowd;
  std::atomic<int> stillWaiting = -1;
  start(limits, [&](const server::Request& request) {
    if (request.path == "/mine") stillWaiting = waitingToBeTaken(http.port());
  });
  HttpClient mine(http.port(), "127.0.0.2");
  mine.send("GET", "/first");
  ASSERT_EQ(mine.receive().status, 200);

  // The loop is held while the crowd connects and sends, and my next request goes out after theirs.
  holdLoop();
  std::deque<HttpClient> crowd;
  for (int connection = 0; connection < kCrowd; ++connection) {
    crowd.emplace_back(http.port()).send("GET", "/crowd");
  }
  mine.send("GET", "/mine");
  ASSERT_EQ(awaitWaiting(kCrowd), kCrowd);
  releaseLoop();

  ASSERT_EQ(mine.receive().body, "ok");
  EXPECT_GE(stillWaiting, kCrowd * 3 / 4) << "of the crowd not yet taken when my request was answered";
  for (HttpClient& connection : crowd) {
    EXPECT_EQ(connection.receive().status, 200);
  }
}

TEST_F(Crowd, TurnedAwayTakesNoTurnsFromWhoeverArrivesBehindIt) {
  constexpr int kCrowd = 300;
  server::Limits limits;
  limits.connectionsPerAddress = 1;
  std::atomic<bool> isServed = false;
  start(limits, [&](const server::Request& request) {
    if (request.path == "/newcomer") isServed = true;
  });

  // The loop is held while a crowd from one address, all but one past its cap, connects ahead of a newcomer.
  holdLoop();
  std::deque<HttpClient> crowd;
  for (int connection = 0; connection < kCrowd; ++connection)
    crowd.emplace_back(http.port());
  HttpClient newcomer(http.port(), "127.0.0.2");
  newcomer.send("GET", "/newcomer");
  ASSERT_EQ(awaitWaiting(kCrowd + 1), kCrowd + 1);

  // Counts the loop's turns until the newcomer is served: each turn runs one of these.
  std::atomic<int> turns = 0;
  std::function<void()> count = [&] {
    if (isServed) return;
    ++turns;
    http.post(count);
  };
  http.post(count);
  releaseLoop();
  ASSERT_EQ(newcomer.receive().body, "ok");
  // Taking in the crowd's refusals at the pace of connections let in would take a turn for every 16.
  EXPECT_LE(turns, 6) << "turns of the loop before the newcomer was served";
}

}  // namespace
}  // namespace quillori::test
