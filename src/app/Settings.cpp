/*
 * Turns a TOML file into Settings and stops at the first entry that is missing, of the wrong type
 * or out of range. Entries holds the parsed table and does the checking, and its errors carry the
 * file and the place. readSettings asks it for each value and leaves the identifiers to
 * readIdentifiers, which picks the analytics tables by store and simulator.
 */
#include "app/Settings.hpp"

#include <stdexcept>

#include <fmt/format.h>
#include <toml++/toml.h>

namespace quillori {
namespace {

/// The entries of a settings file, all of which must be there.
class Entries {
 public:
  explicit Entries(const std::filesystem::path& file) : file_(file.string()) {
    try {
      table_ = toml::parse_file(file_);
    } catch (const toml::parse_error& error) {
      const auto line = error.source().begin.line;
      fail(line > 0 ? fmt::format("line {}", line) : "cannot be read", error.description());
    }
  }

  // The entry is a dotted path, such as "ids.title". `value_exact` does not convert, so 1.0 is
  // refused as a whole number and 1 as true or false. Whole numbers must be asked for as
  // std::int64_t, the type in which TOML keeps them.
  template <class Value>
  Value get(std::string_view entry, std::string_view kind) const {
    const toml::node_view<const toml::node> node = table_.at_path(entry);
    if (!node) fail(entry, fmt::format("is missing: it must be {}", kind));
    const auto value = node.value_exact<Value>();
    if (!value) fail(entry, fmt::format("must be {}", kind));
    return *value;
  }

  std::string text(std::string_view entry) const {
    std::string value = optionalText(entry);
    if (value.empty()) fail(entry, "must not be empty");
    return value;
  }

  std::string optionalText(std::string_view entry) const { return get<std::string>(entry, "a text"); }

  // checkedUrl knows only the address, so its error is caught and thrown again with the entry's
  // name.
  std::string url(std::string_view entry) const {
    const std::string value = text(entry);
    try {
      return checkedUrl(value);
    } catch (const std::runtime_error& error) {
      fail(entry, error.what());
    }
  }

  // The entry itself must still be there; only its value may be empty.
  std::string optionalUrl(std::string_view entry) const {
    return optionalText(entry).empty() ? "" : url(entry);
  }

  // Both ends are allowed. The range is checked in 64 bits before the cast, so that 4294967297 is
  // refused and not cut down to 1.
  int number(std::string_view entry, int min, int max) const {
    const auto value = get<std::int64_t>(entry, "a whole number");
    if (value < min || value > max) fail(entry, fmt::format("must be from {} to {}", min, max));
    return static_cast<int>(value);
  }

 private:
  // Being `[[noreturn]]`, it lets url() end in its handler without returning a value, and lets
  // get() go on to use a value that is known to be there.
  [[noreturn]] void fail(std::string_view place, std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}: {}: {}", file_, place, problem));
  }

  std::string file_;
  toml::table table_;
};

/// A simulator reports to its own property whatever platform it imitates, so that its tests stay apart.
std::string analyticsTable(engine::AppStore appStore, bool isSimulator) {
  if (isSimulator) return "analytics.simulator";
  if (appStore == engine::AppStore::Apple) return "analytics.ios";
  // Whatever is neither Apple nor Amazon shares the Android table.
  return appStore == engine::AppStore::Amazon ? "analytics.amazon" : "analytics.android";
}

Settings::Identifiers readIdentifiers(const Entries& entries, engine::AppStore appStore, bool isSimulator) {
  const std::string catalogue = entries.text("ids.catalogue_version");
  const std::string keys = analyticsTable(appStore, isSimulator);
  // The version is compared as text, so "01" also differs from "1".
  const bool isUnderground = appStore == engine::AppStore::Amazon && !isSimulator && catalogue != "1";
  // Only the tracking id moves to the nested table. On Amazon with catalogue "2", the two keys
  // still come from "analytics.amazon", and the tracking id from "analytics.amazon.underground".
  const std::string web = isUnderground ? keys + ".underground" : keys;
  return {.protocolVersion = entries.text("ids.protocol_version"),
          .catalogVersion = catalogue,
          .titleId = entries.text("ids.title"),
          .productionTitleId = entries.text("ids.production_title"),
          .pushAppId = entries.text("ids.push_app"),
          .socialAppId = entries.optionalText("ids.social_app"),
          .socialApi = entries.text("ids.social_api"),
          .advertisingKey = entries.text("ids.advertising_key"),
          .analytics = {entries.text(keys + ".game_key"), entries.text(keys + ".secret_key")},
          .webTrackingId = entries.text(web + ".tracking_id")};
}

}  // namespace

Settings readSettings(const std::filesystem::path& file, engine::AppStore appStore) {
  const Entries entries(file);
  // Read ahead of the rest because both a field of its own and the choice of analytics table need
  // it.
  const bool isSimulator = entries.get<bool>("application.simulator", "true or false");
  // The initialisers run in the order written, so with several bad entries the error names the
  // first in this list.
  return {.serverUrl = entries.url("addresses.server"),
          .probeUrl = entries.optionalUrl("addresses.probe"),
          .collectUrl = entries.optionalUrl("addresses.collect"),
          .appVersion = entries.text("application.version"),
          .packageId = entries.text("application.package"),
          .audioPlayFrequency = entries.number("application.audio_frequency", 8000, 192000),
          .isVerbose = entries.get<bool>("application.verbose", "true or false"),
          .canMakePurchases = entries.get<bool>("application.purchases", "true or false"),
          .isSimulator = isSimulator,
          .savePassPhrase = entries.text("pass_phrases.save"),
          .chatPassPhrase = entries.text("pass_phrases.chat"),
          .chatCharacters = entries.number("chat.characters", 1, 2000),
          .supportAddress = entries.text("addresses.support"),
          .socialPage = entries.url("addresses.social_page"),
          .microblogPage = entries.url("addresses.messages_page"),
          .storeLink = entries.url("addresses.store_link"),
          .identifiers = readIdentifiers(entries, appStore, isSimulator)};
}

std::string checkedUrl(const std::string& url) {
  const std::string trimmed = url.substr(0, url.find_last_not_of('/') + 1);
  // The comparison is exact, so a scheme in capitals is refused.
  const bool isWeb = trimmed.starts_with("http://") || trimmed.starts_with("https://");
  if (!isWeb || trimmed.find_first_of(" \t\r\n") != std::string::npos) {
    throw std::runtime_error(fmt::format("'{}' is not an http or https address", url));
  }
  return trimmed;
}

}  // namespace quillori
