#pragma once

#include <string_view>

#include "server/Call.hpp"

namespace quillori::server {

inline constexpr std::string_view kContentPath = "/content/";

/// Serves a file that lies directly in the resources' content folder, and nothing else.
Response serveContent(const State& state, const Request& request);

}  // namespace quillori::server
