#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quillori::server {

/// One of the ways in which a call can fail, as the wire names it.
struct Error {
  int code;
  std::string_view name;
  int httpStatus = 400;
};

inline constexpr Error kInvalidParams{1000, "InvalidParams"};
inline constexpr Error kAccountNotFound{1001, "AccountNotFound"};
inline constexpr Error kWrongPassword{1003, "InvalidUsernameOrPassword"};
inline constexpr Error kInvalidEmail{1005, "InvalidEmailAddress"};
inline constexpr Error kEmailTaken{1006, "EmailAddressNotAvailable"};
inline constexpr Error kInvalidUsername{1007, "InvalidUsername"};
inline constexpr Error kInvalidPassword{1008, "InvalidPassword"};
inline constexpr Error kUsernameTaken{1009, "UsernameNotAvailable"};
inline constexpr Error kInvalidDisplayName{1010, "InvalidDisplayName"};
inline constexpr Error kAlreadyLinked{1011, "AccountAlreadyLinked"};
inline constexpr Error kAlreadyClaimed{1012, "LinkedAccountAlreadyClaimed"};
inline constexpr Error kInvalidSocialToken{1013, "InvalidFacebookToken"};
inline constexpr Error kInvalidRecoveryCode{1020, "InvalidRecoveryCode"};
inline constexpr Error kAlreadyOwned{1030, "ItemAlreadyOwned"};
inline constexpr Error kNotAuthenticated{1074, "NotAuthenticated", 401};
inline constexpr Error kRoomNotFound{1080, "RoomNotFound", 404};
inline constexpr Error kNotInRoom{1081, "NotInRoom", 404};
inline constexpr Error kNotFound{1090, "NotFound", 404};
inline constexpr Error kBodyTooLarge{1091, "BodyTooLarge", 413};
inline constexpr Error kTooManyRequests{1092, "TooManyRequests", 429};
/// The same when it is not the caller who has asked too much, but the server that is too busy for anyone.
inline constexpr Error kServerBusy{1092, "TooManyRequests", 503};
inline constexpr Error kKeyReused{1093, "IdempotencyKeyReused", 409};
inline constexpr Error kStorageFull{1098, "StorageFull", 507};
inline constexpr Error kInternalError{1099, "InternalError", 500};

/// Ends a call with an error and undoes whatever it wrote. The message goes to the caller.
struct Failure : std::runtime_error {
  Failure(Error error, const std::string& message) : std::runtime_error(message), error(error) {}

  Error error;
};

}  // namespace quillori::server
