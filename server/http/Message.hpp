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
};

/// Sends the response to one request. It may be kept and called later, once, on the server's thread.
using Respond = std::function<void(Response)>;

}  // namespace quillori::server
