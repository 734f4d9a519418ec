#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/Routes.hpp"

namespace quillori::server {

/// Turns requests into responses: finds the route, checks the ticket, runs the handler as one transaction,
/// keeps the answer for re-sends, and holds long polls until they have news.
class Dispatcher {
 public:
  explicit Dispatcher(State& state);

  void handle(const Request& request, Respond respond);
  /// Ends the long polls whose time is up and forgets what has expired. To be called about once a second.
  void tick();
  /// May be called on any thread.
  bool isHolding(std::string_view idempotencyKey) const;

 private:
  using Instant = std::chrono::steady_clock::time_point;

  struct HeldPoll {
    Request request;
    Respond respond;
    Instant deadline;
  };

  struct Outcome {
    Response response;
    std::string awaitedTopic;
    std::vector<std::string> news;
  };

  void serve(const Request& request, Respond respond, Instant deadline);
  Outcome outcomeOf(const Request& request, std::string& name);
  Outcome outcomeOfCall(const Request& request, std::string& name);
  Route actionRoute(const std::string& id) const;
  void resume(const std::vector<std::string>& topics);
  void forgetExpired();

  State& state_;
  Routes routes_;
  /// Held for the whole of a request, so that no other thread sees it answered but its news untold.
  mutable std::mutex mutex_;
  std::multimap<std::string, HeldPoll> heldPolls_;
  Instant nextCleaning_;
};

}  // namespace quillori::server
