// Uses of names declared elsewhere, strings and comments: the check lets these by.
#include "app/Ads.hpp"

#include <cstdint>

namespace quillori {

bool App::isMystery() const {
  // myAds, show1 and PlayFabId in a comment.
  /* loggedIntoGC_ in another */
  const std::string key = "isMyAds2";
  const char* raw = R"(getMyAdsEnv22 "show1")";
  const std::int64_t size = SDL_PIXELFORMAT_RGBA32;
  TTF_Font* face = nullptr;
  return key.size() > 2 && raw && face && TTF_GlyphIsProvided32(face, size) &&
         std::ranges::mismatch(key, key).in1;
}

void App::show1() {
  createSpineAnimation();
}

}  // namespace quillori
