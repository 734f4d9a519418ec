#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "server/support/Client.hpp"
#include "server/support/Installation.hpp"

NLOHMANN_JSON_NAMESPACE_BEGIN

/// Without this a failing test would print a value as a list of its parts.
inline void PrintTo(const json& value, std::ostream* out) {
  *out << value;
}

NLOHMANN_JSON_NAMESPACE_END

namespace quillori::test {

/// A running server with a clock that only the test moves, and two guests, Ann and Bob.
class ServerFixture : public testing::Test {
 protected:
  ServerFixture();

  /// Starts it anew on the same data, with the present `options`.
  void restart();
  void advance(std::chrono::seconds time) { now_ += time.count(); }
  /// The clock's time, in seconds since 1970.
  std::int64_t now() const { return now_; }
  std::uint16_t port() const { return server->port(); }

  void sql(const std::string& statements);
  /// Every value of every table but the index of names, as one text.
  std::string everythingStored();
  void store(const rules::Room& room);

  /// A match between Ann, who is to move, and Bob, with these seven letters each ("?" is a wild card) and
  /// nothing but the letters of `deck` left to deal.
  rules::Room deal(std::string_view anns, std::string_view bobs,
                   std::string_view deck = "EEEEEEEEEEEEEEEEEEEE");
  /// A match that has just been completed with these scores.
  rules::Room completeMatch(int annsScore, int bobsScore);

 private:
  server::Options optionsWithClock();

  std::atomic<std::int64_t> now_ = 1'502'288'730;  // Wed, 09 Aug 2017 14:25:30 GMT

 protected:
  Installation installation;
  server::Options options;
  std::optional<server::Server> server;
  Client ann;
  Client bob;
};

/// The `roomid` parameter for this room, with any others.
Json in(const rules::Room& room, Json params = Json::object());

/// Matches a JSON value that has at least what `expected` has. A null stands for a member that must be
/// absent, and lists must be equally long.
testing::Matcher<const Json&> holds(const Json& expected);
/// The same, from JSON text.
testing::Matcher<const Json&> holds(const char* expected);

}  // namespace quillori::test
