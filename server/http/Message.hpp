#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillori::server {

/// An HTTP request, with the few headers that the services read.
struct Request {
  std::string method;
  std::string path;   ///< As sent: not decoded.
  std::string query;  ///< What follows the question mark.
  std::string host;
  /// Where it came from: the peer's address, or for IPv6 its /64 network, which one party may well own.
  std::string address;
  std::string authorization;
  std::string idempotencyKey;
  std::string body;
  bool bodyTooLarge = false;  ///< The body was over the limit and has been left out.

  /// The undecoded value of a query parameter; empty when there is none.
  std::string_view parameter(std::string_view name) const;
  /// The address of `path` on this server, as the sender of this request reaches it.
  std::string urlOf(std::string_view path) const;
};

struct Response {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::filesystem::path file;  ///< When set, streamed in place of `body`.
  int retryAfterSeconds = 0;   ///< When above 0, sent as `Retry-After`.
};

/// Sends the response to one request. It may be kept and called later, once, on the server's thread.
struct Respond {
  std::function<void(Response)> send;
  /// For an answer that waits: calls its argument, once and on the server's thread, if the client hangs up
  /// before the answer is sent.
  std::function<void(std::function<void()>)> watchHangUp = [](std::function<void()>) {};

  void operator()(Response response) const { send(std::move(response)); }
};

}  // namespace quillori::server
