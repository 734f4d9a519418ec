#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/Allowance.hpp"
#include "server/Routes.hpp"
#include "server/WorkPool.hpp"

namespace quillori::server {

/// Turns requests into responses: finds the route, checks the ticket, runs the handler as one transaction,
/// keeps the answer for re-sends, has slow work done beside the loop, and holds long polls until they have
/// news.
class Dispatcher {
 public:
  /// Runs a function on the loop's thread; it may be called from any thread.
  using Post = std::function<void(std::function<void()>)>;

  Dispatcher(State& state, Post post);

  /// The largest body that a request to this target may have. May be called on any thread.
  std::size_t bodyLimitOf(std::string_view target) const;

  void handle(const Request& request, Respond respond);
  /// Ends the long polls whose time is up and forgets what has expired. To be called about once a second.
  void tick();
  /// Does a step of the upkeep that keeps the searches cheap, a few milliseconds of work, and tells when
  /// the next is due: soon while there is more to do, so that a burst of new names is soon merged, but
  /// while requests come never taking more than a fifth of the loop's time. What rewrites the index of
  /// every name waits until no request has come for a second.
  std::chrono::milliseconds upkeep();
  /// May be called on any thread.
  bool isHolding(std::string_view idempotencyKey) const;
  /// The pieces of slow work, each one password digest, taken up since the start. May be called on any
  /// thread.
  std::size_t slowWorkTaken() const { return pool_.taken(); }

 private:
  using Instant = std::chrono::steady_clock::time_point;

  struct HeldPoll {
    /// Only what it takes to make the poll again: no headers but these, and a body of what it reads.
    Request request;
    Respond respond;
    Instant deadline;
    std::string topic;
  };

  struct Outcome {
    Response response;
    std::string awaitedTopic;
    std::string heldBody;
    std::vector<std::string> news;
  };

  void serve(const Request& request, Respond respond, Instant deadline, const SlowResults& done = {});
  Outcome outcomeOf(const Request& request, std::string& name, const SlowResults& done);
  Outcome outcomeOfCall(const Request& request, std::string& name, const SlowResults& done);
  Route actionRoute(const std::string& id) const;
  /// Logs the failure, a few a minute at most so that no caller can fill the disk with them: how many were
  /// left out is logged with the next that may be.
  Response internalFailure(const std::string& name, std::string_view problem);
  /// Has the slow work done, or refuses at once when the caller or the server has had enough.
  void postpone(const Request& request, Respond respond, Instant deadline, SlowResults done,
                Postponed postponed, const std::string& name);
  void hold(const Request& request, Respond respond, Instant deadline, const Outcome& outcome);
  HeldPoll release(std::uint64_t id);
  void answerHeld(std::vector<std::uint64_t> ids);
  void resume(const std::vector<std::string>& topics);
  void forgetExpired();

  State& state_;
  Post post_;
  Routes routes_;
  /// Held for the whole of a request, so that no other thread sees it answered but its news untold.
  mutable std::mutex mutex_;
  std::map<std::uint64_t, HeldPoll> heldPolls_;  ///< In the order they came.
  std::multimap<std::string, std::uint64_t> byTopic_;
  std::multimap<std::string, std::uint64_t> byTicket_;
  std::set<std::pair<Instant, std::uint64_t>> byDeadline_;
  std::uint64_t lastHeld_ = 0;
  Allowance byAddress_;
  Instant nextCleaning_;
  bool hasServedSinceUpkeep_ = false;
  bool isUpkeepFailing_ = false;
  bool isFoldingNames_ = false;
  Instant lastServed_;
  std::chrono::system_clock::time_point logMinuteEnds_;
  int logged_ = 0;
  int leftOut_ = 0;
  // Last, so that its threads end first.
  WorkPool pool_;
};

}  // namespace quillori::server
