#include <deque>
#include <functional>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/http/HttpServer.hpp"
#include "server/support/HttpClient.hpp"

// The memory that bodies and answers take while they go through, against the HTTP server alone, which
// answers each body with its length and `/answer?bytes=N` with that many bytes.
namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr std::size_t kKib = 1024;

class InFlight : public testing::Test {
 protected:
  ~InFlight() override { http.stop(); }

  void start(const std::function<void(server::Limits&)>& change) {
    server::Limits limits;
    change(limits);
    http.start({.onRequest =
                    [](const server::Request& request, const server::Respond& respond) {
                      const auto bytes = request.parameter("bytes");
                      respond({.contentType = "text/plain",
                               .body = bytes.empty() ? std::to_string(request.body.size())
                                                     : std::string(std::stoul(std::string(bytes)), 'a')});
                    },
                .onTick = [] {},
                .tickInterval = 1s,
                .limits = limits,
                .bodyLimit = [](std::string_view) { return 256 * kKib; }});
  }

  std::uint16_t port() const { return http.port(); }

  /// The head of a request with a body of `length`, and all of that body but its last byte.
  static std::string halfSent(std::size_t length) {
    return fmt::format("POST /body HTTP/1.1\r\nHost: here\r\nContent-Length: {}\r\n\r\n{}", length,
                       std::string(length - 1, 'b'));
  }

  static bool becomes(const std::function<bool()>& condition) {
    for (const auto end = Clock::now() + 10s; Clock::now() < end; std::this_thread::sleep_for(10ms)) {
      if (condition()) return true;
    }
    return false;
  }

  /// Whether the server has closed the connection without a whole answer.
  static bool isClosed(HttpClient& client) {
    try {
      client.receive();
      return false;
    } catch (const std::runtime_error&) {
      return true;
    }
  }

  server::HttpServer http{"127.0.0.1", 0};
};

TEST_F(InFlight, HalfSentBodiesFromManyAddressesAreBoundedInAllAndRefusedBeyond) {
  start([](server::Limits& limits) {
    // With room beyond the bodies for the refusals' answers, which count while they are written.
    limits.inFlightKib = 1100;
    limits.inFlightPerAddressKib = 260;
    limits.transferGraceSeconds = 60;
  });
  // Eight addresses of eight connections, each with 64 KiB of a body sent: 4 MiB, near four times the bound.
  std::deque<HttpClient> bodies;
  for (int address = 1; address <= 8; ++address) {
    for (int connection = 0; connection < 8; ++connection) {
      bodies.emplace_back(port(), fmt::format("127.0.1.{}", address)).sendBytes(halfSent(64 * kKib));
    }
  }
  // Long bodies take three quarters of the whole at most, and each address a quarter.
  const auto refused = [&] {
    return std::ranges::count_if(bodies, [](const HttpClient& body) { return body.hasReplyWithin(0ms); });
  };
  ASSERT_TRUE(becomes([&] { return refused() == 64 - 12; })) << refused() << " refused";
  EXPECT_TRUE(becomes([&] { return http.bytesInFlight() == 12 * 64 * kKib; }))
      << "once the refusals are sent";
  std::vector<int> waitingByAddress(8);
  HttpClient* waiting = nullptr;
  for (std::size_t index = 0; index < bodies.size(); ++index) {
    if (bodies[index].hasReplyWithin(0ms)) {
      const HttpReply reply = bodies[index].receive();
      EXPECT_EQ(reply.status, 503);
      EXPECT_THAT(reply.head, testing::HasSubstr("Retry-After: 5\r\n"));
      EXPECT_THAT(reply.body, testing::HasSubstr(R"("errorCode": 1092)"));
    } else {
      ++waitingByAddress[index / 8];
      waiting = &bodies[index];
    }
  }
  EXPECT_THAT(waitingByAddress, testing::Each(testing::Le(4)));

  // The last quarter stays for short calls, from anywhere; a long one waits for room.
  HttpClient other(port(), "127.0.1.9");
  other.send("POST", "/body", std::string(2 * kKib, 'c'));
  EXPECT_EQ(other.receive().body, "2048");
  other.sendBytes(halfSent(64 * kKib));
  EXPECT_EQ(other.receive().status, 503);
  ASSERT_NE(waiting, nullptr);
  waiting->sendBytes("b");
  EXPECT_EQ(waiting->receive().body, "65536");
  EXPECT_TRUE(becomes([&] { return http.bytesInFlight() == 11 * 64 * kKib; }));
  HttpClient again(port(), "127.0.1.9");
  again.sendBytes(halfSent(64 * kKib));
  EXPECT_FALSE(again.hasReplyWithin(500ms)) << "its body has found room, and waits for its last byte";
  again.sendBytes("b");
  EXPECT_EQ(again.receive().body, "65536");
}

