/*
 * Cuts the dialog's answer into runs at the separators, and keeps the decoded value wherever an
 * equals sign joins two runs. takeRun leaves the separator at the front of the text, so the loop
 * can look at it before dropping it. Decoding comes after the split, so an escaped separator
 * inside a value does not cut it.
 */
#include "social/InviteResponse.hpp"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "base/Json.hpp"

namespace quillori::inviteResponse {
namespace {

constexpr std::string_view kSeparators = "&=?";

std::optional<char> escapedByte(std::string_view text) {
  unsigned char byte = 0;
  // Both digits must be hexadecimal: "%41" gives 'A', while "%4G" is no escape and its percent
  // sign stays.
  const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                        std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
  return isEscape ? std::optional(static_cast<char>(byte)) : std::nullopt;
}

/// Takes off what stands before the next separator.
std::string_view takeRun(std::string_view& text) {
  const std::string_view run = text.substr(0, text.find_first_of(kSeparators));
  text.remove_prefix(run.size());
  return run;
}

bool isJsonData(const std::string& text) try {
  const base::Json value = base::parseJson(text);
  // A plain number such as 123 is valid JSON too, but it is kept as an id.
  return value.is_string() || value.is_structured();
} catch (const base::JsonError&) {
  return false;
}

}  // namespace

std::string urlDecode(std::string_view text) {
  std::string decoded;
  char previous = 0;
  while (!text.empty()) {
    const std::optional<char> escaped = escapedByte(text);
    const char byte = escaped.value_or(text[0] == '+' ? ' ' : text[0]);
    text.remove_prefix(escaped ? 3 : 1);
    if (byte != '\n') decoded += byte;
    // The '\r' was already appended, so it is taken off again: "a%0D%0Ab" becomes "ab", while a
    // lone '\r' stays.
    if (byte == '\n' && previous == '\r') decoded.pop_back();
    previous = byte;
  }
  return decoded;
}

std::vector<std::string> invitedFriendIds(std::string_view text) {
  std::vector<std::string> ids;
  while (!text.empty()) {
    const std::string_view key = takeRun(text);
    const bool isPair = !key.empty() && text.starts_with('=');
    text.remove_prefix(std::min<std::size_t>(1, text.size()));
    if (!isPair) continue;
    const std::string_view value = takeRun(text);
    if (value.empty() || key == "RequestID") continue;
    if (std::string id = urlDecode(value); !isJsonData(id)) ids.push_back(std::move(id));
  }
  return ids;
}

}  // namespace quillori::inviteResponse
