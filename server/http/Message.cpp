/*
 * Looks up raw query parameters and builds addresses from the host that the request itself names.
 */
#include "server/http/Message.hpp"

#include <ranges>

#include <fmt/core.h>

namespace quillori::server {

std::string_view Request::parameter(std::string_view name) const {
  for (const auto part : std::views::split(query, '&')) {
    const std::string_view pair(part.begin(), part.end());
    // The `=` must follow at once, so `id` skips `idx=1`.
    if (pair.starts_with(name) && pair.substr(name.size()).starts_with('='))
      return pair.substr(name.size() + 1);
  }
  return {};
}

std::string Request::urlOf(std::string_view path) const {
  return fmt::format("http://{}{}", host, path);
}

}  // namespace quillori::server
