#pragma once

#include "match/Mode.hpp"
#include "online/NextMatchButton.hpp"
#include "online/RelayRoom.hpp"
#include "online/RoomReload.hpp"
#include "online/TurnRequests.hpp"

namespace quillori::match {

/// A match against another person. The back-end keeps its room and referees its turns, and the two tables
/// nudge each other through the relay; see README.md.
class OnlineMode : public Mode {
 public:
  explicit OnlineMode(Table& table);

  void start() override;
  void send(Turn turn) override { turns_.send(turn); }
  void resign() override;
  void onOpponentsTurn() override { nextMatch_.offer(); }
  void onBack() override;
  void rematch() override;
  void onChat() override;
  bool onPullDown() override;
  void onLaidOut() override;
  void onClose() override;
  void onOutOfStep() override { reload_.bringRoom(); }
  void onPossiblyOutOfStep() override { reload_.catchUp(); }

  /// Asks whether the room has changed and for unread messages, and then takes the loading overlay down.
  void manualRefresh();
  void hideAnnouncements();

  RelayRoom& relay() { return relay_; }
  RoomReload& reload() { return reload_; }
  TurnRequests& turns() { return turns_; }
  NextMatchButton& nextMatch() { return nextMatch_; }

 private:
  /// Something paid for in this turn is still to be used: a super charge, a super swap, or the Word of God's
  /// word on the board.
  bool isPurchasePending() const;
  void startRematch();

  RelayRoom relay_;
  RoomReload reload_;
  TurnRequests turns_;
  NextMatchButton nextMatch_;
};

}  // namespace quillori::match
