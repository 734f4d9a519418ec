#include "online/RoomReload.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Notices.hpp"
#include "app/screens/Progress.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/Announcements.hpp"
#include "match/powers/SwapView.hpp"
#include "online/MatchStart.hpp"
#include "online/OnlineMode.hpp"

namespace quillori::match {

using services::Action;
using services::Reply;

namespace {

constexpr auto kPause = 10ms;
constexpr auto kStealBannerExit = 800ms;
constexpr auto kRecheck = 500ms;
/// A nudge follows its turn by as long as a submitted word takes to burst.
constexpr auto kNudgePatience = 4s;

int turnsPlayed(const rules::Room& room) {
  return room.players[0].turnsTaken + room.players[1].turnsTaken;
}

}  // namespace

bool hasMovedOn(const rules::Room& fetched, const rules::Room& known) {
  return fetched.isOpen() != known.isOpen() || turnsPlayed(fetched) > turnsPlayed(known);
}

RoomReload::RoomReload(Table& table, OnlineMode& mode)
    : table_(table), mode_(mode), reload_(table.scope.child()), catchUp_(table.scope.child()) {}

void RoomReload::reloadRoom() {
  if (isOver()) return;
  reload_.close();
  // The reload is shown whatever it brings, so a look that is still on its way would only show it twice.
  catchUp_.close();
  isReloading_ = true;
  table_.app.engine.setActivityIndicator(true);
  const bool isStealShown = table_.announcements().isStealShown();
  if (isStealShown) table_.announcements().dismiss();
  reload_.after(isStealShown ? kStealBannerExit + kPause : kPause,
                [this] { getRoom(std::exchange(isRefusalPending_, false)); });
}

void RoomReload::bringRoom() {
  isRefusalPending_ = true;
  reloadRoom();
}

void RoomReload::getRoom(bool isRefusal) {
  request(table_.app, reload_,
          {.number = alertNumbers::kRoomReload,
           .accepts = anyReply,
           .onExhausted = [this](bool) { isReloading_ = false; }},
          Action::GetRoom, {{"roomid", table_.state().room().id}},
          [this, isRefusal, known = table_.state().room().lastMove](const Reply& reply) {
            isReloading_ = false;
            if (!reply.results().present()) {
              isAbandoned_ = true;
              return showRoomMissing(table_);
            }
            const rules::Room room = readOwnRoom(table_.app, reply.results());
            table_.app.engine.setActivityIndicator(false);
            offer({room, known, isRefusal});
          });
}

void RoomReload::catchUp() {
  if (isOver() || isReloading_) return;
  App& app = table_.app;
  // The table's own look, of which the player knows nothing: one that keeps failing is left to the next.
  request(app, catchUp_, {.endsSilently = true}, Action::GetRoom, {{"roomid", table_.state().room().id}},
          [this, &app, known = table_.state().room().lastMove](const Reply& reply) {
            const rules::Room room = readOwnRoom(app, reply.results());
            // A room older than the table's, or one whose last move is another with as many turns played,
            // is what the back-end holds after going back to an earlier copy of its data. While the player's
            // own turn is on its way the table is about to change to what its reply brings, and the turn's
            // end decides. A newer room with the same last move differs only by a power that the opponent
            // used, and laying it out would undo what the player is arranging.
            const rules::Room& shown = table_.state().room();
            if (table_.turns().isSending() || hasMovedOn(room, shown) ||
                room.lastAction != shown.lastAction || room.lastMove < shown.lastMove)
              offer({room, known});
          });
}

void RoomReload::expectChange() {
  table_.scope.after(kNudgePatience, [this, known = table_.state().room().lastMove] {
    if (table_.state().room().lastMove == known) catchUp();
  });
}

void RoomReload::offer(const Answer& answer) {
  take(answer, /*isAfterOwnTurn=*/false);
}

void RoomReload::take(const Answer& answer, bool isAfterOwnTurn) {
  if (isOver()) return;
  const rules::Room& room = answer.room;
  if (room.resigned || room.rejected) {
    isAbandoned_ = true;
    reload_.close();
    mode_.turns().callOff();
    return table_.showRoomStatus(room);
  }
  // A room as new as the table's is laid out afresh all the same, though a move told already is not told
  // again. One that is older was overtaken by what the table shows, if the table changed after the question
  // left; if not, the back-end holds that older room now. The turn being sent wins over whatever came before
  // its reply.
  const base::Date& known = table_.state().room().lastMove;
  const bool isOvertaken = room.lastMove < known && known != answer.knownWhenAsked;
  if (isOvertaken || (isAfterOwnTurn && room.lastMove == known)) return;
  if (table_.turns().isSending()) {
    mode_.nextMatch().withdraw();
    table_.scope.after(kRecheck, [this, answer] { take(answer, /*isAfterOwnTurn=*/true); });
    return;
  }
  if (table_.gates.fetchedRooms.isOpen()) return show(answer);
  // The word being laid out wins, whatever the room has come to meanwhile: its turn is sent, and its reply
  // or the next reload tells the table. The next-match button waits for what that offers.
  mode_.nextMatch().withdraw();
}

void RoomReload::show(const Answer& answer) {
  const rules::Room& room = answer.room;
  MatchState& state = table_.state();
  // A turn of the player's own, whose reply never came, still counts, and is news to the opponent too.
  if (state.isPlayersTurn() && hasMovedOn(room, state.room())) {
    countPlayedTurn(table_.app, room);
    mode_.relay().oweTurnNotice();
  }
  mode_.relay().payTurnNotice();
  mode_.nextMatch().withdraw();
  // A boost that the services do not hold is not offered to the next turn as if it were.
  if (answer.missingBoost == MissingBoost::Charge) state.giveUpCharge();
  if (answer.missingBoost == MissingBoost::SuperSwap) table_.swapView().giveUpSuperSwap();
  table_.rooms().showOpponentsTurn(room);
  table_.app.achievementChecks->countPowerUses(state.me().powerUses);
  // A match that has ended tells of itself.
  if (answer.isRefusal && room.isOpen()) {
    const data::AlertMessages& said = table_.app.texts().messages;
    const std::string& message = answer.missingBoost == MissingBoost::Charge      ? said.chargeGone
                                 : answer.missingBoost == MissingBoost::SuperSwap ? said.superSwapGone
                                                                                  : said.matchChanged;
    notices::show(table_.app, table_.scope, table_.app.texts().titles.gameName, message);
  }
}

bool RoomReload::isOver() const {
  return isAbandoned_ || table_.state().room().completed;
}

}  // namespace quillori::match
