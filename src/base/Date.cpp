/*
 * Converts between the services' date texts and a count of seconds. Parsing scans the fields into
 * plain numbers, checks them and takes them as GMT whatever zone is written; writing goes the
 * other way and always says GMT. A device's stamp is thus its wall clock stored as if it were GMT,
 * and readAsLocalTime undoes that by handing the same fields to the device's own zone.
 */
#include "base/Date.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include <fmt/core.h>

namespace quillori::base {
namespace {

using namespace std::chrono;

constexpr std::size_t kShortNameLength = 3;
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::optional<Date> Date::parse(std::string_view text) {
  std::array<char, kShortNameLength + 1> monthName{};
  unsigned dayOfMonth = 0, monthNumber = 0, yearNumber = 0, hour = 0, minute = 0, second = 0;
  int length = 0;
  const std::string copy(text);
  const bool hasDayName = text.find(',') != std::string_view::npos;
  if (hasDayName) {
    // The closing %n sets `length` only once the whole pattern has matched, so 0 means failure.
    // The month buffer holds the three letters of %3s and a terminator.
    std::sscanf(copy.c_str(), "%*[A-Za-z], %2u %3s %4u %2u:%2u:%2u %*[A-Za-z]%n", &dayOfMonth,
                monthName.data(), &yearNumber, &hour, &minute, &second, &length);
    // An unknown month name gives 13, which date.ok() refuses below.
    monthNumber = static_cast<unsigned>(std::ranges::find(kMonths, monthName.data()) - kMonths.begin() + 1);
  } else {
    // The fraction of a second, if any, is dropped.
    std::sscanf(copy.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%*1[.]%*[0-9]%*[A-Za-z]%n", &yearNumber, &monthNumber,
                &dayOfMonth, &hour, &minute, &second, &length);
    if (length == 0) {
      std::sscanf(copy.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%*[A-Za-z]%n", &yearNumber, &monthNumber, &dayOfMonth,
                  &hour, &minute, &second, &length);
    }
  }
  if (length == 0 || static_cast<std::size_t>(length) != text.size()) return std::nullopt;

  const year_month_day date{year(static_cast<int>(yearNumber)), month(monthNumber), day(dayOfMonth)};
  // %4u also reads a sign: "-999" wraps to a huge unsigned value, which the upper bound refuses
  // although the year -999 would pass date.ok().
  if (!date.ok() || dayOfMonth > 31 || yearNumber > 9999 || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  // The comma stands at 3 in "Wed," and at 9 in "Wednesday,".
  return Date{sys_days(date) + hours(hour) + minutes(minute) + seconds(second),
              hasDayName && text.find(',') > kShortNameLength};
}

Date Date::onDevice(sys_seconds now) {
  const std::time_t moment = now.time_since_epoch().count();
  std::tm local{};
  localtime_r(&moment, &local);
  // Two hours east of Greenwich tm_gmtoff is 7200, so 12:00 GMT is stored as 14:00.
  return {now + seconds(local.tm_gmtoff), true};
}

std::string Date::text() const {
  const sys_days midnight = floor<days>(time);
  const year_month_day date(midnight);
  const hh_mm_ss clock(time - midnight);
  const std::string_view dayName = kDays[weekday(midnight).c_encoding()];
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT",
                     hasFullDayName ? dayName : dayName.substr(0, kShortNameLength), unsigned(date.day()),
                     kMonths[unsigned(date.month()) - 1], int(date.year()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count());
}

sys_seconds Date::readAsLocalTime() const {
  const std::time_t shown = time.time_since_epoch().count();
  std::tm fields{};
  gmtime_r(&shown, &fields);
  fields.tm_isdst = -1;  // The zone's rules decide whether it is summer time.
  return sys_seconds(seconds(std::mktime(&fields)));
}

}  // namespace quillori::base
