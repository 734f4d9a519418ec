#pragma once

#include <string>
#include <string_view>

#include "server/Call.hpp"

// Password digests take long on purpose, so they are computed beside the event loop (see Call::slowly).
// `account` names whose password it is, for the limit on tries.
namespace quillori::server {

/// The call's `password`. Throws a Failure when that is too short or too long.
std::string newPassword(const Call& call);
/// The digest to store for the call's `password`. Throws a Failure when that is too short or too long.
std::string digestOfNewPassword(const Call& call, const std::string& account);
std::string digestOfSecret(const Call& call, const std::string& secret, const std::string& account);
bool secretMatches(const Call& call, const std::string& secret, const std::string& digest,
                   const std::string& account);

}  // namespace quillori::server
