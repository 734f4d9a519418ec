#include "server/Achievements.hpp"

#include <array>
#include <chrono>
#include <deque>
#include <vector>

#include <fmt/core.h>

#include "server/support/Client.hpp"
#include "server/support/Installation.hpp"

namespace quillori::test {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// What the game sends: every achievement it has unlocked, each once.
constexpr int kGamesKeys = 32;
/// The length of the record that repeats one key. The bodies that the server takes may be 256 KiB long, and
/// this one goes beside the game's record in one of them.
constexpr std::size_t kLongBody = 120 * 1024;
/// Calls of each form in each round; the forms take turns, round by round, so that whatever else the machine
/// does slows them alike. Each form has an account of its own, whose bucket of writes holds them all.
constexpr int kCalls = 10;
constexpr int kRounds = 5;
/// A record that names one key over and over may cost at most this many times what the game's record costs
/// with the same lists beside it, which the server reads but does not heed: what the server must read, not
/// what the repeats would write.
constexpr double kMostRatio = 3;

struct Form {
  std::string name;
  Json body;
};

std::vector<Form> forms() {
  Json keys = Json::array(), values = Json::array();
  for (int key = 0; key < kGamesKeys; ++key) {
    keys.push_back(fmt::format("ACHV_ENTRY_{}", key));
    values.push_back(key + 1);
  }
  const Json games = {{"keys", keys}, {"values", values}};
  Json repeated = {{"keys", Json::array()}, {"values", Json::array()}};
  for (int value = 1; repeated.dump().size() < kLongBody; ++value) {
    repeated["keys"].push_back("ACHV_ENTRY_0");
    repeated["values"].push_back(value % 10);
  }
  // The same lists, in a field that the server passes over.
  Json padded = games;
  padded["padding"] = repeated;
  return {{"the game's record of 32 achievements", games},
          {"the same beside those lists, unread", padded},
          {fmt::format("one achievement {} times over", repeated["keys"].size()), repeated}};
}

}  // namespace

bool achievementRecordsMeetTargets() {
  const Installation installation;
  const ServerProcess server(installation);
  const std::vector<Form> all = forms();
  std::deque<Client> callers;
  for (std::size_t form = 0; form < all.size(); ++form) {
    callers.emplace_back(server.port(), fmt::format("Achiever {}", form),
                         fmt::format("127.23.0.{}", form + 1));
  }
  std::vector<Milliseconds> took(all.size());
  bool isAnswered = true;
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t form = 0; form < all.size(); ++form) {
      // Each call has a key of its own, or the server would answer the stored reply.
      std::vector<Message> calls;
      for (int call = 0; call < kCalls; ++call) {
        calls.push_back(callOf("/api/updateUserStatisticsAchievement", all[form].body));
      }
      const auto start = Clock::now();
      for (const Message& call : calls) {
        isAnswered = callers[form].exchange(call).value("code", 0) == 200 && isAnswered;
      }
      took[form] += Clock::now() - start;
    }
  }
  fmt::print("\nAchievement records, each call on a kept connection ({} calls of each)\n", kCalls * kRounds);
  for (std::size_t form = 0; form < all.size(); ++form) {
    fmt::print("record     {:>50} {:7.2f} ms\n", all[form].name, took[form].count() / (kCalls * kRounds));
  }
  const double ratio = took[2] / took[1];
  fmt::print("ratio      {:>50} {:7.2f} (target: at most {:.0f}){}\n", "repeated to unread", ratio,
             kMostRatio, isAnswered ? "" : "; some calls were refused");
  return isAnswered && ratio <= kMostRatio;
}

}  // namespace quillori::test
