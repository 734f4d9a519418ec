#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Http.hpp"

namespace quillori::test {

/// Longer than any test, so that no long poll ends only because the machine is slow.
inline constexpr std::chrono::hours kEndlessPoll{24};

/// Picks requests: by a piece of their address or body, or by any test of one's own.
struct RequestFilter {
  RequestFilter(const char* piece = "") : RequestFilter(std::string(piece)) {}
  RequestFilter(std::string_view piece) : RequestFilter(std::string(piece)) {}
  RequestFilter(std::string piece);
  template <std::predicate<const engine::HttpRequest&> Test>
  RequestFilter(Test test) : matches(std::move(test)) {}

  std::function<bool(const engine::HttpRequest&)> matches;
};

/// A device's connection: real HTTP that a test can watch and disturb.
///
/// Requests go out one at a time, in the order in which they were sent, so a server sees the same order in
/// every run. Only long polls run beside them. What is lost ends as "no reply" at once, without a time-out.
class Network : public engine::Transport {
 public:
  /// Asks the server whether the long poll with this key is waiting there without news.
  using HoldingTest = std::function<bool(std::string_view idempotencyKey)>;

  /// With such a test, a pump brings all the news that there is, however slow the machine. Without one, news
  /// arrives in real time.
  explicit Network(HoldingTest isHolding = {}) : isHolding_(std::move(isHolding)) {}

  struct Record {
    engine::HttpRequest request;
    /// What the server answered, even if the application never heard it.
    engine::HttpResult reply;
  };

  /// Every request so far that matches, lost ones included.
  std::vector<Record> requests(const RequestFilter& filter = {}) const;
  int count(const RequestFilter& filter) const { return std::ssize(requests(filter)); }
  void forgetRequests() { records_.clear(); }

  // Each of these takes the next `times` matching requests, or with engine::kForever all until mend().

  /// The server never sees it.
  void dropRequest(RequestFilter filter, int times = 1);
  /// The server carries it out, but the reply is lost.
  void dropReply(RequestFilter filter, int times = 1);
  /// The server carries it out, and the reply waits for release() while time goes on.
  void holdReply(RequestFilter filter, int times = 1);
  /// The server never sees it, and the application gets this.
  void answer(RequestFilter filter, engine::HttpResponse reply, int times = 1);

  /// Until mend(), every reply passes through `change` on its way to the application.
  void tamper(std::function<void(const engine::HttpRequest&, engine::HttpResponse&)> change) {
    tamper_ = std::move(change);
  }

  int heldCount() const;
  void release();
  /// Going offline also breaks the open long polls.
  void setOffline(bool offline);
  /// Ends every disturbance, also of the requests that have been sent and not yet answered.
  void mend();

  engine::Task send(engine::HttpRequest request, engine::HttpListener listener) override;
  void pump(engine::Duration wait) override;
  void flush(engine::Duration limit) override;
  bool busy() const override;
  /// Whether a long poll is waiting for news.
  bool listening() const;
  /// Grows whenever a request goes out or a reply is handed over.
  int traffic() const { return traffic_; }

 private:
  enum class Fault { None, DropRequest, DropReply, HoldReply };
  enum class Stage { Queued, UnderWay, Held, Answered };
  struct Exchange;
  struct Rule {
    RequestFilter filter;
    Fault fault;
    int times;
    engine::HttpResult reply;
  };

  void applyRules(Exchange& exchange);
  void carry(Exchange& exchange);
  void awaitNews();
  void deliver(engine::Duration wait, const RequestFilter& wanted);
  int countAt(Stage stage) const;

  HoldingTest isHolding_;
  std::unique_ptr<engine::Transport> http_ = engine::makeHttpTransport();
  std::vector<std::shared_ptr<Exchange>> exchanges_;
  std::vector<std::shared_ptr<Record>> records_;
  std::vector<Rule> rules_;
  std::function<void(const engine::HttpRequest&, engine::HttpResponse&)> tamper_;
  bool offline_ = false;
  int traffic_ = 0;
};

}  // namespace quillori::test
