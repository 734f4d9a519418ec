#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "base/Json.hpp"
#include "engine/Geometry.hpp"

namespace quillori {

/// The back-end's record of a house ad.
struct Promotion {
  /// What a tap does besides closing the ad. Any other value that the back-end sends closes it only, and is
  /// reported as it came.
  enum class Kind : int { OtherApp = 1, Product };

  /// Reads the JSON text of a record. Nothing when it is missing or unusable.
  static std::optional<Promotion> read(const base::Field& results);

  bool isOnAt(std::time_t now) const { return startsAt <= now && now < endsAt; }

  Kind kind{};
  std::string pictureUrl;
  /// The end of `pictureUrl`: always a plain name.
  std::string fileName;
  /// The other application, in each platform's store.
  std::string iosAppId;
  std::string androidPackage;
  /// The product that a tap buys; empty, it opens the store.
  std::string product;
  /// The close button's lower left corner, right of and above the centre, in fractions of the picture's size.
  engine::Point closeButtonAt;
  /// The window in which it is shown: `d1` and `d2`.
  std::time_t startsAt = 0;
  std::time_t endsAt = 0;
};

}  // namespace quillori
