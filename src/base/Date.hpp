#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace quillori::base {

/// A time stamp as rooms and chats carry it: "Wed, 04 Nov 2015 04:41:30 GMT". The server writes true GMT with
/// a short day name; a device writes its own wall clock with the day name in full. Only the time is compared.
/// Every date that the game reads goes through `parse` and then `readAsLocalTime`.
struct Date {
  /// The calendar date and clock time that the text shows, taken as GMT.
  std::chrono::sys_seconds time{};
  bool hasFullDayName = false;

  /// Reads the forms in which the services write a date: "Wed, 04 Nov 2015 04:41:30 GMT" (rooms, chats and
  /// the server's clock; any run of letters is accepted as the day name and as the zone),
  /// "2017-08-09T14:25:30.123Z" (an account's creation) and "2017-08-09T14:25:30Z" (a house ad's window).
  /// The zone is never applied: the fields are the date. Nothing for any other text.
  static std::optional<Date> parse(std::string_view text);

  /// The stamp a device writes at the moment `now`.
  static Date onDevice(std::chrono::sys_seconds now);

  std::string text() const;

  /// The moment at which this device's wall clock shows the stamp's date and time.
  std::chrono::sys_seconds readAsLocalTime() const;

  bool operator==(const Date& other) const { return time == other.time; }
  std::strong_ordering operator<=>(const Date& other) const { return time <=> other.time; }
};

}  // namespace quillori::base
