#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"
#include "server/Routes.hpp"
#include "server/economy/Wallet.hpp"
#include "server/live/Notifications.hpp"
#include "server/matches/Moves.hpp"
#include "server/matches/Results.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

using rules::Room;

/// A turn that spends a boost which the player does not hold for the match, such as one that another phone
/// of the account has spent, or that was lost when the services came back on an earlier copy of their data.
struct MissingBoost : UnfairTurn {
  MissingBoost(Boost boost, const char* reason) : UnfairTurn(reason), boost(boost) {}
  Boost boost;
};

JsonText getRoom(Call& call) {
  return findRecord(call, call.params["roomid"].text()).value_or(JsonText());
}

JsonText getLastMove(Call& call) {
  const auto room = findRoom(call, call.params["roomid"].text());
  return room ? Json(room->lastMove.text()) : Json(0);
}

std::optional<int> readColumn(const base::Field& slot) {
  return slot.present() ? std::optional(slot["b"].integer({1, rules::kColumns}) - 1) : std::nullopt;
}

rules::TurnRequest readTurn(const Call& call, bool isSuperSwap) {
  const Json room = sentRoom(call);
  rules::TurnRequest turn{rules::readRoom(base::Field(room, "room")), call.player};
  if (isSuperSwap) return turn;
  turn.savedColumn = readColumn(call.params["arrangedIndex"]);
  turn.submittedColumn = readColumn(call.params["submitIndex"]);
  turn.finishes = call.params["finishGame"].flagOr();
  if (turn.savedColumn.has_value() + turn.submittedColumn.has_value() + turn.finishes > 1) {
    throw Failure(kInvalidParams, "a turn has at most one of arrangedIndex, submitIndex and finishGame");
  }
  return turn;
}

/// Everything that can make a turn unfair, before anything is written.
CheckedTurn admit(Call& call, const Room& stored, const rules::TurnRequest& sent, bool isSuperSwap) {
  if (!stored.isOpen()) throw UnfairTurn(std::string(describe(rules::Refusal::MatchClosed)));
  if (stored.playerToMove != call.player)
    throw UnfairTurn(std::string(describe(rules::Refusal::NotYourTurn)));
  CheckedTurn turn = checkTurn(stored, sent, isSuperSwap, call.state.dictionary(stored.language));
  if (isSuperSwap && !holdsBoost(call, kSwapBoost, stored.id))
    throw MissingBoost(kSwapBoost, "no super swap was bought in this match");
  if (turn.chargesCard && !holdsBoost(call, kChargeBoost, stored.id))
    throw MissingBoost(kChargeBoost, "no super charge was bought in this match");
  return turn;
}

void recordScoredWords(Call& call, const rules::TurnRequest& turn) {
  const rules::Row& row = turn.room.player(call.player).row;
  for (int column = 0; column < rules::kColumns; ++column) {
    if (rules::isWord(row[column]) && (turn.finishes || column == turn.submittedColumn))
      recordWord(call, row[column]);
  }
}

JsonText play(Call& call, const Room& stored, CheckedTurn turn, bool isSuperSwap) {
  if (isSuperSwap) spendBoost(call, kSwapBoost, stored.id);
  if (turn.chargesCard) spendBoost(call, kChargeBoost, stored.id);
  recordScoredWords(call, turn.request);

  // The order that the mover read when the room was last stored must not be the order in which it deals.
  dealClosedCardsAfresh(call.state.chance.fresh(), turn.request.room);
  const auto referee = isSuperSwap ? rules::endTurnSuperSwap : rules::endTurn;
  Room room = referee(stored, std::move(turn.request), nextMoveDate(call, stored)).room;
  room.player(call.player).isInvited = false;
  if (room.completed) rewardBothPlayers(call.db, room);
  JsonText record = saveRoom(call, room);
  notifyOfTurn(call, room);
  return record;
}

JsonText endTurn(bool isSuperSwap, Call& call) {
  const rules::TurnRequest sent = readTurn(call, isSuperSwap);
  const auto stored = findRoom(call, sent.room.id);
  try {
    if (!stored) throw UnfairTurn(std::string(describe(rules::Refusal::NotAPlayer)));
    const JsonText room = play(call, *stored, admit(call, *stored, sent, isSuperSwap), isSuperSwap);
    return JsonText::object({{"isSucces", Json(true)}, {"result", room}});
  } catch (const UnfairTurn& unfair) {
    // A stranger gets back what they sent, and so learns nothing of the room.
    Json refusal{
        {"isSucces", false}, {"result", toJson(stored.value_or(sent.room))}, {"reason", unfair.what()}};
    if (const auto* missing = dynamic_cast<const MissingBoost*>(&unfair))
      refusal["missingBoost"] = missing->boost.name;
    return refusal;
  }
}

}  // namespace

void addTurns(Routes& routes) {
  routes.actions["getRoom"] = getRoom;
  routes.actions["getRoomLastmove"] = getLastMove;
  routes.actions["endTurn"] = std::bind_front(endTurn, false);
  routes.actions["endTurnSuperSwap"] = std::bind_front(endTurn, true);
}

}  // namespace quillori::server
