/*
 * Speaks the game's protocol for one player, on top of HttpClient. Calls are first built as
 * Messages, each with a key of its own, then go through `exchange()`, which gives the whole reply;
 * `call()` and `act()` unwrap it and throw on a failure. Signing in stores the ticket that
 * `send()` then adds to each request. A kept connection that the server has closed is replaced on
 * the way, and a counter shared by all clients records it.
 */
#include "server/support/Client.hpp"

#include <atomic>

#include <fmt/core.h>

#include "rules/RoomJson.hpp"
#include "server/Secrets.hpp"

namespace quillori::test {
namespace {

std::atomic<int> reconnectionCount = 0;

Json dataOf(Json reply) {
  if (reply.at("status") != "OK") throw std::runtime_error(reply.dump());
  return std::move(reply.at("data"));
}

rules::Room roomOf(const Json& record) {
  return rules::readRoom(base::Field(record, "room"));
}

}  // namespace

Message callOf(std::string path, const Json& body) {
  // The key is drawn here and not on sending, so sending the same Message twice repeats it.
  return {std::move(path), body.dump(), server::randomToken()};
}

Message actionOf(std::string_view id, const Json& params) {
  return callOf("/api/runCloudScript", {{"_ActionId", id}, {"_params", params}});
}

Message turnOf(const rules::TurnRequest& turn, std::string_view id) {
  Json params = {{"room", rules::roomToText(turn.room)}};
  // Columns count from 0 here and from 1 on the wire: column 2 goes out as 3.
  if (turn.savedColumn) params["arrangedIndex"] = {{"a", 2}, {"b", *turn.savedColumn + 1}};
  if (turn.submittedColumn) params["submitIndex"] = {{"a", 2}, {"b", *turn.submittedColumn + 1}};
  if (turn.finishes) params["finishGame"] = 1;
  return actionOf(id, params);
}

Client::Client(std::uint16_t port) : Client(port, std::string(), Unnamed()) {}

Client::Client(std::uint16_t port, const std::string& source, Unnamed)
    : port_(port), source_(source), http_(std::make_unique<HttpClient>(port, source)) {}

Client::Client(std::uint16_t port, const std::string& name) : Client(port, name, std::string()) {}

Client::Client(std::uint16_t port, const std::string& name, const std::string& source)
    : Client(port, source, Unnamed()) {
  // The device's name follows from the player's, so a later Client of the same name signs in from
  // the same device. This must come first, as the next call needs its ticket.
  signIn("/api/loginWithCustomID", {{"deviceID", "device of " + name}});
  call("/api/updateUserTitleDisplayName1", {{"displayName", name}});
}

Client Client::connectedTo(std::uint16_t port) const {
  // Takes over the ticket without signing in, so it works only while the server still honours that
  // ticket.
  Client other(port, source_, Unnamed());
  other.id = id;
  other.ticket = ticket;
  return other;
}

void Client::reconnect() {
  http_ = std::make_unique<HttpClient>(port_, source_);
  ++reconnectionCount;
}

int Client::reconnections() {
  return reconnectionCount;
}

void Client::send(const Message& message) {
  // A connection that has never given a reply is not replaced, so a server that closes it at once
  // shows up as a failure.
  if (http_->replies() > 0 && http_->isClosed()) reconnect();
  auto headers = fmt::format("Idempotency-Key: {}\r\n", message.idempotencyKey);
  if (!ticket.empty()) headers += fmt::format("Authorization: Bearer {}\r\n", ticket);
  http_->send("POST", message.path, message.body, headers);
}

Json Client::receive() {
  return Json::parse(http_->receive().body);
}

Json Client::exchange(const Message& message) {
  // Read before `send()`, which may itself put in a new connection whose count is 0.
  const bool isKept = http_->replies() > 0;
  try {
    send(message);
    return receive();
  } catch (const std::runtime_error&) {
    // Silence on an open connection or a reply broken off midway is thrown on; only a close before
    // the first byte earns the second try. A failure of that try is thrown.
    const bool isClosedBeforeReply = !http_->hasPartOfReply() && http_->isClosed();
    if (!isKept || !isClosedBeforeReply) throw;
  }
  reconnect();
  send(message);
  return receive();
}

Json Client::call(std::string path, const Json& body) {
  return dataOf(exchange(callOf(std::move(path), body)));
}

Json Client::signIn(std::string path, const Json& body) {
  Json data = call(std::move(path), body);
  id = data.at("PlayFabId");
  ticket = data.at("SessionTicket");
  return data;
}

Json Client::act(const Message& action) {
  return std::move(dataOf(exchange(action))["Results"]);
}

rules::Room Client::challenge(const Client& opponent, std::string_view language) {
  // The server names the room, so this takes two calls.
  const Json wish = {{"id", act("generateRoomName").at("result")},
                     {"lang", language},
                     {"gMode", "N"},
                     {"players", {{{"PlayFabId", id}, {"bgIdx", 2}}, {{"PlayFabId", opponent.id}}}}};
  return roomOf(act("newGame", {{"room", wish}}).at("result"));
}

rules::Room Client::fetch(const std::string& roomId) {
  return roomOf(act("getRoom", {{"roomid", roomId}}));
}

rules::Room Client::play(const Message& turn) {
  const Json results = act(turn);
  // The call itself can succeed while the turn is refused, which `act()` does not notice.
  if (results.at("isSucces") != true) throw std::runtime_error("refused: " + results.value("reason", ""));
  return roomOf(results.at("result"));
}

int Client::coins() {
  return call("/api/getUserCombinedInfo").at("VirtualCurrency").at("DC");
}

}  // namespace quillori::test
