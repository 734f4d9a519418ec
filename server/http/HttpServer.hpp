#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/Settings.hpp"
#include "server/http/Message.hpp"

namespace quillori::server {

/// Speaks HTTP/1.1 to many clients from one event loop. It never waits for a client, so one that stalls
/// costs only its own connection, which is closed after a while. Connections are bounded in all and for
/// each address; one beyond is closed at once. So is the memory for bodies and answers in flight (see
/// InFlight): a request beyond it is refused before its body is read.
class HttpServer {
 public:
  struct Hooks {
    std::function<void(const Request&, Respond)> onRequest;
    std::function<void()> onTick;
    std::chrono::milliseconds tickInterval;
    /// A little of the work that keeps things tidy, done between requests; gives how long the loop waits
    /// before it asks again. The first time comes a tick after the start.
    std::function<std::chrono::milliseconds()> onUpkeep;
    Limits limits;
    /// The largest body that a request to this target may have.
    std::function<std::size_t(std::string_view target)> bodyLimit;
  };

  /// Listens at once, but serves only after `start`. Throws PortBusy or StartError.
  HttpServer(const std::string& host, std::uint16_t port);
  ~HttpServer();

  /// Starts the thread on which the hooks run.
  void start(Hooks hooks);
  /// Ends that thread. Every kept `Respond` must be dropped between this and the destructor.
  void stop();
  /// Runs `work` on that thread. May be called on any thread.
  void post(std::function<void()> work);
  /// How many connections may be open at once.
  int connectionLimit() const;
  /// The memory that bodies being read and answers being written take, as it is counted against its bound.
  /// May be called on any thread.
  std::size_t bytesInFlight() const;

  std::uint16_t port() const;
  /// Host and port as they stand in an address.
  std::string authority() const;

 private:
  struct Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace quillori::server
