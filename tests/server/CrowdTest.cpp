#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "server/http/HttpServer.hpp"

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

class Crowd : public testing::Test {
 protected:
  ~Crowd() override { http.stop(); }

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

  server::HttpServer http{"127.0.0.1", 0};
};

TEST_F(Crowd, FindsRoomForTheDescriptorsOfAllItsConnectionsMadeBeforeItComes) {
  server::Limits limits;
  // More than the table holds now, so that it would have to grow.
  limits.connections = 2 * descriptorSlots() + 1000;
  start(limits);
  EXPECT_GE(descriptorSlots(), http.connectionLimit());
}

}  // namespace
}  // namespace quillori::test
