/*
 * Sorts friends by way of a map with unique text keys, and searches names with both sides raised
 * to upper case.
 */
#include "social/FriendOrder.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace quillori {
namespace {

// Leaves bytes outside a to z as they are, so the parts of a multi-byte UTF-8 character stay
// intact.
char upperAscii(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

}  // namespace

std::vector<services::SocialFriend> sortedFriends(const std::vector<services::SocialFriend>& friends) {
  std::map<std::string, const services::SocialFriend*> byKey;
  for (const auto& person : friends) {
    // The number makes keys unique, so no namesake is lost. It compares as text: "Ann#10" comes
    // before "Ann#2".
    byKey.emplace(fmt::format("{}#{}", person.name, byKey.size() + 1), &person);
  }
  std::vector<services::SocialFriend> sorted;
  for (const auto& [key, person] : byKey) {
    sorted.push_back(*person);
  }
  return sorted;
}

bool nameMatches(std::string_view name, std::string_view typed) {
  return typed.empty() || !std::ranges::search(name, typed, {}, upperAscii, upperAscii).empty();
}

}  // namespace quillori
