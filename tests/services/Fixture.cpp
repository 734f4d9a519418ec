/*
 * Starts the server inside the test process and gives each phone a blocking way to call it. The
 * server and the phones share one timeline, so a test moves time for all of them together. The
 * fixture's members are initialised in order: the server starts first, and then each phone signs
 * in to its url.
 */
#include "Fixture.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"

namespace quillori::services {

Phone::Phone(test::Timeline& timeline, const std::string& url, const std::string& deviceID)
    : driver({.timeline = &timeline}), backend(url) {
  const Reply signIn = send(backendCalls::loginWithCustomID(deviceID)).value();
  ticket = signIn.data()["SessionTicket"].text();
  id = signIn.data()["PlayFabId"].text();
}

// Drives the phone until the task has ended, so the callback can safely write to the local
// outcome. It stays empty if no reply came; a refusal is still a reply.
std::optional<Reply> Phone::send(const Call& call) {
  std::optional<Reply> outcome;
  const engine::Task task = backend.send(scope, call, [&](const auto& reply) { outcome = reply; });
  driver.waitFor([&] { return !task.active(); });
  return outcome;
}

Reply Phone::run(Action action, const Params& params) {
  const Reply reply = send(backendCalls::runCloudScript(ticket, action, params)).value();
  if (!reply.ok()) throw std::runtime_error(reply.request + " was refused: " + reply.error);
  return reply;
}

std::string ServicesTest::startServer() {
  const auto resources = engine::installedResources();
  server.emplace(server::Options{.port = port,
                                 .dataDirectory = directory.path(),
                                 .resourceDirectory = resources,
                                 .settings = server::readSettings(QUILLORI_SETTINGS_FILE),
                                 .clock = timeline.wallClock(),
                                 .seed = 1,
                                 .passwordCost = server::kCheapPasswordCost,
                                 .longPoll = test::kEndlessPoll});
  // The server is checked first because a test may have reset it.
  timeline.setHoldingTest([this](std::string_view key) { return server && server->isHolding(key); });
  // The first start asks for port 0 and the real port is kept here, so a restart leaves the
  // phones' url valid.
  port = server->port();
  return server->url();
}

rules::Room ServicesTest::newGame() {
  const base::Json players = {{{"PlayFabId", ann.id}}, {{"PlayFabId", bob.id}}};
  const Reply reply =
      ann.run(Action::NewGame, {{"room", Params{{"id", uniqueText()}, {"players", players}}}});
  return rules::readRoom(reply.results()["result"]);
}

engine::HttpResponse refusal(int errorCode) {
  return {.status = 400,
          .body = objectText({{"status", "BadRequest"}, {"code", 400}, {"errorCode", errorCode}})};
}

}  // namespace quillori::services
