#pragma once

#include "engine/Task.hpp"
#include "services/Relay.hpp"

namespace quillori::match {

class OnlineMode;
class Table;

/// The table's place in the relay room of its match, from the first lay-out to the teardown. It gets back in
/// after a broken connection, passes the opponent's nudges on, and sends the player's.
class RelayRoom {
 public:
  RelayRoom(Table& table, OnlineMode& mode) : table_(table), mode_(mode) {}

  void onLaidOut();
  /// Does nothing before the first lay-out, or while in the room.
  void join();
  /// A notice that is still owed goes out first.
  void leave();
  /// The chat or the store has closed. Under them the table does not hear all that the relay says.
  void onUncovered();

  /// The player has changed the room, and the opponent has to be told.
  void oweTurnNotice() { ++noticeOwed_; }
  /// Sends the notice that is owed, now or on getting back into the room. It is paid once the relay has
  /// answered it.
  void payTurnNotice();

  void onRelayStateChange(services::RelayState state);
  void onRelayPropertiesChange(const services::RelayProperties& changed);

 private:
  services::Relay& client() const;
  bool isJoined() const;
  void onJoined();

  Table& table_;
  OnlineMode& mode_;
  bool isFirstLayoutDone_ = false;
  bool isRoomJoinedOnce_ = false;
  /// The notices owed are counted, so that the answer to an older one does not pay a newer: the last owed,
  /// the last sent and the last answered.
  int noticeOwed_ = 0;
  int noticeSent_ = 0;
  int noticePaid_ = 0;
  engine::Task rejoin_;
};

}  // namespace quillori::match
