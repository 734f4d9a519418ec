/*
 * Turns names, moments and durations into the short texts that screens show. Player names pass a
 * check before the general shortening; the duration texts divide whole units out of a number of
 * seconds, rounding down.
 */
#include "app/Formats.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/Utf8.hpp"
#include "data/Texts.hpp"
#include "rules/DisplayName.hpp"

namespace quillori::formats {

using namespace std::chrono;

std::string shortenName(std::string_view name, std::size_t limit, Ending ending) {
  const std::vector<std::string> letters = base::splitUtf8Letters(name);
  const std::string cut = base::firstLetters(name, limit);
  // With a limit of 10, a name of exactly ten letters keeps them all and still gets the dots.
  if (ending == Ending::Dots) return letters.size() < limit ? cut : cut + "..";

  // With no blank this is the number of letters, so the test below fails and the length rule
  // decides. A blank at the very end fails it too, as no initial follows.
  const auto blank = static_cast<std::size_t>(std::ranges::find(letters, " ") - letters.begin());
  if (blank + 1 < letters.size()) return base::firstLetters(name, blank + 2) + ".";
  return letters.size() <= limit ? cut : cut + ".";
}

std::string shortenPlayerName(std::string_view name, std::size_t limit, Ending ending) {
  const bool isShown = rules::faultOfName(name) == rules::NameFault::None;
  return shortenName(isShown ? name : kNoName, limit, ending);
}

std::string formatLocalTime(std::time_t time, const char* pattern) {
  std::tm fields{};
  localtime_r(&time, &fields);
  std::array<char, 128> text{};
  // strftime returns 0 when the text does not fit the array, which makes the result empty.
  return {text.data(), std::strftime(text.data(), text.size(), pattern, &fields)};
}

std::string turnAge(const data::Texts& texts, seconds age) {
  const data::TurnInfoPieces& unit = texts.TEXT.INFOBARTURN;
  // The comparisons are strict: exactly one week reads as 7 days, and exactly one hour as 60
  // minutes.
  if (age > weeks(1)) return fmt::format("{}{}", age / weeks(1), unit.weeks);
  if (age > days(1)) return fmt::format("{}{}", age / days(1), unit.days);
  if (age > 1h) return fmt::format("{}{}{}{}", age / 1h, unit.hours, age % 1h / 1min, unit.minutes);
  // An age of 1 to 59 seconds is raised to one minute, so it never reads as 0.
  if (age > 0s) return fmt::format("{}{}", std::max<seconds>(age, 1min) / 1min, unit.minutes);
  return "";
}

std::string countdownText(seconds left) {
  // Hours open the text from one hour on and minutes from one minute on; every field is two digits, the
  // hours more when there are a hundred or more of them.
  if (left < 1s) return "00";
  const auto hours = left / 1h;
  // % and / run from left to right: 3725 seconds leave 125 after the hours, which are 2 minutes,
  // with 5 seconds over.
  const auto minutes = left % 1h / 1min;
  const auto rest = left % 1min / 1s;
  if (hours > 0) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
  if (minutes > 0) return fmt::format("{:02}:{:02}", minutes, rest);
  return fmt::format("{:02}", rest);
}

}  // namespace quillori::formats
