#include "server/Listeners.hpp"

#include <vector>

#include <poll.h>

namespace quillori::test {

void Listeners::add(Client connection, std::string path, Json body) {
  connection.send(callOf(path, body));
  polls_.push_back({std::move(connection), std::move(path), std::move(body)});
}

void Listeners::start() {
  thread_ = std::jthread([this](const std::stop_token& stop) { listen(stop); });
}

void Listeners::listen(const std::stop_token& stop) {
  constexpr int kStopCheckMs = 100;
  std::vector<pollfd> sockets;
  for (Poll& open : polls_) {
    sockets.push_back({.fd = open.connection.http().descriptor(), .events = POLLIN});
  }
  while (!stop.stop_requested()) {
    poll(sockets.data(), sockets.size(), kStopCheckMs);
    for (std::size_t i = 0; i < sockets.size(); ++i) {
      if (sockets[i].revents == 0) continue;
      auto& [connection, path, body] = polls_[i];
      try {
        Json data = std::move(connection.receive().at("data"));
        heard_ += static_cast<int>(data["messages"].size() + data["events"].size());
        body["after"] = data.at("cursor");
      } catch (const ConnectionClosed&) {
        // Closed with nothing of an answer, as the server closes a connection that has waited too long
        // for its next request just as the poll goes out: it goes again on a new one, as the game's would.
        if (connection.http().hasPartOfReply()) throw;
        connection.reconnect();
      }
      // On a new connection, if the server closed this one after the answer.
      connection.send(callOf(path, body));
      sockets[i].fd = connection.http().descriptor();
    }
  }
}

}  // namespace quillori::test
