#pragma once

#include <functional>
#include <map>
#include <string>

namespace quillori::services {

enum class RelayState {
  /// Never connected, or signed out.
  Uninitialised,
  /// Asking for the region and the connection.
  Connecting,
  /// Connected and in no room: a room can be joined.
  Connected,
  /// The room has let this client in, under a member name of its own, and nudges pass both ways.
  InRoom,
  /// The connection broke; `Disconnected` follows at once.
  Error,
  /// Out of the room and off the relay, before connecting again.
  Disconnected,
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

/// Nudges the other player's open match screen. It carries no game data, and is delivered while both are in
/// the room.
///
/// Connecting gives `Connecting`, `Connected`, and joining `InRoom`. Leaving gives `Disconnected`,
/// `Connecting`, `Connected`, and a broken connection `Error`, `Disconnected`, `Connecting`, `Connected`,
/// with a growing pause after `Disconnected`. Whoever wants to be in a room joins again when told of
/// `Connected`.
class Relay {
 public:
  virtual ~Relay() = default;

  /// Does nothing unless the client is uninitialised or disconnected.
  virtual void connect() = 0;
  /// True while connected and in no room: false before the connection, and while a room is joined.
  virtual bool isConnected() const = 0;
  /// Joins the room, creating it if need be, when connected. Otherwise it joins nothing, and starts
  /// connecting if that was never done. A refused join leaves the client connected and in no room.
  virtual void joinRoom(const std::string& roomId) = 0;
  /// This client's own hook is told at once. The other player is told once the room asked for is joined:
  /// the value is sent until the relay has answered it, again after a broken connection, and `onAnswered`
  /// is called then. Outside any room only the own hook hears of it.
  virtual void setProperty(const std::string& name, const std::string& value,
                           std::function<void()> onAnswered = {}) = 0;
  /// Also calls off a join that is under way. Properties already set still reach the other player.
  virtual void leaveRoom() = 0;
  /// Leaves and stays uninitialised, for a sign-out.
  virtual void disconnect() = 0;
  /// The last state reported.
  virtual RelayState state() const = 0;
  /// Delivers what has happened since the last time. To be called every 100 ms.
  virtual void pump() = 0;
};

}  // namespace quillori::services
