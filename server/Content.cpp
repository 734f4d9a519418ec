/*
 * Answers the calls for versions, dictionary addresses and the house ad, and serves the files
 * those addresses point to. addContent enters the handlers in the tables where the dispatcher
 * looks them up. serveContent is reached apart from them, by a GET under kContentPath, the same
 * prefix that contentUrl puts into the addresses it gives out.
 */
#include "server/Content.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "rules/DictionaryKeys.hpp"
#include "server/Routes.hpp"

namespace quillori::server {
namespace {

// No slash passes, so a name cannot lead into another folder, and the ban on a leading dot rules
// out `..`. An empty name passes, but its path is then the folder itself, which serveContent
// refuses as no regular file.
bool isPlainFileName(std::string_view name) {
  return !name.starts_with('.') && std::ranges::all_of(name, [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

std::string contentTypeOf(const std::filesystem::path& file) {
  if (file.extension() == ".png") return "image/png";
  return file.extension() == ".jpg" ? "image/jpeg" : "application/octet-stream";
}

std::string contentUrl(const Call& call, std::string_view name) {
  return call.request.urlOf(fmt::format("{}{}", kContentPath, name));
}

JsonText getVersion(Call& call) {
  const Settings& settings = call.state.options.settings;
  const Json status = {{"maintenance", settings.maintenance ? "1" : "0"},
                       {"old", settings.oldVersion},
                       {"new", settings.newVersion}};
  // serverstat is JSON written out as text inside the JSON answer, so its reader has to parse
  // twice.
  return Json{{"Data", {{"serverstat", base::toText(status)}, {"key", settings.dictionaryKey}}},
              {"ServerTime", call.date().text()}};
}

/// The content is served alike with or without a delivery network, and only to be read.
JsonText contentDownloadUrl(Call& call) {
  const auto wanted = call.params["_Key"].text();
  call.params["_ThruCDN"].flagOr();
  if (call.params["_HttpMethod"].textOr("GET") != "GET") call.params["_HttpMethod"].fail("must be GET");
  for (const auto& [key, language] : rules::kDictionaryKeys) {
    if (key == wanted) return Json{{"URL", contentUrl(call, rules::dictionaryFileName(language))}};
  }
  throw Failure(kNotFound, "there is no content under this key");
}

JsonText areMatchAdsOn(Call& call) {
  return Json{{"isMyAds2", call.state.options.settings.matchAds ? 1 : 0}};
}

JsonText getHouseAd(Call& call) {
  const HouseAd& ad = call.state.options.settings.houseAd;
  Json record = {{"tipe", ad.kind},
                 {"adsURL", contentUrl(call, ad.picture)},
                 {"iOSAppId", ad.iosAppId},
                 {"androidAppPackageName", ad.androidPackage},
                 {"btnClose", {{"x", ad.closeX}, {"y", ad.closeY}}},
                 {"d1", ad.from},
                 {"d2", ad.until}};
  if (!ad.product.empty()) record["iap"] = ad.product;
  return Json(base::toText(record));
}

}  // namespace

Response serveContent(const State& state, const Request& request) {
  const auto name = request.path.substr(kContentPath.size());
  const auto file = state.options.resourceDirectory / "content" / name;
  // With an error code given, a file that cannot be looked at counts as missing instead of
  // throwing, which the dispatcher would answer as a server error.
  std::error_code unreadable;
  if (!isPlainFileName(name) || !std::filesystem::is_regular_file(file, unreadable)) {
    throw Failure(kNotFound, "there is no such file");
  }
  return {.contentType = contentTypeOf(file), .file = file};
}

void addContent(Routes& routes) {
  // GetTitleData stands in the answer's `request` in place of the path's last part, getVersion.
  routes.calls["/api/getVersion"] = {getVersion, "GetTitleData", Access::Open};
  routes.calls["/api/getContentDownloadUrl"] = {contentDownloadUrl};
  routes.calls["/ads/load"] = {.handler = [](Call&) -> JsonText { return Json::object(); },
                               .access = Access::Open};
  routes.actions["isMyAds"] = areMatchAdsOn;
  routes.actions["getMyAds"] = getHouseAd;
}

}  // namespace quillori::server
