#pragma once

#include <string>

#include "server/Call.hpp"

namespace quillori::server {

/// The digest to store for the call's `password`. Throws a Failure when that is too short or too long.
std::string digestOfNewPassword(const Call& call);

}  // namespace quillori::server
