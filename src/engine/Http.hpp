#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Task.hpp"
#include "engine/Time.hpp"

namespace quillori::engine {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
  /// How long the exchange may make no progress, in real time.
  Duration timeout = 30s;
  /// The server holds the request until it has news, so nobody should wait for its end.
  bool longPoll = false;
  /// Its reply is delivered even while the application is suspended, as the system does with a notification.
  bool whileSuspended = false;
  /// Makes it a download: the body replaces this file, atomically and only if whole and with a 2xx status.
  std::filesystem::path saveAs;
  /// `total` is 0 while unknown.
  std::function<void(std::int64_t received, std::int64_t total)> onProgress;
};

struct HttpResponse {
  int status = 0;
  /// Names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
  /// A download that came but could not be stored, as on full or damaged storage: the file is as it was, and
  /// the reply is not ok(), so that it is taken as a refusal rather than as a reply still to come.
  bool unstored = false;

  bool ok() const { return status >= 200 && status < 300 && !unstored; }
};

/// Absent when no reply came: a time-out, a refused or broken connection.
using HttpResult = std::optional<HttpResponse>;
using HttpListener = std::function<void(const HttpResult&)>;

/// Carries requests. The real one speaks HTTP; tests put a filter in front of it to watch and to lose them.
class Transport {
 public:
  virtual ~Transport() = default;

  /// The listener is called once, from a later pump(), unless the task is cancelled.
  virtual Task send(HttpRequest request, HttpListener listener) = 0;
  /// Moves the exchanges on, waiting at most this long for the network, and calls the listeners of those
  /// done.
  virtual void pump(Duration wait) = 0;
  /// Lets the requests under way, long polls aside, run to their end for at most this long. Their listeners
  /// are not called before the next pump(), except those of requests marked `whileSuspended`.
  virtual void flush(Duration /*limit*/) {}
  /// Whether a request other than a long poll is under way.
  virtual bool busy() const = 0;
};

/// Speaks `http` and `https` only, and checks certificates.
std::unique_ptr<Transport> makeHttpTransport();

std::string percentEncode(std::string_view text);

}  // namespace quillori::engine
