#include "server/NormalPlayers.hpp"

#include <algorithm>
#include <optional>

#include <fmt/core.h>

namespace quillori::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 50;
constexpr auto kPause = std::chrono::milliseconds(20);

}  // namespace

double CallTimes::percentile(int rank) const {
  if (milliseconds.empty()) return 0;
  return milliseconds[std::min(milliseconds.size() - 1, milliseconds.size() * rank / 100)];
}

NormalPlayers::NormalPlayers(std::uint16_t port, Connections connections, const std::string& address,
                             const std::string& name) {
  for (int player = 0; player < kPlayers; ++player) {
    if (connections == Connections::kept) {
      kept_.emplace_back(port, fmt::format("{} {}", name, player), address);
    } else {
      tickets_.push_back(Client(port, fmt::format("{} {}", name, player), address).ticket);
    }
  }
  thread_ = std::jthread([this, port, address](const std::stop_token& stop) {
    const Message lobby = actionOf("getMainscreen");
    const auto onFreshConnection = [&](const std::string& ticket) {
      HttpClient http(port, address);
      http.send(
          "POST", lobby.path, lobby.body,
          fmt::format("Authorization: Bearer {}\r\nIdempotency-Key: {}\r\n", ticket, lobby.idempotencyKey));
      return Json::parse(http.receive().body);
    };
    for (std::size_t call = 0; !stop.stop_requested(); ++call) {
      const auto start = Clock::now();
      std::optional<double> took;
      try {
        const Json reply = kept_.empty() ? onFreshConnection(tickets_[call % tickets_.size()])
                                         : kept_[call % kept_.size()].exchange(lobby);
        if (reply.at("status") == "OK") {
          took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
      } catch (const std::exception&) {
        // Counted as failed below.
      }
      if (const std::scoped_lock lock(mutex_); start >= from_) {
        if (took) times_.milliseconds.push_back(*took);
        times_.failed += !took;
      }
      std::this_thread::sleep_for(kPause);
    }
  });
}

void NormalPlayers::measureFromNow() {
  const std::scoped_lock lock(mutex_);
  from_ = Clock::now();
  times_ = CallTimes();
}

CallTimes NormalPlayers::stop() {
  thread_.request_stop();
  thread_.join();
  std::ranges::sort(times_.milliseconds);
  return std::move(times_);
}

}  // namespace quillori::test
