/*
 * Turns the JSON text of a house ad record into a Promotion, all or nothing: a JsonError raised
 * while reading gives an empty result instead of a half-filled record.
 */
#include "economy/Promotion.hpp"

#include <nlohmann/json.hpp>

#include "base/Date.hpp"
#include "economy/Listings.hpp"

namespace quillori {
namespace {

std::time_t dateOf(const base::Field& field) {
  const auto date = base::Date::parse(field.text());
  if (!date) field.fail("must be a date");
  return std::chrono::system_clock::to_time_t(date->readAsLocalTime());
}

// Cuts the query and fragment off first, so that a slash inside them is not taken for the last one
// of the path: `ads/a.png?r=x/y` gives `a.png`. Without a slash rfind gives npos, and npos + 1
// wraps to 0, which keeps the whole text.
std::string fileNameOf(const base::Field& url) {
  const std::string path = url.text().substr(0, url.text().find_first_of("?#"));
  const std::string name = path.substr(path.rfind('/') + 1);
  if (!isPlainFileName(name)) url.fail("must end in a plain file name");
  return name;
}

}  // namespace

std::optional<Promotion> Promotion::read(const base::Field& results) {
  try {
    const base::Json decoded = base::parseJson(results.text());
    const base::Field record(decoded);
    const base::Field close = record["btnClose"];
    return Promotion{
        .kind = static_cast<Kind>(record["tipe"].integer()),
        .pictureUrl = record["adsURL"].text(),
        .fileName = fileNameOf(record["adsURL"]),
        .iosAppId = wordsOf(record["iOSAppId"]),
        .androidPackage = record["androidAppPackageName"].textOr(),
        .product = record["iap"].textOr(),
        .closeButtonAt = {static_cast<float>(close["x"].number()), static_cast<float>(close["y"].number())},
        .startsAt = dateOf(record["d1"]),
        .endsAt = dateOf(record["d2"])};
  } catch (const base::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace quillori
