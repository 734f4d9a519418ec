#pragma once

#include <string>
#include <string_view>

// What the game posts for a player who shares it or invites friends. It is English in every language, since
// the reader's language is not known.
namespace quillori::data {

/// The content of the social network's invitation dialog, but for the application's id, which is a setting.
namespace invitationDialog {
inline constexpr std::string_view kMessage = "Come and play Quillori";
inline constexpr std::string_view kFilters = "APP_NON_USERS";
}  // namespace invitationDialog

inline constexpr std::string_view kMailSubject = "Quillori - New social word game";

/// The body of the mail that shares a score. `storeLink` is the game's short link in the store.
std::string scoreMail(std::string_view storeLink);

/// A post on the short-message service.
std::string microblogPost(std::string_view storeLink);

}  // namespace quillori::data
