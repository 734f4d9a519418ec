/*
 * Checks how the command line is read and when the game may run its own services. readOptions gets
 * bare argument lists and is judged by the options or the exception that come back. The
 * LocalServices tests start a real server::Server, build LocalServices on its address, destroy the
 * server and then call takeOver, because the outcome depends on who holds the address and which
 * database was served there.
 */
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
  // Asking for help is no mistake: it gives an empty result and throws nothing.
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
  // The address has to be free before takeOver. Both sides were given data.path(), so the database
  // is the one that was served.
  other.reset();
  services.takeOver();
  EXPECT_TRUE(services.running());
}

TEST(LocalServices, TakeOverOnlyWithTheDatabaseThatWasServed) {
  const TemporaryDirectory served, own;
  const std::filesystem::path settings = engine::installedResources() / "settings.toml";
  const auto optionsFor = [&](const TemporaryDirectory& data, std::uint16_t port = 0) {
    return server::Options{.port = port,
                           .dataDirectory = data.path(),
                           .resourceDirectory = engine::installedResources(),
                           .settings = server::readSettings(settings)};
  };
  // This window's own database is another one: none yet, or one that services of its own made before.
  for (const bool hasDatabase : {false, true}) {
    SCOPED_TRACE(hasDatabase ? "another database" : "no database");
    // This temporary server is gone when the statement ends, leaving its database in own. The pass
    // without one has to run first, while that directory is still empty.
    if (hasDatabase) server::Server{optionsFor(own)};
    std::optional<server::Server> other;
    other.emplace(optionsFor(served));
    const std::uint16_t port = other->port();
    LocalServices services(other->url(), settings, own.path());
    other.reset();
    services.takeOver();
    EXPECT_FALSE(services.running());
    // services is still alive here, so this server could not take the port if takeOver had kept
    // it.
    EXPECT_NO_THROW(server::Server{optionsFor(served, port)}) << "the port is still free";
  }
}

}  // namespace
}  // namespace quillori::test
