#pragma once

#include "app/Retry.hpp"
#include "match/model/MatchState.hpp"

namespace quillori::match {

class OnlineMode;
class Table;

/// Counts a finish or a steal towards the achievements. Call it once for a turn of the player's own, with the
/// room that followed it.
void countPlayedTurn(App& app, const rules::Room& room);

/// Takes the player's turns to the back-end's referee, and counts what they earn towards the achievements.
/// The re-sends of a turn carry one idempotency key, so it is played once however many replies are lost.
class TurnRequests {
 public:
  TurnRequests(Table& table, OnlineMode& mode);

  void send(const Turn& turn);
  /// Stops waiting for the turn that is on its way, if any, and gives the table back.
  void callOff();

 private:
  Site siteOf(rules::Action action);
  bool isAnswer(const services::Reply& reply) const;
  void onReply(const Turn& turn, const services::Reply& reply, const base::Date& knownWhenSent);
  void keepRoom(const Turn& turn);

  Table& table_;
  OnlineMode& mode_;
  engine::Scope request_;
};

}  // namespace quillori::match
