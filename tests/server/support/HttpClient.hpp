#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillori::test {

struct HttpReply {
  int status = 0;
  std::string head;
  std::string body;
};

/// The server closed the connection, or reset it.
struct ConnectionClosed : std::runtime_error {
  ConnectionClosed() : std::runtime_error("the server closed the connection") {}
};

/// One blocking connection to a port on loopback. Sending and receiving are apart, so that a test can hold a
/// long poll open, stall in mid-request or walk away from a reply. Throws when the connection breaks or stays
/// silent.
class HttpClient {
 public:
  /// From `source`, another loopback address such as "127.0.0.2", when one is given.
  explicit HttpClient(std::uint16_t port, const std::string& source = {});
  HttpClient(const HttpClient&) = delete;
  ~HttpClient();

  void sendBytes(std::string_view bytes);
  /// Each of `headers` ends in its line break.
  void send(std::string_view method, std::string_view target, std::string_view body = {},
            std::string_view headers = {});
  bool hasReplyWithin(std::chrono::milliseconds time) const;
  HttpReply receive();
  /// Whether the server has closed the connection, with nothing left to read from it, as it closes one
  /// that has waited too long for its next request.
  bool isClosed() const;
  /// How many whole replies have come on this connection.
  int replies() const { return replies_; }
  /// Whether some of a reply has come and not yet been received.
  bool hasPartOfReply() const { return !unread_.empty(); }
  /// Takes a path, or a whole address on this server.
  HttpReply get(std::string_view address);

  int descriptor() const { return socket_; }

 private:
  void readMore();

  int socket_;
  std::string host_;
  std::string unread_;
  int replies_ = 0;
};

}  // namespace quillori::test
