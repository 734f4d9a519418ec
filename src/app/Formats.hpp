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

/// Shortens a name, counting characters. An empty one stands for a name that could not be had.
std::string shortenName(std::string_view name, std::size_t limit = 10, Ending ending = Ending::Dots);

/// A moment in local time, by a pattern of std::strftime.
std::string formatLocalTime(std::time_t time, const char* pattern);

/// The age of a turn, in weeks, days, hours and minutes, or minutes. Empty for none.
std::string turnAge(const data::Texts& texts, std::chrono::seconds age);
/// A countdown: "01:02:05", "01:00:00" for an hour, "01:00" for a minute, "07", and "00" once it is over.
std::string countdownText(std::chrono::seconds left);

}  // namespace quillori::formats
