#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace quillori::data {
struct Texts;
}

// Names, dates and durations as the screens show and read them.
namespace quillori::formats {

enum class Ending {
  /// A text of `limit` characters or more is cut to that many and "..".
  Dots,
  /// "Anna Berg" becomes "Anna B."; a single word of more than `limit` characters is cut to that many and
  /// ".".
  Initial,
};

/// Shortens a name or a word, counting characters.
std::string shortenName(std::string_view name, std::size_t limit = 10, Ending ending = Ending::Dots);

/// What stands for a player whose name could not be had, or would show nothing.
inline constexpr std::string_view kNoName = "-Can Not Get Name-";
/// A player's name as the screens show it, shortened as shortenName does. One that is empty, shows nothing or
/// holds what the services refuse in a name (rules::faultOfName), as names stored before that rule may, is
/// kNoName.
std::string shortenPlayerName(std::string_view name, std::size_t limit = 10, Ending ending = Ending::Dots);

/// A moment in local time, by a pattern of std::strftime.
std::string formatLocalTime(std::time_t time, const char* pattern);

/// The age of a turn, in weeks, days, hours and minutes, or minutes. Empty for none.
std::string turnAge(const data::Texts& texts, std::chrono::seconds age);
/// A countdown: "01:02:05", "01:00:00" for an hour, "01:00" for a minute, "07", and "00" once it is over.
std::string countdownText(std::chrono::seconds left);

}  // namespace quillori::formats
