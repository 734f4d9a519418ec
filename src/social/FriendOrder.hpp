#pragma once

#include <string_view>
#include <vector>

#include "services/SocialNetworkClient.hpp"

namespace quillori {

/// By the bytes of the name, "#" and the place in the list as it came, so that namesakes keep a fixed order.
std::vector<services::SocialFriend> sortedFriends(const std::vector<services::SocialFriend>& friends);

/// Whether the name holds the typed text, ignoring the case of ASCII letters.
bool nameMatches(std::string_view name, std::string_view typed);

}  // namespace quillori
