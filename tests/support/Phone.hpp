#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Settings.hpp"
#include "data/Texts.hpp"
#include "support/Driver.hpp"
#include "support/World.hpp"

namespace quillori::test {

struct PhoneOptions {
  /// As given to --device. These two default to the look being tested, or else to Android and English.
  std::string device;
  std::optional<rules::Language> language;
  std::uint64_t seed = 1;
  /// The interface language that the device's user prefers, as the device gives it.
  std::string interfaceLanguage;
  /// Changes the record that the phone has stored before its first start.
  std::function<void(PlayerRecord&)> record;
  std::function<void(Settings&)> settings;
  /// Called after the game's own wiring, to put something else into a slot.
  std::function<void(App&)> wire;
};

/// The whole game on a device without a display. Journey makes them.
class Phone : public Driver {
 public:
  Phone(World& world, const std::filesystem::path& dataDirectory, const PhoneOptions& options);

  const data::Texts& t() const { return app.texts(); }
  /// Whoever is signed in, for World::run().
  Account account() const;
  /// The back-end methods and actions sent so far, in order, lost ones included.
  std::vector<std::string> calls();

  /// Until that state is on show, with no loading overlay over it.
  void waitForState(GameState state, engine::Duration limit = kPatience);
  void waitForLobby() { waitForState(GameState::Lobby); }
  /// Until the account menu is on show and its forms have come in, before which its shade takes the touches.
  void waitForAccountMenu(engine::Duration limit = kPatience);
  /// Until the lobby is on show and its header bar's buttons act, which they do once its lists are drawn and
  /// the moment after that has passed.
  void waitForLiveLobby(engine::Duration limit = kPatience);
  /// Until that state is on show, and then for the menus' entry delay, after which their header bar and back
  /// key answer. The bar may still belong to the screen before for a moment, so it is no sign of its own.
  void arriveAt(GameState state);
  /// Minimises the game for this long.
  void leaveFor(engine::Duration absence);
  /// Replaces what a text field holds.
  void fill(std::string_view field, std::string_view text);
  /// From the account menu, by touches: the sign-in button, the name and password, and the form's button.
  void signIn(std::string_view username, std::string_view password);
  /// On the open sign-in form, by the keyboard alone: the name, Enter, the password, Enter.
  void typeSignIn(std::string_view username, std::string_view password);
  /// The lines of the match's info box in the header bar, empty where it shows fewer; all empty when the box
  /// is out of sight.
  std::array<std::string, 3> headerInfo();

  /// Writes $QUILLORI_SCREENS/<device>-<language>/<name>.png. Without that variable it only checks that
  /// something is drawn.
  void screenshot(std::string_view name);

  const Settings settings;
  App app;

 private:
  rules::Language language_;
};

}  // namespace quillori::test
