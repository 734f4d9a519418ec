/*
 * Reads the shipped settings with one piece of their text replaced, and checks either the
 * identifiers chosen for a store or the complaint about a mistake. Working on the shipped file
 * keeps the tests tied to the entries it really has.
 */
#include <gmock/gmock.h>

#include "app/Settings.hpp"
#include "engine/Files.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::test {
namespace {

using engine::AppStore;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SettingsTest : public testing::Test {
 protected:
  /// Reads the shipped settings with one piece replaced.
  Settings readWith(std::string_view piece, std::string_view replacement,
                    AppStore appStore = AppStore::Google) {
    // The first occurrence is replaced. A piece that is not in the file makes replace throw
    // std::out_of_range, which is no runtime_error, so a stale piece fails the test. An empty
    // piece is found at 0 and changes nothing.
    std::string text = *engine::readFile(engine::installedResources() / "settings.toml");
    engine::replaceFile(file, text.replace(text.find(piece), piece.size(), replacement));
    return readSettings(file, appStore);
  }

  TemporaryDirectory directory;
  // Declared after the directory, whose path it needs when it is built.
  std::filesystem::path file = directory.path() / "mine.toml";
};

TEST_F(SettingsTest, EachBuildHasItsOwnAnalyticsProperty) {
  EXPECT_EQ(readWith("", "").identifiers.webTrackingId, "UA-40712658-2");
  EXPECT_EQ(readWith("", "", AppStore::Apple).identifiers.webTrackingId, "UA-40712658-1");
  const auto amazon = readWith("", "", AppStore::Amazon).identifiers;
  // For Amazon the catalogue version decides as well: 2 in place of 1 gives another tracking id,
  // while the game key for analytics stays the same.
  const auto underground =
      readWith("catalogue_version = \"1\"", "catalogue_version = \"2\"", AppStore::Amazon).identifiers;
  EXPECT_EQ(amazon.webTrackingId, "UA-40712658-5");
  EXPECT_EQ(underground.webTrackingId, "UA-40712658-6");
  EXPECT_EQ(underground.analytics.gameKey, amazon.analytics.gameKey);
}

TEST_F(SettingsTest, ASimulatorReportsToItsOwnPropertyWhateverItImitates) {
  const auto android = readWith("", "").identifiers;
  for (const AppStore appStore : {AppStore::Google, AppStore::Apple, AppStore::Amazon}) {
    // The simulator switch outranks the store, so the three stores give one and the same tracking
    // id.
    const auto simulator = readWith("simulator = false", "simulator = true", appStore).identifiers;
    EXPECT_EQ(simulator.webTrackingId, "UA-40712658-4");
    EXPECT_NE(simulator.analytics.gameKey, android.analytics.gameKey);
  }
}

TEST_F(SettingsTest, AMistakeIsReportedWithItsFileAndEntry) {
  // A complaint has to name the entry with its table, as in application.version. Unquoted, 1.3 is
  // a TOML number and so of the wrong type, and renaming an entry makes the expected one missing.
  // The line break before save ties the piece to the start of a line.
  const struct {
    const char* piece;
    const char* replacement;
    const char* complaint;
  } cases[] = {
      {"[application]", "[application", "line "},
      {"\nsave = ", "\nsafe = ", "pass_phrases.save: is missing: it must be a text"},
      {"version = \"1.3\"", "version = 1.3", "application.version: must be a text"},
      {"protocol_version = \"0.14\"", "protocol_version = \"\"", "ids.protocol_version: must not be empty"},
      {"22050", "22", "application.audio_frequency: must be from"},
      {"verbose = true", "verbose = 1", "application.verbose: must be true or false"},
      {"server = \"http", "server = \"ftp", "addresses.server: 'ftp:"},
  };
  for (const auto& mistake : cases) {
    EXPECT_THAT(
        [&] { readWith(mistake.piece, mistake.replacement); },
        ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("mine.toml"), HasSubstr(mistake.complaint))));
  }
  // A file that cannot be opened is reported by its path, as there is no entry to name.
  EXPECT_THAT([] { readSettings("/nowhere.toml", AppStore::Google); },
              ThrowsMessage<std::runtime_error>(HasSubstr("/nowhere.toml: cannot be read")));
}

}  // namespace
}  // namespace quillori::test
