#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quillori::tools {

/// Named values of a drawing. All are kept as text, and read as numbers or colours where one is needed.
using Variables = std::map<std::string, std::string, std::less<>>;

/// Replaces each `{expression}` in `text` by its value; art/README.md lists what an expression may hold.
/// Throws std::runtime_error for a malformed expression or an unknown name.
std::string interpolate(std::string_view text, const Variables& variables);

/// Throws std::runtime_error unless the whole of `text` is a number.
double toNumber(std::string_view text);

/// Anything but "" and "0" is true.
bool isTrue(std::string_view value);

}  // namespace quillori::tools
