/*
 * Carries requests over one libcurl multi handle, which moves on when pump() or flush() is called.
 * The list here owns the exchanges, while a Task only watches its own. transfer() moves data and
 * marks what has finished; listeners are called afterwards through report(), outside curl's own
 * calls. An exchange stays listed until a pump() finds it over, so a reply completed during
 * flush() can wait for a later pump().
 */
#include "engine/Http.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/core.h>

#include "engine/net/Exchange.hpp"

namespace quillori::engine {
namespace {

using RealClock = std::chrono::steady_clock;

/// A longer gap between two pumps means that the application stood still, which is not the server's fault.
constexpr Duration kLongestGap = 1s;
constexpr Duration kFlushStep = 10ms;

class CurlTransport final : public Transport {
 public:
  CurlTransport() : multi_(curl_multi_init(), curl_multi_cleanup) {
    if (!multi_) throw std::runtime_error("Cannot start the HTTP client");
  }

  Task send(HttpRequest request, HttpListener listener) override {
    // The time before a request must not count against it.
    ageExchanges(0ms);
    const auto exchange = std::make_shared<Exchange>(multi_.get(), std::move(request), std::move(listener));
    // Captures a plain reference, because a shared pointer stored inside its own exchange would
    // keep it alive for ever.
    exchange->onCancel = [&cancelled = *exchange] { cancelled.stop(); };
    exchanges_.push_back(exchange);
    return Task(exchange);
  }

  void pump(Duration wait) override {
    transfer(0ms);
    const auto done = [](const auto& exchange) { return !exchange->over && !exchange->running(); };
    // Waits only when no finished exchange is ready to report, so a reply that has already come is
    // not held up.
    if (wait > 0ms && std::ranges::none_of(exchanges_, done)) transfer(wait);

    // Listeners send and cancel, hence the copy. Should one throw, the others are still here next time.
    for (const auto& exchange : std::vector(exchanges_)) {
      exchange->report();
    }
    std::erase_if(exchanges_, [](const auto& exchange) { return exchange->over; });
  }

  void flush(Duration limit) override {
    const auto deadline = RealClock::now() + limit;
    const auto awaited = [](const auto& exchange) { return exchange->running() && !exchange->longPoll(); };
    transfer(0ms);
    // Short steps let the deadline and the remaining requests be checked again; long polls do not
    // prolong the loop.
    while (RealClock::now() < deadline && std::ranges::any_of(exchanges_, awaited)) {
      transfer(kFlushStep);
    }
    for (const auto& exchange : std::vector(exchanges_)) {
      if (exchange->whileSuspended()) exchange->report();
    }
  }

  bool busy() const override {
    // An exchange that has stopped running but is not yet over still counts as busy.
    return std::ranges::any_of(exchanges_,
                               [](const auto& exchange) { return !exchange->over && !exchange->longPoll(); });
  }

 private:
  void transfer(Duration wait) {
    if (wait > 0ms) curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr);
    int count = 0;
    curl_multi_perform(multi_.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &count)) {
      const auto found = std::ranges::find_if(
          exchanges_, [&](const auto& exchange) { return exchange->uses(message->easy_handle); });
      // Only records the outcome: the listeners may change the list, which is being searched here.
      if (found != exchanges_.end()) (*found)->finish(message->data.result == CURLE_OK);
    }
    ageExchanges(wait);
  }

  void ageExchanges(Duration waited) {
    const auto elapsed = std::chrono::floor<Duration>(RealClock::now() - aged_);
    // Moves on by the whole milliseconds counted, not to the present, so the remainder is kept: of
    // 2.7 ms, 2 are charged now and 0.7 stays for the next call.
    aged_ += elapsed;
    for (const auto& exchange : exchanges_) {
      // After a standstill of 5 s, a transfer without waiting charges each exchange 1 s; the other
      // 4 s are dropped.
      exchange->age(std::min(elapsed, waited + kLongestGap));
    }
  }

  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_;
  std::vector<std::shared_ptr<Exchange>> exchanges_;
  RealClock::time_point aged_ = RealClock::now();
};

bool isUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

std::unique_ptr<Transport> makeHttpTransport() {
  return std::make_unique<CurlTransport>();
}

std::string percentEncode(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    // Works byte by byte: a space becomes %20, and a UTF-8 character of two bytes becomes two
    // escapes.
    encoded += isUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return encoded;
}

}  // namespace quillori::engine
