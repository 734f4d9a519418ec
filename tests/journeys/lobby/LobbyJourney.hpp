#pragma once

#include "support/Games.hpp"
#include "support/Journey.hpp"

namespace quillori::test {

/// Anna, whose lobby is looked at, and her opponents.
class LobbyJourney : public Journey {
 protected:
  Phone& lobbyOf(const Account& account, PhoneOptions options = {}) {
    Phone& phone = phoneOf(account, std::move(options));
    phone.waitForLobby();
    return phone;
  }

  /// Waits until the phone is told of what happens.
  static void listen(Phone& phone) {
    phone.waitFor([&] { return phone.app.isPushTokenSent && phone.network().listening(); });
  }

  /// Drags the page down by its top row.
  static void pull(Phone& phone, float distance) {
    const engine::Point start = phone.locate("btnFreeCoin");
    phone.press(start);
    phone.moveTo(start + engine::Point{0, distance});
  }

  const Account anna = world().newAccount("Anna");
  const Account bo = world().newAccount("Bo");
  const Account cas = world().newAccount("Cas");
};

}  // namespace quillori::test
