#include "app/Formats.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "data/Texts.hpp"
#include "rules/Date.hpp"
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

std::optional<std::time_t> StringToDate(std::string_view text) {
  const auto date = rules::Date::parse(text);
  if (!date) return std::nullopt;
  return system_clock::to_time_t(date->readAsLocalTime());
}

std::optional<std::time_t> makeTimeStamp1(std::string_view text) {
  std::tm fields{};
  if (!strptime(std::string(text).c_str(), "%Y-%m-%dT%H:%M:%S", &fields)) return std::nullopt;
  fields.tm_isdst = -1;
  return std::mktime(&fields);
}

std::optional<std::time_t> DateServerAdsToDate(std::string_view text) {
  return text.ends_with('Z') ? makeTimeStamp1(text) : std::nullopt;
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
  left = std::max(left, 0s);
  if (left >= 1h) return fmt::format("{:02}:{:02}:{:02}", left / 1h, left % 1h / 1min, left % 1min / 1s);
  if (left >= 1min) return fmt::format("{:02}:{:02}", left / 1min, left % 1min / 1s);
  return fmt::format("{:02}", left / 1s);
}

}  // namespace quillori::lGeneral
