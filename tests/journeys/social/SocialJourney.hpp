#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "journeys/newgame/NewGameJourney.hpp"

namespace quillori::test {

/// Adds the social network to the world of a journey.
class SocialJourney : public virtual NewGameJourney {
 protected:
  /// Registers someone on the network, and answers their token.
  std::string member(std::string_view name);
  /// The same, with a game account, whose id is answered.
  std::string playingMember(std::string_view name);
  /// A player who has signed in with the network, in the lobby.
  Phone& socialPlayer(std::string_view name = "Anna", PhoneOptions options = {});

  /// From a first start or the account menu, to the login sheet.
  static void startSignIn(Phone& phone);
  /// Fills in and confirms the login sheet.
  static void logIn(Phone& phone, std::string_view name, std::string_view password = kPassword);
  /// Waits for an alert, closes it with this button, and answers its text.
  static std::string dismissAlert(Phone& phone, int button = 0);
  /// Wins a match against the computer with this score, and waits for the buttons of its summary. Each
  /// score is a match of its own.
  static void winToTheSummary(Phone& phone, int score = 60);

  // These lead from the lobby.
  static void openSettings(Phone& phone);
  static void openFriends(Phone& phone);

  /// Makes the device refuse to store a file of this name in its temporary area, as full or damaged storage
  /// does: a folder stands in its place.
  static void refuseToStore(Phone& phone, std::string_view fileName);

  static constexpr std::string_view kPassword = "secret1";
};

/// The contents of the outbox's files with this extension, oldest first.
std::vector<std::string> outboxOf(Phone& phone, std::string_view extension = ".txt");

}  // namespace quillori::test
