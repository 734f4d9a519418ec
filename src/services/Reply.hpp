#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.hpp"

namespace quillori::services {

/// The values of `errorCode` that the game acts on. docs/PROTOCOL.md lists them all.
inline constexpr int kAccountNotFound = 1001;
inline constexpr int kInvalidUsernameOrPassword = 1003;
inline constexpr int kSocialTokenExpired = 1013;
inline constexpr int kNotAuthenticated = 1074;
inline constexpr int kTooManyTries = 1092;

/// The services' answer to a call. Only the envelope is checked here; what it carries is read by whoever
/// asked.
class Reply {
 public:
  /// Absent when the text is not an envelope, such as the error page of a proxy.
  static std::optional<Reply> parse(std::string_view body);

  bool ok() const { return status == "OK"; }

  /// These fields are valid for as long as this reply or a copy of it lives. A refusal has neither.
  base::Field data() const;
  /// What an action returned.
  base::Field results() const { return data()["Results"]; }

  std::string status;
  int code = 0;
  /// The operation's name, or the action's id.
  std::string request;
  std::string error;
  int errorCode = 0;
  /// The services answered a repeated key with what they answered the first time. Its figures (coins,
  /// holdings, uses) are of that time and may be older than what the device has heard since.
  bool replayed = false;

 private:
  Reply() = default;

  std::shared_ptr<const base::Json> document_;
};

/// The reply is absent when none came.
using ReplyListener = std::function<void(const std::optional<Reply>&)>;

}  // namespace quillori::services
