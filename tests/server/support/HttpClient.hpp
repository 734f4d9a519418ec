#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillori::test {

struct HttpReply {
  int status = 0;
  std::string head;
  std::string body;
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
  /// Takes a path, or a whole address on this server.
  HttpReply get(std::string_view address);

  int descriptor() const { return socket_; }

 private:
  void readMore();

  int socket_;
  std::string host_;
  std::string unread_;
};

}  // namespace quillori::test
