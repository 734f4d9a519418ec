#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/support/Client.hpp"

// The normal player whom each benchmark of the services times beside its load.
namespace quillori::test {

/// The times of a normal player's calls that were answered, in milliseconds from the fastest, and how many
/// failed.
struct CallTimes {
  std::vector<double> milliseconds;
  int failed = 0;

  /// The time below which `rank` percent of the calls were answered; 0 when none was.
  double percentile(int rank) const;
  double most() const { return milliseconds.empty() ? 0 : milliseconds.back(); }
};

/// Normal players who open their lobbies, one every 20 ms in turn, until stopped, each from `address`. They
/// are many, so that each reads at a person's pace. Either each keeps its connection, as a device's
/// connection library does, and opens a new one only once the server has closed it; or each call comes on a
/// fresh connection, as a newcomer's does.
class NormalPlayers {
 public:
  enum class Connections { kept, fresh };

  explicit NormalPlayers(std::uint16_t port, Connections connections,
                         const std::string& address = "127.9.0.1", const std::string& name = "Nora");
  NormalPlayers(const NormalPlayers&) = delete;

  /// Counts only the calls made from now on: the figures are those of a load, not of its preparation, such
  /// as the sign-ins of its accounts.
  void measureFromNow();
  CallTimes stop();

 private:
  std::vector<std::string> tickets_;
  std::deque<Client> kept_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point from_;
  CallTimes times_;
  std::jthread thread_;
};

}  // namespace quillori::test
