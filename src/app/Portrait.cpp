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

static_assert(PP.NAME() == kDefaultFotoImage);

constexpr std::string_view kExtension = ".png";

std::string fotoImageOf(std::string_view id) {
  return fmt::format("{}{}", id, kExtension);
}

std::string pathOf(const App& app, std::string_view fotoImage) {
  for (const data::Picture& own : {PP, PPEASY, PPMEDIUM, PPEXTREME}) {
    if (own.NAME() == fotoImage) return std::string(own.IMG);
  }
  const bool isDownload =
      fotoImage.ends_with(kExtension) && isSafeId(fotoImage.substr(0, fotoImage.size() - kExtension.size()));
  return isDownload ? absolute(app.engine.areas().temporary / fotoImage).string() : std::string(PP.IMG);
}

}  // namespace

bool isSafeId(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

engine::Image createPortrait(const App& app, const engine::Group& parent, std::string_view fotoImage,
                             engine::Size size, const engine::Placement& at) {
  const engine::Image image = parent.addImage(PP.IMG, size, at);
  image.setPicture(pathOf(app, fotoImage));
  return image;
}

engine::Image createPortrait(App& app, engine::Scope& scope, const engine::Group& parent,
                             const PortraitOwner& owner, engine::Size size, const engine::Placement& at) {
  const engine::Image image = createPortrait(app, parent, storedPortrait(app, owner.playerId), size, at);
  if (!owner.socialId.empty()) {
    downloadPortrait(app, scope, portraitUrl(app, owner.socialId), owner.playerId,
                     [&app, image](const std::optional<std::string>& fotoImage) {
                       if (fotoImage && *fotoImage != kDefaultFotoImage)
                         image.setPicture(pathOf(app, *fotoImage));
                     });
  }
  return image;
}

std::string portraitUrl(const App& app, std::string_view socialId) {
  if (!isSafeId(socialId)) return "";
  return fmt::format("{}/{}/{}/picture?height=100&width=100", app.settings.serverUrl,
                     app.settings.dataid.socialApi, socialId);
}

std::string storedPortrait(const App& app, std::string_view id) {
  std::error_code ignored;
  const bool isStored = isSafeId(id) && exists(app.engine.areas().temporary / fotoImageOf(id), ignored);
  return isStored ? fotoImageOf(id) : std::string(kDefaultFotoImage);
}

void downloadPortrait(App& app, engine::Scope& scope, const std::string& url, std::string_view id,
                      std::function<void(const std::optional<std::string>&)> listener) {
  if (url.empty() || !isSafeId(id)) {
    scope.after(0ms, [listener] { listener(std::string(kDefaultFotoImage)); });
    return;
  }
  const std::string fotoImage = fotoImageOf(id);
  scope.request({.url = url, .saveAs = app.engine.areas().temporary / fotoImage},
                [listener, fotoImage](const engine::HttpResult& result) {
                  if (!result) return listener(std::nullopt);
                  listener(result->ok() ? fotoImage : std::string(kDefaultFotoImage));
                });
}

void downloadPlayerFotoImage(App& app, engine::Scope& scope, std::function<void(bool done)> listener) {
  downloadPortrait(app, scope, app.player.authentication.pictureUrl, app.playerId(),
                   [&app, listener](const std::optional<std::string>& fotoImage) {
                     if (fotoImage) app.player.authentication.picture = *fotoImage;
                     listener(fotoImage.has_value());
                   });
}

}  // namespace quillori
