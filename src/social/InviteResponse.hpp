#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads what the social network's invitation dialog answers.
namespace quillori::inviteResponse {

/// Undoes the escapes of an address, and removes line breaks.
std::string urlDecode(std::string_view text);

/// The invited friends' ids: the decoded values of the text's `key=value` pairs, in order, without the
/// request's own id and without values that are JSON texts, lists or objects.
std::vector<std::string> invitedFriendIds(std::string_view text);

}  // namespace quillori::inviteResponse
