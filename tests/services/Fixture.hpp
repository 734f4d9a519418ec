#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "rules/Room.hpp"
#include "server/Server.hpp"
#include "services/BackendCalls.hpp"
#include "services/HttpBackend.hpp"
#include "support/Driver.hpp"

namespace quillori::services {

/// A device that is logged in, with nothing of the game on it but the back-end client.
struct Phone {
  Phone(test::Timeline& timeline, const std::string& url, const std::string& deviceID);

  /// Sends the call and waits for the outcome.
  std::optional<Reply> send(const Call& call);
  /// Throws unless the action is answered with "OK".
  Reply run(Action action, const Params& params = {});

  test::Driver driver;
  test::Network& network = driver.network();
  HttpBackend backend;
  engine::Scope scope{driver.engine()};
  std::string ticket;
  std::string id;
};

/// The real server and two players.
class ServicesTest : public testing::Test {
 protected:
  /// On the port of the one before, and with its data.
  std::string startServer();
  /// Ann invites Bob, and is to move.
  rules::Room newGame();

  test::Timeline timeline;
  test::TemporaryDirectory directory;
  std::uint16_t port = 0;
  std::optional<server::Server> server;
  std::string url = startServer();
  Phone ann{timeline, url, "device of Ann"};
  Phone bob{timeline, url, "device of Bob"};
};

/// What a service would answer in refusing a call.
engine::HttpResponse refusal(int errorCode);

}  // namespace quillori::services
