/*
 * Shows players' portraits and fetches them into the temporary area. A picture travels as a file
 * name made from a player's id, and pathOf() turns that name into a path only when a picture is
 * drawn. The createPortrait() that takes a PortraitOwner shows what is stored at once, then swaps
 * in the download when it arrives. Ids are checked by isSafeId() before they become part of a path
 * or an address.
 */
#include "app/Portrait.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Settings.hpp"
#include "data/layout/Default.hpp"
#include "engine/Http.hpp"

namespace quillori {
namespace {

using namespace data::DEFAULT;

// pathOf() finds the default picture by this name, so the record and the layout must agree on it.
static_assert(PORTRAIT.NAME() == kDefaultPicture);

constexpr std::string_view kExtension = ".png";

std::string pictureOf(std::string_view id) {
  return fmt::format("{}{}", id, kExtension);
}

std::string pathOf(const App& app, std::string_view picture) {
  // The game's own pictures are matched first: the default's name has the form of a download's and
  // would otherwise be looked for in the temporary area.
  for (const data::Picture& own : {PORTRAIT, PORTRAITEASY, PORTRAITMEDIUM, PORTRAITEXTREME}) {
    if (own.NAME() == picture) return std::string(own.IMG);
  }
  // "ab1.png" passes, with "ab1" as its id. "../x.png" and "a.b.png" do not, because of their dots
  // and slash, and get the default picture.
  const bool isDownload =
      picture.ends_with(kExtension) && isSafeId(picture.substr(0, picture.size() - kExtension.size()));
  return isDownload ? absolute(app.engine.areas().temporary / picture).string() : std::string(PORTRAIT.IMG);
}

}  // namespace

bool isSafeId(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

engine::Image createPortrait(const App& app, const engine::Group& parent, std::string_view picture,
                             engine::Size size, const engine::Placement& at) {
  // Made from the default picture first, so that it stays where the other cannot be shown.
  const engine::Image image = parent.addImage(PORTRAIT.IMG, size, at);
  image.setPicture(pathOf(app, picture));
  return image;
}

engine::Image createPortrait(App& app, engine::Scope& scope, const engine::Group& parent,
                             const PortraitOwner& owner, engine::Size size, const engine::Placement& at) {
  const engine::Image image = createPortrait(app, parent, storedPortrait(app, owner.playerId), size, at);
  if (!owner.socialId.empty()) {
    downloadPortrait(app, scope, portraitUrl(app, owner.socialId), owner.playerId,
                     [&app, image](const std::optional<std::string>& picture) {
                       // Neither a missing reply nor the default picture replaces what is already
                       // shown, which may be an earlier download.
                       if (picture && *picture != kDefaultPicture) image.setPicture(pathOf(app, *picture));
                     });
  }
  return image;
}

std::string portraitUrl(const App& app, std::string_view socialId) {
  if (!isSafeId(socialId)) return "";
  return fmt::format("{}/{}/{}/picture?height=100&width=100", app.settings.serverUrl,
                     app.settings.identifiers.socialApi, socialId);
}

std::string storedPortrait(const App& app, std::string_view id) {
  std::error_code ignored;
  // The id is checked before a path is built from it. With an error code exists() does not throw,
  // and a failed look-up counts as not stored.
  const bool isStored = isSafeId(id) && exists(app.engine.areas().temporary / pictureOf(id), ignored);
  return isStored ? pictureOf(id) : std::string(kDefaultPicture);
}

void downloadPortrait(App& app, engine::Scope& scope, const std::string& url, std::string_view id,
                      std::function<void(const std::optional<std::string>&)> listener) {
  if (url.empty() || !isSafeId(id)) {
    scope.after(0ms, [listener] { listener(std::string(kDefaultPicture)); });
    return;
  }
  const std::string picture = pictureOf(id);
  scope.request({.url = url, .saveAs = app.engine.areas().temporary / picture},
                [listener, picture](const engine::HttpResult& result) {
                  if (!result) return listener(std::nullopt);
                  listener(result->ok() ? picture : std::string(kDefaultPicture));
                });
}

void downloadPlayerPicture(App& app, engine::Scope& scope, std::function<void(bool done)> listener) {
  downloadPortrait(app, scope, app.player.authentication.pictureUrl, app.playerId(),
                   [&app, listener](const std::optional<std::string>& picture) {
                     // An empty `pictureUrl` comes back as the default picture, so it resets
                     // `picture` and still reports success; only a missing reply leaves the old
                     // one.
                     if (picture) app.player.authentication.picture = *picture;
                     listener(picture.has_value());
                   });
}

}  // namespace quillori
