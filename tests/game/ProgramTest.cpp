#include <gmock/gmock.h>

#include "engine/Files.hpp"
#include "game/LocalServices.hpp"
#include "game/Options.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::test {
namespace {

using testing::HasSubstr;

TEST(Options, ChooseDeviceDataAndServer) {
  const Options usual = readOptions({}).value();
  EXPECT_EQ(usual.device.name, "android");
  EXPECT_FALSE(usual.serverUrl);
  EXPECT_TRUE(exists(usual.settingsFile));

  const Options chosen =
      readOptions({"--device", "ipad", "--data", "second", "--server", "https://example.org/"}).value();
  EXPECT_EQ(chosen.device.name, "ipad");
  EXPECT_EQ(chosen.dataDirectory, "second");
  EXPECT_EQ(chosen.serverUrl, "https://example.org");
  EXPECT_FALSE(readOptions({"--help"}));
}

TEST(Options, AMistakeIsNamed) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--device", "toaster"}, "iphone-notched"},
      {{"--server", "example.org"}, "not an http or https address"},
      {{"--server", "http://"}, "not an http or https address"},
      {{"--data"}, "--data"},
      {{"--fast"}, "--fast"},
  };
  for (const auto& mistake : cases) {
    EXPECT_THAT([&] { readOptions(mistake.first); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(mistake.second)));
  }
}

TEST(LocalServices, RunOnlyWhileNobodyElseServesThisComputersAddress) {
  const TemporaryDirectory data;
  const std::filesystem::path settings = engine::installedResources() / "settings.toml";
  EXPECT_FALSE(LocalServices("https://example.org:5058", settings, data.path()).running());

  std::optional<server::Server> other;
  other.emplace(server::Options{.port = 0,
                                .dataDirectory = data.path(),
                                .resourceDirectory = engine::installedResources(),
                                .settings = server::readSettings(settings)});
  LocalServices services(other->url(), settings, data.path());
  EXPECT_FALSE(services.running());
  other.reset();
  services.takeOver();
  EXPECT_TRUE(services.running());
}

}  // namespace
}  // namespace quillori::test
