/*
 * Reads hand-written values leniently as text, and judges file names strictly by their characters.
 */
#include "economy/Listings.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace quillori {

std::string wordsOf(const base::Field& field) {
  return field.present() && field.json().is_number() ? base::toText(field.json()) : field.textOr();
}

bool isPlainFileName(std::string_view name) {
  const auto isPlain = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-'; };
  // "ad_1.png" passes; "..", ".hidden", "a/b.png" and an empty name do not.
  return !name.empty() && !name.starts_with('.') && std::ranges::all_of(name, isPlain);
}

}  // namespace quillori
