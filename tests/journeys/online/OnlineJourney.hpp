#pragma once

#include "journeys/newgame/NewGameJourney.hpp"
#include "journeys/powers/PowerSteps.hpp"

namespace quillori::test {

/// One of the two people in an online match, with their phone.
class Contender : public PowerPlayer {
 public:
  explicit Contender(Phone& phone) : PowerPlayer(phone), phone(phone) {}

  /// From the lobby: taps a row, and waits until the table is laid out and hears the relay.
  void enter(std::string_view row);
  void waitUntilSeated();
  bool isListening() const;
  /// Until the room on this table satisfies the condition.
  void waitForRoom(const std::function<bool(const rules::Room&)>& condition);
  void refusePushes() { phone.network().dropRequest("/push/", engine::kForever); }
  void pullDown();
  /// Pulls the table down, and returns once the refresh that it asks for is over: the board is free again,
  /// any reload of the room has been taken, and the services have answered.
  void refresh();
  /// Until the next-match button is on show and has popped up, before which it takes no touch.
  void waitForNextMatchButton();
  /// Until the power's panel is out of reach and the table's and the header's buttons act again; the back
  /// key answers through the header's.
  void waitUntilPowerPanelClosed();
  void swap(int column, bool isSuper);
  void openChat();
  /// In the open chat. Returns when the reply has come, or has been lost.
  void say(std::string_view text);
  /// The open chat's messages from the top down, each as "me: " or "them: " and its text.
  std::vector<std::string> bubbles() const;
  /// What the chat button's badge says.
  std::string badge() const;
  /// Goes through the end screen until its buttons act.
  void collectReward();
  int storedCoins(World& world) const;
  /// The requests so far for exactly this action.
  std::vector<Network::Record> requests(std::string_view action) const;

  Phone& phone;
};

/// What the referee's verdict is worth to this player.
int rewardOf(const rules::Room& room, const std::string& playerId);

/// Anna and Bo, each with a game of their own and neither shown advertising.
class OnlineJourney : public virtual NewGameJourney {
 protected:
  Account newPlayer(std::string_view name);
  /// Stores a running match as sketched from the first player's side, and answers its id.
  std::string arrange(const Account& first, const Account& second, const RoomSketch& sketch,
                      const std::function<void(rules::Room&)>& change = {});
  /// Starts the account's game, and returns in the lobby.
  Contender launch(const Account& account);
  /// These return once the player is seated.
  static void pickBackground(Contender& player, std::size_t background);
  static void accept(Contender& player);
};

/// The two of them at the table of one match.
class MatchJourney : public OnlineJourney {
 protected:
  /// Anna is to move, and can when this returns. Neither gets a push, so news has to come by the relay.
  void sitDown(const RoomSketch& sketch = {}, const std::function<void(rules::Room&)>& change = {});
  rules::Room stored() { return storedRoom(world(), annasAccount, roomId); }

  const Account annasAccount = newPlayer("Anna");
  const Account bosAccount = newPlayer("Bo");
  Contender anna{phoneOf(annasAccount)};
  Contender bo{phoneOf(bosAccount)};
  std::string roomId;
};

}  // namespace quillori::test
