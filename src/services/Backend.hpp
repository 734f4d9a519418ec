#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "base/Date.hpp"
#include "engine/Scope.hpp"
#include "services/Call.hpp"
#include "services/Reply.hpp"

namespace quillori::services {

/// The way to the game's back-end. It carries the calls that `backendCalls` makes, and knows the back-end's
/// clock.
///
///     backend.send(scope_, backendCalls::runCloudScript(ticket, Action::GetRoom, {{"roomid", id}}),
///     listener);
class Backend {
 public:
  virtual ~Backend() = default;

  /// Sends the call once. The listener, which may be empty, is called once and never from inside this
  /// function, unless the scope closes or the task is cancelled first. The back-end must outlive the scope.
  virtual engine::Task send(engine::Scope& scope, const Call& call, ReplyListener listener) = 0;

  virtual const std::string& getTitleId() const = 0;
  /// The back-end's time at the latest version check or login.
  virtual std::optional<base::Date> serverTime() const = 0;
  /// The device's clock minus `serverTime` read as local time, as the game reads all dates; 0 until that is
  /// known. The age of a date is thus `now - clockDifference() - date.readAsLocalTime()` in every time zone.
  virtual std::chrono::seconds clockDifference() const = 0;
};

}  // namespace quillori::services
