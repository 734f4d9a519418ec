#pragma once

#include <atomic>
#include <deque>
#include <string>
#include <thread>

#include "server/support/Client.hpp"

namespace quillori::test {

/// Keeps long polls open, each on its own connection, and renews every one as soon as it is answered.
class Listeners {
 public:
  void add(Client connection, std::string path, Json body);
  /// Polls on a thread of its own until the end. Nothing may be added afterwards.
  void start();

  std::size_t size() const { return polls_.size(); }
  /// The pushes and relay events that have arrived.
  int heard() const { return heard_; }

 private:
  struct Poll {
    Client connection;
    std::string path;
    Json body;
  };

  void listen(const std::stop_token& stop);

  std::deque<Poll> polls_;
  std::atomic<int> heard_ = 0;
  std::jthread thread_;
};

}  // namespace quillori::test
