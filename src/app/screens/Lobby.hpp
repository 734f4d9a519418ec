#pragma once

#include <functional>
#include <string>

#include "app/Retry.hpp"
#include "app/screens/Screen.hpp"

namespace quillori {

namespace services {
struct Call;
struct PushData;
}  // namespace services

/// The lobby: the player's games by whose turn it is, and the ways to everything else.
class LobbyScreen : public Screen {
 public:
  using Screen::Screen;

  /// Shows the lists last fetched, without a request.
  virtual void show() = 0;
  /// The way in after a sign-in or a time away, or after a full load that ended while another screen was on
  /// show: asks about advertising first, and then loads the lobby, brings it up to date or shows it.
  virtual void arrive() = 0;
  /// The full load: the advertising switch, whether a house ad is due, and the lists, and then the lobby.
  virtual void loadLobby() = 0;
  /// `listener` runs each time the lobby has shown, or has been brought up to date on show.
  virtual void whenShown(std::function<void()> listener) = 0;
  /// The full load for a way into a match from outside the lobby, such as a notification: `open` follows it
  /// when the game limit lets the match be played, as the lobby's row would. A match beyond the limit stays
  /// behind its locked row, and the lobby shows with the upgrade offer.
  virtual void loadLobbyThenOpen(std::string roomId, std::function<void()> open) = 0;
  /// Fetches the lists and rebuilds them in place.
  virtual void getUpToDateRooms() = 0;
  /// Lets a push that arrived in front change the lists, if the lobby is on show.
  virtual void takePush(const services::PushData& push) = 0;
  /// The lists may be older than the services': fetches them now if the lobby is on show and no load is
  /// under way, and otherwise when it next shows.
  virtual void refreshWhenShown() = 0;
  /// Leaves for the store's premium offer.
  virtual void goToShop() = 0;
  /// Follows a change of the holdings: `isPremium` swaps the upgrade button, and a game limit that has
  /// changed locks or unlocks the rows it governs.
  virtual void followHoldings() = 0;
  /// Stops the pull-to-refresh spinner.
  virtual void stopRefreshSpinner() = 0;
};

/// Registers the device for push notifications, and shows or keeps those that arrive.
class PushNotifications : public Module {
 public:
  using Module::Module;

  /// Does nothing unless the player is signed in. The shell calls it five seconds after each start, sign-in
  /// and renewed login.
  virtual void registerForPush() = 0;
  /// The call that tells the back-end the device's identity, and whether notifications are wanted now.
  virtual services::Call registration() const = 0;
  /// Tells the back-end the device's registration as it is now, with its switch and language, as the site
  /// says: it is owed until answered, and a newer one replaces it. `onAnswered` follows the answer. False
  /// when nothing is sent, since the device has no push token yet or nobody is signed in; the registration
  /// then goes with the token.
  virtual bool tellRegistration(Site site, std::function<void()> onAnswered = {}) = 0;
  /// The game is in front again: tells what came meanwhile and was not kept to lead the resume elsewhere.
  virtual void onResume() = 0;
};

}  // namespace quillori
