#pragma once

#include <string>
#include <string_view>

namespace quillori::server {

/// A PNG of a smiling face, 100 pixels square. An id always gets the same colours.
std::string avatarPng(std::string_view id);

}  // namespace quillori::server
