#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace quillori::server {

/// Requests that wait to be served, by party, the parties in turn: one party with many requests holds any
/// other back by at most one of its own. Reading requests costs little; serving them is the loop's work.
class FairQueue {
 public:
  using Post = std::function<void(std::function<void()>)>;

  /// `post` runs its work later on the loop, after what already waits there.
  void begin(Post post) { post_ = std::move(post); }

  void add(const std::string& party, std::function<void()> serve) {
    auto& waiting = waiting_[party];
    if (waiting.empty()) order_.push_back(party);
    waiting.push_back(std::move(serve));
    if (!std::exchange(isPosted_, true)) post_([this] { serveRound(); });
  }

  /// Drops what still waits, before the loop that would have served it goes.
  void clear() {
    waiting_.clear();
    order_.clear();
  }

 private:
  /// So that new connections are taken and read between them.
  static constexpr std::size_t kMostInARound = 16;

  /// One request from each party that has one, up to a few, then the loop's other work, then the next.
  void serveRound() {
    for (auto count = std::min(order_.size(), kMostInARound); count > 0 && !order_.empty(); --count) {
      const std::string party = std::move(order_.front());
      order_.pop_front();
      const auto waiting = waiting_.find(party);
      auto serve = std::move(waiting->second.front());
      waiting->second.pop_front();
      if (waiting->second.empty()) {
        waiting_.erase(waiting);
      } else {
        order_.push_back(party);
      }
      serve();
    }
    isPosted_ = !order_.empty();
    if (isPosted_) post_([this] { serveRound(); });
  }

  Post post_;
  std::unordered_map<std::string, std::deque<std::function<void()>>> waiting_;
  std::deque<std::string> order_;
  bool isPosted_ = false;
};

}  // namespace quillori::server
