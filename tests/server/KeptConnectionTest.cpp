#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/Fixture.hpp"

// A player's client keeps its connection for the next request, as the game's does, and opens a new one when
// the server has closed the one it kept: the server closes a connection that waits too long for its next
// request, and on a crowded machine a player's next turn can come later than that.
namespace quillori::test {
namespace {

using namespace std::chrono_literals;

class KeptConnection : public ServerFixture {};

TEST_F(KeptConnection, IsOpenedAgainOnceTheServerHasClosedItForWaitingTooLong) {
  options.settings.limits.idleSeconds = 1;
  restart();
  ann.call("/api/getVersion");
  const int before = Client::reconnections();
  ASSERT_TRUE(ann.http().hasReplyWithin(5s)) << "the server keeps an idle connection";
  EXPECT_TRUE(ann.http().isClosed());
  EXPECT_NO_THROW(ann.act("getMainscreen"));
  EXPECT_EQ(Client::reconnections(), before + 1);
}

/// A server that plays a script for each connection it takes, one step for each request it reads: answer
/// it, close without answering, or send half an answer and close. It keeps the requests' heads.
class ScriptedServer {
 public:
  enum class Step { Answer, Close, CutShort };

  explicit ScriptedServer(std::vector<std::vector<Step>> scripts)
      : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::jthread([this, scripts = std::move(scripts)] {
      for (const auto& script : scripts) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        play(connection, script);
        close(connection);
        ++connections_;
      }
    });
  }
  ~ScriptedServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
  }

  std::uint16_t port() const { return port_; }
  /// Waits for every script to have been played.
  std::vector<std::string> heads() {
    thread_.join();
    return heads_;
  }
  int connections() const { return connections_; }

 private:
  void play(int connection, const std::vector<Step>& script) {
    static const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Length: 28\r\n\r\n{\"status\": \"OK\", \"data\": {}}";
    for (const Step step : script) {
      std::string head;
      for (char c = 0; !head.ends_with("\r\n\r\n") && recv(connection, &c, 1, 0) == 1;) {
        head += c;
      }
      // The bodies here are short enough to have come with the head.
      std::array<char, 4096> body;
      recv(connection, body.data(), body.size(), MSG_DONTWAIT);
      heads_.push_back(head);
      const auto sent = step == Step::Answer ? answer.size() : step == Step::CutShort ? answer.size() / 2 : 0;
      if (sent > 0) send(connection, answer.data(), sent, MSG_NOSIGNAL);
      if (step != Step::Answer) return;
    }
  }

  int listener_;
  std::uint16_t port_ = 0;
  std::vector<std::string> heads_;
  std::atomic<int> connections_ = 0;
  std::jthread thread_;
};

std::string keyIn(const std::string& head) {
  const auto start = head.find("Idempotency-Key: ");
  return start == head.npos ? "" : head.substr(start, head.find("\r\n", start) - start);
}

TEST(KeptConnectionClosed, JustAsARequestGoesOutTheRequestGoesOnceMoreOnANewOne) {
  using Step = ScriptedServer::Step;
  // The second connection is cut short in the middle of an answer, which is not sent again.
  ScriptedServer server({{Step::Answer, Step::Close}, {Step::Answer, Step::CutShort}});
  Client client(server.port());
  EXPECT_EQ(client.exchange(callOf("/first")).at("status"), "OK");
  EXPECT_EQ(client.exchange(callOf("/second")).at("status"), "OK");
  EXPECT_THROW(client.exchange(callOf("/third")), ConnectionClosed);

  const auto heads = server.heads();
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_EQ(server.connections(), 2);
  EXPECT_THAT(heads[1], testing::StartsWith("POST /second "));
  EXPECT_THAT(heads[2], testing::StartsWith("POST /second "));
  EXPECT_EQ(keyIn(heads[1]), keyIn(heads[2]));
  EXPECT_NE(keyIn(heads[1]), "");
  EXPECT_THAT(heads[3], testing::StartsWith("POST /third "));
}

TEST(KeptConnectionClosed, BeforeAnyAnswerOnAFreshConnectionIsNotSentAgain) {
  using Step = ScriptedServer::Step;
  ScriptedServer server({{Step::Close}});
  Client client(server.port());
  EXPECT_THROW(client.exchange(callOf("/first")), ConnectionClosed);
  EXPECT_EQ(server.heads().size(), 1u);
}

}  // namespace
}  // namespace quillori::test
