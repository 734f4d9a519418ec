/*
 * Runs the whole game on a simulated device and gives tests the player's actions as single calls.
 * The constructor joins the world's clock and server to the app, then wires the game. The other
 * methods build on the driver's taps, typing and waits, and read the app's own state to know when
 * a screen is ready.
 */
#include "support/Phone.hpp"

#include <cstdlib>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "engine/core/Shapes.hpp"
#include "engine/widgets/TextField.hpp"
#include "game/Wiring.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {
namespace {

// The test's own changes come last, so they can override even the server's address.
Settings settingsFor(World& world, const engine::Engine& engine, const PhoneOptions& options) {
  Settings settings = readSettings(engine.areas().resources / "settings.toml", engine.device().appStore);
  settings.serverUrl = world.server().url();
  if (options.settings) options.settings(settings);
  return settings;
}

}  // namespace

// The language must be set by now, as it is dereferenced here; its code also serves as the
// device's country. The settings are declared before the app because the app is built from them.
Phone::Phone(World& world, const std::filesystem::path& dataDirectory, const PhoneOptions& options)
    : Driver({.device = options.device,
              .timeline = &world.timeline(),
              .dataDirectory = dataDirectory,
              .country = std::string(codeOf(*options.language)),
              .language = options.interfaceLanguage}),
      settings(settingsFor(world, engine(), options)),
      app(engine(), settings, options.seed),
      language_(*options.language) {
  wireGame(app);
  // Wiring a slot again replaces what the game put there, so this must follow wireGame(), and the
  // test's own wiring comes after both.
  app.wire<PositionedBotMatch>(app.botMatch);
  if (options.wire) options.wire(app);
}

std::array<std::string, 3> Phone::headerInfo() {
  std::array<std::string, 3> lines;
  auto line = lines.begin();
  // Children that are not text are skipped without using up a line, and texts beyond the third are
  // ignored.
  for (const engine::Object& child : engine::Group(find("headerInfo").node()).children()) {
    if (line != lines.end() && dynamic_cast<const engine::TextNode*>(child.node().get())) {
      *line++ = engine::Text(child.node()).text();
    }
  }
  return lines;
}

Account Phone::account() const {
  return {app.playerId(), app.ticket(), app.player.authentication.displayName};
}

std::vector<std::string> Phone::calls() {
  std::vector<std::string> names;
  for (const auto& [request, reply] : network().requests("/api/")) {
    const std::string method = request.url.substr(request.url.rfind('/') + 1);
    // An action named in the body wins over the last part of the address: a request to
    // ".../api/Login" without "_ActionId" is listed as "Login".
    names.push_back(base::parseJson(request.body).value("_ActionId", method));
  }
  return names;
}

void Phone::waitForState(GameState state, engine::Duration limit) {
  waitFor([&] { return app.navigator().state() == state && !app.loadingOverlay->isShown(); }, limit);
}

void Phone::waitForAccountMenu(engine::Duration limit) {
  // This wait has the default patience; the limit given applies to the button alone.
  waitForState(GameState::AccountMenu);
  waitFor([this] { return canReach("bLoginGameCentre"); }, limit);
}

void Phone::waitForLiveLobby(engine::Duration limit) {
  waitForLobby();
  waitFor([this] { return app.headerBar->answers(); }, limit);
}

void Phone::arriveAt(GameState state) {
  waitForState(state);
  wait(MenuFrame::kEntryDelay);
}

void Phone::leaveFor(engine::Duration absence) {
  suspend();
  timeline().skip(absence);
  resume();
}

void Phone::fill(std::string_view field, std::string_view text) {
  // The tap comes first so that the field has the focus when the typing starts.
  tap(field);
  engine::TextField(find(field).node()).setText("");
  type(text);
}

void Phone::signIn(std::string_view username, std::string_view password) {
  tap("bPlayfabSignin");
  fill("fieldUsername", username);
  fill("fieldPassword", password);
  tap("bFormSubmit");
}

void Phone::typeSignIn(std::string_view username, std::string_view password) {
  fill("fieldUsername", username);
  key(engine::Key::Enter);
  fill("fieldPassword", password);
  key(engine::Key::Enter);
}

void Phone::screenshot(std::string_view name) {
  const char* const folder = std::getenv("QUILLORI_SCREENS");
  if (!folder) {
    constexpr float kThumbnail = 0.25F;
    // A quarter of the size is enough to tell whether anything is drawn.
    capture(kThumbnail);
    EXPECT_FALSE(pictures().empty()) << "Nothing is on screen for " << name;
    return;
  }
  const std::filesystem::path look =
      fmt::format("{}/{}-{}", folder, engine().device().name, codeOf(language_));
  create_directories(look);
  Driver::screenshot(look / fmt::format("{}.png", name));
}

}  // namespace quillori::test
