#pragma once

#include <string>
#include <string_view>

#include "base/Json.hpp"

// For reading the catalogue and the house ad, which are written by hand at the back-end.
namespace quillori {

/// A number or a text, as text; empty when absent.
std::string wordsOf(const base::Field& field);

/// Whether a name can only mean a file in the folder that it is looked for in.
bool isPlainFileName(std::string_view name);

}  // namespace quillori