TEST_F(InFlight, AnswersNobodyReadsCountUntilTheirConnectionsAreClosed) {
  start([](server::Limits& limits) {
    limits.inFlightKib = 32 * 1024;
    limits.transferGraceSeconds = 1;
    limits.transferFloorKibPerSecond = 16 * 1024;
  });
  // More than the system's buffers between the two take in.
  const std::string large = fmt::format("/answer?bytes={}", 16 * kKib * kKib);
  HttpClient reader(port(), "127.0.2.9");
  reader.send("GET", large);
  EXPECT_EQ(reader.receive().body.size(), 16 * kKib * kKib) << "an answer read at once goes through";

  std::deque<HttpClient> deaf;
  for (const auto* address : {"127.0.2.1", "127.0.2.2"}) {
    deaf.emplace_back(port(), address).send("GET", large);
  }
  ASSERT_TRUE(becomes([&] { return http.bytesInFlight() == 32 * kKib * kKib; }));
  HttpClient other(port(), "127.0.2.3");
  other.send("POST", "/body", "short");
  EXPECT_EQ(other.receive().status, 503) << "the unread answers fill the memory for answers and bodies";

  // Within the grace and a second, each for its 16 MiB at the floor.
  const auto start = Clock::now();
  ASSERT_TRUE(becomes([&] { return http.bytesInFlight() == 0; }));
  EXPECT_LT(Clock::now() - start, 4s);
  for (HttpClient& client : deaf) {
    EXPECT_TRUE(isClosed(client));
  }
  HttpClient later(port(), "127.0.2.3");
  later.send("POST", "/body", "short");
  EXPECT_EQ(later.receive().body, "5");
}

/// What the process's allocations hold now.
std::size_t bytesAllocated() {
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST_F(InFlight, AConnectionKeepsNothingOfAnAnswerOnceItHasGone) {
  start([](server::Limits&) {});
  constexpr int kConnections = 32;
  constexpr std::size_t kAnswer = 96 * kKib;
  const std::string path = fmt::format("/answer?bytes={}", kAnswer);
  const auto readOne = [&](int address) {
    HttpClient client(port(), fmt::format("127.0.3.{}", address));
    client.send("GET", path);
    EXPECT_EQ(client.receive().body.size(), kAnswer);
    // The connection stays open, and idle, without the client's own buffers.
    return dup(client.descriptor());
  };
  close(readOne(kConnections + 1));
  std::vector<int> idle;
  const auto before = bytesAllocated();
  for (int address = 1; address <= kConnections; ++address) {
    idle.push_back(readOne(address));
  }
  const auto held = static_cast<double>(bytesAllocated()) - static_cast<double>(before);
  // An idle connection holds some 6 to 10 KB of its own, and the answer was 96 KiB.
  EXPECT_LT(held / kConnections, static_cast<double>(kAnswer) / 4) << "bytes for each idle connection";
  for (const int connection : idle) {
    close(connection);
  }
}

TEST_F(InFlight, ABodyThatTricklesSlowerThanTheFloorIsClosed) {
  start([](server::Limits& limits) {
    limits.transferGraceSeconds = 1;
    limits.transferFloorKibPerSecond = 16;
  });
  // 16 KiB, which must arrive within two seconds.
  struct Case {
    std::size_t piece;
    std::chrono::milliseconds pause;
    bool isServed;
  };
  for (const auto& [piece, pause, isServed] : {Case{2 * kKib, 100ms, true}, Case{kKib, 250ms, false}}) {
    SCOPED_TRACE(fmt::format("{} bytes every {} ms", piece, pause.count()));
    HttpClient client(port());
    client.sendBytes("POST /body HTTP/1.1\r\nHost: here\r\nContent-Length: 16384\r\n\r\n");
    try {
      for (std::size_t sent = 0; sent < 16 * kKib && !client.hasReplyWithin(pause); sent += piece) {
        client.sendBytes(std::string(piece, 'b'));
      }
    } catch (const std::system_error&) {
      // Closed while sending.
    }
    if (isServed) {
      EXPECT_EQ(client.receive().body, "16384");
    } else {
      EXPECT_TRUE(isClosed(client));
    }
    EXPECT_TRUE(becomes([&] { return http.bytesInFlight() == 0; }));
  }
}

}  // namespace
}  // namespace quillori::test
