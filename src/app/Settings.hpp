#pragma once

#include <filesystem>
#include <string>

#include "engine/Device.hpp"

namespace quillori {

/// The hosts, identifiers and pass phrases of one build. settings.toml explains each.
struct Settings {
  /// Without a slash at its end.
  std::string serverUrl;
  /// Empty for the server's own.
  std::string probeUrl;
  std::string collectUrl;

  std::string appVersion;
  std::string packageId;
  int audioPlayFrequency = 0;
  /// Writes the debug lines to the log on a device too.
  bool isVerbose = false;
  bool canMakePurchases = true;
  bool isSimulator = false;

  std::string savePassPhrase;
  std::string chatPassPhrase;
  /// The longest message that the chat box takes, in characters.
  int chatCharacters = 0;

  std::string supportAddress;
  std::string socialPage;
  std::string microblogPage;
  std::string storeLink;

  /// How the outside services know this build.
  struct Identifiers {
    std::string protocolVersion;
    std::string catalogVersion;
    std::string titleId;
    std::string productionTitleId;
    std::string pushAppId;
    std::string socialAppId;
    std::string socialApi;
    std::string advertisingKey;

    struct AnalyticsKeys {
      std::string gameKey;
      std::string secretKey;
    } analytics;

    /// The web-analytics property that this build's hits go to.
    std::string webTrackingId;
  } identifiers;
};

/// Reads the settings of the build for one store. Throws std::runtime_error, naming the file and the entry,
/// when the file cannot be used.
Settings readSettings(const std::filesystem::path& file, engine::AppStore appStore);

/// `url` without the slashes at its end. Throws std::runtime_error unless it is an http or https address.
std::string checkedUrl(const std::string& url);

}  // namespace quillori
