#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string_view>

#include <gmock/gmock.h>

#include "support/Phone.hpp"
#include "support/World.hpp"

namespace quillori::test {

/// The fixture of tests that play the game by touch against the real server.
///
///     TEST_F(LobbyJourney, OpensTheStore) {
///       Phone& anna = guest("Anna");
///       anna.tap("bHeaderCoin");
///       anna.waitForState(GameState::Store);
///     }
class Journey : public testing::Test {
 protected:
  World& world() { return *world_; }

  /// A first start: the splash is just beginning.
  Phone& newPhone(PhoneOptions options = {});
  /// A phone that holds this guest account and has seen the first-run help. The splash is just beginning.
  Phone& phoneOf(const Account& account, PhoneOptions options = {});
  /// A new guest, signed in and in the lobby.
  Phone& guest(std::string_view name = "Anna", PhoneOptions options = {});
  /// Ends the game and starts it again from its files. References to the phone stay good.
  void restart(Phone& phone);
  /// Replaces the world with a new one, without phones.
  void startAfresh();

  /// For the suites whose names end in "Screenshots". Runs the steps in a new world: once, or under
  /// QUILLORI_SCREENS for every language on Android and every device in English, which QUILLORI_DEVICE and
  /// QUILLORI_LANGUAGE (such as "NL") narrow.
  void forEachLook(const std::function<void()>& steps);

 private:
  struct Handset {
    TemporaryDirectory directory;
    PhoneOptions options;
    std::optional<Phone> phone;
  };

  Phone& install(PhoneOptions options);

  std::string device_ = "android";
  rules::Language language_ = rules::Language::English;
  std::optional<World> world_{std::in_place};
  std::list<Handset> handsets_;
};

}  // namespace quillori::test
