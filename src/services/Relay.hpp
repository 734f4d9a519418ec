#pragma once

#include <functional>
#include <map>
#include <string>

namespace quillori::services {

enum class RelayState {
  Error = -1,
  Uninitialised = 0,
  ConnectingToNameServer = 1,
  ConnectedToNameServer = 2,
  ConnectingToMaster = 3,
  ConnectedToMaster = 4,
  JoinedLobby = 5,
  ConnectingToGameServer = 6,
  ConnectedToGameServer = 7,
  Joined = 8,
  Disconnected = 10,
};

using RelayProperties = std::map<std::string, std::string>;

/// What a relay client asks of the application and tells it. All must be set.
struct RelayHooks {
  /// Empty while nobody is logged in.
  std::function<std::string()> ticket;
  /// The region kept in the player record; empty until one has been chosen.
  std::function<std::string()> region;
  std::function<void(const std::string&)> storeRegion;
  /// Asks for a new ticket when the server has refused the present one, and calls back once it is there.
  /// False when nobody can be signed in.
  std::function<bool(std::function<void()> onSignedIn)> signInAgain;
  /// These two are called only from inside pump(), and may use the client.
  std::function<void(RelayState)> onStateChange;
  /// Gets the other player's changes, the properties found on joining, and this client's own changes.
  std::function<void(const RelayProperties&)> onPropertiesChange;
};

/// Nudges the other player's open match screen. It carries no game data and promises no delivery.
///
/// The states run 1 to 5 on connecting and 6 to 8 on joining. Leaving gives 10, 3, 4, 5, and a broken
/// connection -1, 10, 3, 4, 5, with a growing pause after the 10. Whoever wants to be in a room joins again
/// when told of 5.
class Relay {
 public:
  virtual ~Relay() = default;

  /// Does nothing unless the client is uninitialised or disconnected.
  virtual void connectToMaster() = 0;
  /// True while the connection to the master is up: false before it, and while a room is joined.
  virtual bool isConnectedToMaster() const = 0;
  /// Joins the room, creating it if need be, when connected to the master. Otherwise it joins nothing, and
  /// starts connecting if that was never done. A refused join leaves the client in the lobby.
  virtual void reJoinRoom(const std::string& roomId) = 0;
  /// The other player is told only while the room is joined; this client's own hook always is.
  virtual void setCustomProperty(const std::string& name, const std::string& value) = 0;
  /// Also calls off a join that is under way. Properties already set still reach the other player.
  virtual void leaveRoom() = 0;
  /// Leaves and stays uninitialised, for a sign-out.
  virtual void disconnect() = 0;
  /// The last state reported.
  virtual RelayState getState() const = 0;
  /// Delivers what has happened since the last time. To be called every 100 ms.
  virtual void pump() = 0;
};

}  // namespace quillori::services
