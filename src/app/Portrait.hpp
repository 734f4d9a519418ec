#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Scope.hpp"

// Players' pictures. A picture is named by its file: the default picture, a computer opponent's, or a
// download in the temporary area. Whatever cannot be shown leaves the default picture. Mask them with
// Object::setMask().
namespace quillori {

class App;

/// Whether an id from the network may become a file name or a part of an address: it is not empty, and has
/// only letters, digits, "-" and "_".
bool isSafeId(std::string_view id);

engine::Image createPortrait(const App& app, const engine::Group& parent, std::string_view picture,
                             engine::Size size, const engine::Placement& at = {});

/// Whose picture to fetch. Without a `socialId` there is none.
struct PortraitOwner {
  std::string playerId;
  std::string socialId;
};

/// Fetches the picture anew. Until it comes, the one fetched before is shown, or else the default one.
engine::Image createPortrait(App& app, engine::Scope& scope, const engine::Group& parent,
                             const PortraitOwner& owner, engine::Size size, const engine::Placement& at = {});

/// The address of a picture on the social network; empty for an id that is not safe.
std::string portraitUrl(const App& app, std::string_view socialId);
/// The name of the picture that has been downloaded under this id, or else the default one.
std::string storedPortrait(const App& app, std::string_view id);

/// Downloads a picture under a player's id, and answers its name: the default one for an id that is
/// not safe or an address without a picture, and nothing when no reply came. It never answers inside the
/// call.
void downloadPortrait(App& app, engine::Scope& scope, const std::string& url, std::string_view id,
                      std::function<void(const std::optional<std::string>& picture)> listener);

/// Downloads the player's own picture from `pictureUrl`, and on success stores it as `picture`.
void downloadPlayerPicture(App& app, engine::Scope& scope, std::function<void(bool done)> listener);

}  // namespace quillori
