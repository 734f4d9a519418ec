#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace quillori::server {

/// Requests that wait to be served, by party, each party in its turn by the loop's time it has had. A party
/// that has had no more than the one last served, such as one that comes after a pause, goes first; the
/// others go by what they have had, the least first. So a crowd's requests, however dear, hold another
/// party's back by about one of theirs: one that sends dear requests back to back has had more with each,
/// and waits longer between them. Reading requests costs little; serving them is the loop's work.
class FairQueue {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  /// So that new connections are taken and read between them: a round ends after this many requests, or
  /// after the first that takes this long.
  static constexpr std::size_t kMostInARound = 16;
  static constexpr std::chrono::milliseconds kLongestRound{1};

  /// `post` runs its work later on the loop, after what already waits there; `now` tells the time.
  void begin(Post post, Now now = Clock::now) {
    post_ = std::move(post);
    now_ = std::move(now);
  }

  void add(const std::string& party, std::function<void()> serve) {
    auto& waiting = waiting_[party];
    // A party being served takes its place again once its time is told.
    if (waiting.empty() && party != serving_) {
      const auto had = had_.find(party);
      enqueue(had == had_.end() ? served_ : had->second, party);
    }
    waiting.push_back(std::move(serve));
    if (!std::exchange(isPosted_, true)) post_([this] { serveRound(); });
  }

  /// Drops what still waits, before the loop that would have served it goes.
  void clear() {
    waiting_.clear();
    queue_.clear();
    had_.clear();
  }

 private:
  using Time = Clock::duration;

  /// The least that the idle parties are looked through at.
  static constexpr std::size_t kForgetAtLeast = 256;

  /// One request from each of the parties that have had least, up to a few or a millisecond, then the loop's
  /// other work, then the next.
  void serveRound() {
    const auto roundStart = now_();
    for (auto count = std::min(queue_.size(), kMostInARound);
         count > 0 && !queue_.empty() && now_() - roundStart < kLongestRound; --count) {
      auto [isDear, had, order, party] = std::move(queue_.extract(queue_.begin()).value());
      served_ = std::max(served_, had);
      auto& waiting = waiting_[party];
      auto serve = std::move(waiting.front());
      waiting.pop_front();
      serving_ = party;
      const auto start = now_();
      serve();
      had += now_() - start;
      serving_.clear();
      if (const auto left = waiting_.find(party); left == waiting_.end()) {
        // Cleared meanwhile.
      } else if (left->second.empty()) {
        waiting_.erase(left);
        had_[party] = had;
      } else {
        enqueue(had, party);
      }
    }
    forgetTheIdle();
    isPosted_ = !queue_.empty();
    if (isPosted_) post_([this] { serveRound(); });
  }

  /// A party that has had no more than the one last served goes before those that have had more, which go
  /// by what they have had.
  void enqueue(Time had, const std::string& party) {
    const bool isDear = had > served_;
    queue_.emplace(isDear, std::max(had, served_), next_++, party);
  }

  /// A party that has had no more than the one last served would come in as it, so it need not be kept.
  void forgetTheIdle() {
    if (had_.size() < forgetAt_) return;
    std::erase_if(had_, [this](const auto& entry) { return entry.second <= served_; });
    forgetAt_ = std::max<std::size_t>(kForgetAtLeast, 2 * had_.size());
  }

  Post post_;
  Now now_ = Clock::now;
  std::unordered_map<std::string, std::deque<std::function<void()>>> waiting_;
  /// The parties that wait: first those that had no more than the one last served when they came, then by
  /// the time they have had, and then in the order they came.
  std::set<std::tuple<bool, Time, std::uint64_t, std::string>> queue_;
  /// The time that each party that waits for nothing has had, while it is more than the last one served.
  std::unordered_map<std::string, Time> had_;
  /// The party whose request is being served, if any.
  std::string serving_;
  std::size_t forgetAt_ = kForgetAtLeast;
  Time served_{};
  std::uint64_t next_ = 0;
  bool isPosted_ = false;
};

}  // namespace quillori::server
