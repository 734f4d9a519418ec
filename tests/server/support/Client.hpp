#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rules/Referee.hpp"
#include "server/support/HttpClient.hpp"

namespace quillori::test {

using base::Json;

/// A call as it goes over the wire, so that it can be sent twice or by someone else.
struct Message {
  std::string path;
  std::string body;
  std::string idempotencyKey;
};

Message callOf(std::string path, const Json& body = Json::object());
Message actionOf(std::string_view id, const Json& params = Json::object());
Message turnOf(const rules::TurnRequest& turn, std::string_view id = "endTurn");

/// One player's side of the protocol, over one connection.
class Client {
 public:
  /// Not signed in.
  explicit Client(std::uint16_t port);
  /// A guest of this name, with a device of the same name; from another loopback address, when one is given.
  Client(std::uint16_t port, const std::string& name);
  Client(std::uint16_t port, const std::string& name, const std::string& source);

  /// The same player on a further connection.
  Client connectedTo(std::uint16_t port) const;
  HttpClient& http() { return *http_; }
  /// Opens a new connection in place of this one.
  void reconnect();
  /// How many times, in all, a client here has found that the server had closed the connection that it kept
  /// for its next request, and opened a new one.
  static int reconnections();

  /// On a connection that the server has closed since its last reply, as it closes one that waits too long
  /// for its next request, this sends on a new one, as a device's connection library does.
  void send(const Message& message);
  /// These two give the whole reply, whatever it says.
  Json receive();
  /// Sends once more, on a new connection, when the connection it kept is closed before any of the reply
  /// has come: the server may close it just as the request goes out. The idempotency key makes that safe.
  Json exchange(const Message& message);

  /// These give the `data` or the `Results`, and throw when the call failed.
  Json call(std::string path, const Json& body = Json::object());
  Json signIn(std::string path, const Json& body);
  Json act(const Message& action);
  Json act(std::string_view action, const Json& params = Json::object()) {
    return act(actionOf(action, params));
  }

  rules::Room challenge(const Client& opponent, std::string_view language = "EN");
  rules::Room fetch(const std::string& roomId);
  /// The new room. Throws when the turn is refused.
  rules::Room play(const Message& turn);
  int coins();

  std::string id;
  std::string ticket;

 private:
  struct Unnamed {};
  Client(std::uint16_t port, const std::string& source, Unnamed);

  std::uint16_t port_;
  std::string source_;
  std::unique_ptr<HttpClient> http_;
};

}  // namespace quillori::test
