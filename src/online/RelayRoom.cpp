#include "online/RelayRoom.hpp"

#include <algorithm>
#include <utility>

#include "app/App.hpp"
#include "app/Nudges.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/NewGame.hpp"
#include "match/Table.hpp"
#include "online/OnlineMode.hpp"

namespace quillori::match {

using services::RelayState;

namespace {

/// Once this long after getting into the room, the table asks for its place again if it has lost it.
constexpr auto kJoinPatience = 5s;

}  // namespace

void RelayRoom::onLaidOut() {
  if (!std::exchange(isFirstLayoutDone_, true)) join();
}

void RelayRoom::join() {
  if (isFirstLayoutDone_ && !isJoined()) client().joinRoom(table_.state().room().id);
}

void RelayRoom::leave() {
  payTurnNotice();
  client().leaveRoom();
}

void RelayRoom::onUncovered() {
  isJoined() ? onJoined() : join();
}

void RelayRoom::payTurnNotice() {
  if (noticePaid_ == noticeOwed_ || noticeSent_ == noticeOwed_ || !isJoined()) return;
  noticeSent_ = noticeOwed_;
  sendTurnNotice(
      table_.app, table_.state().opponent().playerId,
      table_.scope.guard([this, sent = noticeSent_] { noticePaid_ = std::max(noticePaid_, sent); }));
}

void RelayRoom::onRelayStateChange(RelayState state) {
  if (state == RelayState::Connected) {
    join();
  } else if (state == RelayState::InRoom) {
    rejoin_.cancel();
    rejoin_ = table_.scope.after(kJoinPatience, [this] { join(); });
    onJoined();
  }
}

/// Makes up for the nudges that were missed, in both directions, while the table was not listening.
void RelayRoom::onJoined() {
  // A notice still unanswered is sent again, since the relay may have lost it with the last membership.
  noticeSent_ = noticePaid_;
  payTurnNotice();
  mode_.reload().catchUp();
  if (std::exchange(isRoomJoinedOnce_, true)) {
    table_.app.matchChat->getChat();
    table_.app.matchChat->getOwnChat();
  }
}

void RelayRoom::onRelayPropertiesChange(const services::RelayProperties& changed) {
  const MatchState& state = table_.state();
  const Nudge nudge = readNudge(changed);
  if (const auto* turn = std::get_if<TurnNotice>(&nudge); turn && turn->recipient == state.playerId()) {
    // From a player who is not to move, it is an old notice played again, or else a resignation.
    turn->sender == state.room().playerToMove ? mode_.reload().reloadRoom() : mode_.reload().catchUp();
  } else if (turn && turn->sender == state.playerId()) {
    // The player has moved or resigned at this match on another device; this table's own notice comes back
    // too, and the look finds nothing new then.
    mode_.reload().catchUp();
  }
  if (const auto* chat = std::get_if<ChatNotice>(&nudge); chat && chat->sender == state.opponent().playerId) {
    table_.app.matchChat->getChat();
  } else if (chat && chat->sender == state.playerId()) {
    // The player has written on another device, or this table's own notice has come back.
    table_.app.matchChat->getOwnChat(chat->mark);
  }
}

services::Relay& RelayRoom::client() const {
  return table_.app.relayConnection->relayClient();
}

bool RelayRoom::isJoined() const {
  return isFirstLayoutDone_ && client().state() == RelayState::InRoom;
}

}  // namespace quillori::match
