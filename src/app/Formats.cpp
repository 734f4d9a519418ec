#include "app/Formats.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "data/Texts.hpp"
#include "rules/Utf8.hpp"

namespace quillori::lGeneral {

using namespace std::chrono;

std::string UTF8ToCharArray(std::string_view name, std::size_t limit, Ending ending) {
  const std::vector<std::string> letters = rules::splitUtf8Letters(name);
  const std::string cut = rules::firstLetters(name, limit);
  if (ending == Ending::Dots) return letters.size() < limit ? cut : cut + "..";

  const auto blank = static_cast<std::size_t>(std::ranges::find(letters, " ") - letters.begin());
  if (blank + 1 < letters.size()) return rules::firstLetters(name, blank + 2) + ".";
  return letters.size() <= limit ? cut : cut + ".";
}

std::string formatLocalTime(std::time_t time, const char* pattern) {
  std::tm fields{};
  localtime_r(&time, &fields);
  std::array<char, 128> text{};
  return {text.data(), std::strftime(text.data(), text.size(), pattern, &fields)};
}

std::string NumberToTime(const data::Texts& texts, seconds age) {
  const data::TurnInfoPieces& unit = texts.TEXT.INFOBARTURN;
  if (age > weeks(1)) return fmt::format("{}{}", age / weeks(1), unit.weeks);
  if (age > days(1)) return fmt::format("{}{}", age / days(1), unit.days);
  if (age > 1h) return fmt::format("{}{}{}{}", age / 1h, unit.hours, age % 1h / 1min, unit.minutes);
  if (age > 0s) return fmt::format("{}{}", std::max<seconds>(age, 1min) / 1min, unit.minutes);
  return "";
}

std::string NumberToTimeCountPerSecond(seconds left) {
  // A field opens only once more than one of it is left, so a whole hour reads 60:00, a whole minute 60
  // and an hour and a minute 01:00:60, as the house ads have always counted.
  std::string text;
  const auto append = [&text](auto count) { text += fmt::format("{}{:02}", text.empty() ? "" : ":", count); };
  seconds rest = left;
  if (left > 1h) {
    append(left / 1h);
    rest = left % 1h;
  }
  if (rest > 1min) {
    append(rest / 1min);
    rest %= 1min;
  } else if (!text.empty()) {
    text += ":00";
  }
  if (rest > 0s) {
    append(rest / 1s);
  } else {
    text += text.empty() ? "00" : ":00";
  }
  return text;
}

}  // namespace quillori::lGeneral
