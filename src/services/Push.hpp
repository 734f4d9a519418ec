#pragma once

#include <functional>
#include <optional>
#include <string>

#include "rules/Room.hpp"

namespace quillori::services {

/// A notification's `ev`. Our server sends none of the last three.
enum class PushEvent {
  None = 0,
  Invitation = 1,
  YourTurn = 2,
  OpponentFinished = 3,
  Chat = 4,
  Poke = 6,
  Resigned = 7,
  OpenMatch = 5,
  RoomRefiled = 8,
  RoomReturned = 9,
};

/// A notification's `event`: whether a match that is open on resuming must be refreshed, and why.
enum class PushRefresh {
  None = 0,
  Turn = 1,
  OpponentFinished = 2,
};

/// What a notification carries beside its text: `ev`, `room`, `roomid`, `ur` and `event`.
struct PushData {
  PushEvent kind = PushEvent::None;
  std::optional<rules::Room> room;
  /// The room concerned, also when it comes as `room`.
  std::string roomId;
  /// The room's unread chat messages.
  int unreadChats = 0;
  PushRefresh refresh = PushRefresh::None;
};

/// What a push client asks of the application and tells it. All must be set.
struct PushHooks {
  /// Empty while nobody is logged in.
  std::function<std::string()> ticket;
  /// Asks for a new ticket when the server has refused the present one, and calls back once it is there.
  /// False when nobody can be signed in.
  std::function<bool(std::function<void()> onSignedIn)> signInAgain;
  /// The device's identity, for the action `registerPush`.
  std::function<void(const std::string& pushId, const std::string& token)> onIdsAvailable;
  /// `isActive` is false when the notification came while the application was suspended. An empty message
  /// is news to bring up to date what shows, never to be shown itself.
  std::function<void(const std::string& message, const PushData& data, bool isActive)> onNotification;
  /// The service may have lost news for this device, after a restart, a long silence or a burst: whatever
  /// shows a match must be fetched afresh.
  std::function<void()> onMissed;
};

/// The device's line to the push service. The back-end sends on it while the player's last `registerPush`
/// said `enabled`.
class Push {
 public:
  virtual ~Push() = default;

  /// Starts listening, or goes on doing so without losing anything. Each time, the identity is delivered as
  /// soon as the service has been reached, and never from inside this function.
  virtual void registerForNotifications() = 0;
  /// Stops listening, for a sign-out.
  virtual void unregister() = 0;
};

}  // namespace quillori::services
