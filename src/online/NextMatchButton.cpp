/*
 * Chooses the next match in which the player is to move and runs the button that leads to it. The
 * App's turn queue is the shared state: `waiting` and `playing` hold positions in `playersTurn`.
 * An offer puts the button up, or looks again later while the table is busy. A press advances the
 * queue, copies the next match into the selection and the App's opponent, fetches a picture if
 * there is one to fetch, and then swaps the tables. Holds on the table's buttons cover the
 * animations and that fetch.
 */
#include "online/NextMatchButton.hpp"

#include <algorithm>
#include <cassert>

#include "app/App.hpp"
#include "app/GameLimit.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Portrait.hpp"
#include "app/screens/NewGame.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Table.hpp"
#include "match/Table.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace {

constexpr float kPeak = 1.3F;
constexpr auto kStep = 100ms;
/// While something else holds the table, the button looks again after a pause and one idle move.
constexpr auto kRecheckPause = 50ms;
constexpr auto kRecheckIdle = 500ms;

bool isWithinLimit(const std::vector<bool>& locked, int idx) {
  // A position beyond the end of `locked` counts as open, so an empty list locks nothing.
  return static_cast<std::size_t>(idx) >= locked.size() || !locked[idx];
}

const rules::Room& roomBeingPlayed(const TurnQueue& queue) {
  return queue.playersTurn.at(queue.playing.value());
}

}  // namespace

bool anotherMatchAwaits(const TurnQueue& queue, const std::vector<bool>& locked) {
  const auto open = std::ranges::count_if(queue.waiting, [&](int idx) { return isWithinLimit(locked, idx); });
  // While a match is being played, one open entry is put down to that match. With waiting {0, 2},
  // match 0 being played and 2 locked, the count is 1 and the answer is no; with nothing being
  // played, the same count means yes.
  return open > (queue.playing ? 1 : 0);
}

void advance(TurnQueue& queue, const std::vector<bool>& locked) {
  assert(anotherMatchAwaits(queue, locked));
  std::vector<int>& waiting = queue.waiting;
  // -1 is no position in the queue, so nothing is erased when no match is being played.
  auto found = std::ranges::find(waiting, queue.playing.value_or(-1));
  if (found != waiting.end()) found = waiting.erase(found);
  // erase() returns the entry after the one removed, which is where the search starts. From {1, 4,
  // 6} with 4 being played, {1, 6} is left and 6 comes next; with 6 being played, the end is
  // reached and the search wraps to 1. The match chosen stays in `waiting` until the next advance.
  const std::size_t start = found != waiting.end() ? static_cast<std::size_t>(found - waiting.begin()) : 0;
  // The first from there on that the game limit leaves open, wrapping round; a locked one keeps its place.
  for (std::size_t step = 0; step < waiting.size(); ++step) {
    const int idx = waiting[(start + step) % waiting.size()];
    if (isWithinLimit(locked, idx)) {
      queue.playing = idx;
      return;
    }
  }
  assert(!"another open match was promised");
}

// The button has a child scope, so it can be taken down without closing the table's.
NextMatchButton::NextMatchButton(Table& table) : table_(table), scope_(table.scope.child()) {}

std::vector<bool> NextMatchButton::locked() const {
  const TurnQueue& queue = table_.app.turnQueue;
  return beyondGameLimit(table_.app, queue.playersTurn, queue.opponentsTurn);
}

void NextMatchButton::offer() {
  // An earlier recheck is dropped first, so repeated offers never leave more than one pending.
  wait_.cancel();
  const MatchState& state = table_.state();
  if (state.isPlayersTurn() || !state.room().isOpen() || !anotherMatchAwaits(table_.app.turnQueue, locked()))
    return;
  if (button_) return;
  if (table_.gates.opponentsTurn.isOpen()) return popUp();
  wait_ = table_.scope.after(kRecheckPause + kRecheckIdle, [this] { offer(); });
}

void NextMatchButton::popUp() {
  // In the gap between the rows.
  const engine::Point middle{table_.app.metrics.HW,
                             table_.app.metrics.HH - table_.app.headerBar->getHeight()};
  const auto onTouch = [this](const engine::Touch& touch) {
    if (touch.phase == engine::Phase::Began && table_.accepts(data::TABLE::BTNGOTONEXTGAME.ID))
      goToNextMatch();
  };
  scope_.close();
  button_ = scope_.own(table_.addButton(
      table_.layers.board, data::TABLE::BTNGOTONEXTGAME, {.x = middle.x, .y = middle.y, .scale = kTiny},
      {.caption = table_.texts().BTNNEXTMATCH, .onTouch = onTouch}, Guard::Press));
  // The button grows to 1.3 and settles at 1 in 200 ms. The last step's callback has no work to
  // do: it carries the hold on the table's buttons for as long as the animation keeps it.
  animate(scope_, button_,
          {{.scale = kPeak, .time = kStep},
           {.scale = 1, .time = kStep, .onComplete = [hold = table_.gates.tableButtons.hold()] {}}});
}

void NextMatchButton::withdraw() {
  if (!button_) return;
  // The button goes before the new offer, because offer() does nothing while there is one. The
  // hold lives in this callback, so it lasts through the 300 ms delay and both steps.
  const auto remove = [this, hold = table_.gates.tableButtons.hold()] {
    scope_.close();
    offer();
  };
  animate(scope_, button_,
          {{.scale = kPeak, .time = kStep, .delay = 300ms},
           {.scale = kTiny, .time = kStep, .onComplete = remove}});
}

void NextMatchButton::goToNextMatch() {
  App& app = table_.app;
  // The limits are read once, so that the check and advance(), which asserts the same condition,
  // agree.
  const std::vector<bool> beyondLimit = locked();
  if (!anotherMatchAwaits(app.turnQueue, beyondLimit)) return;
  advance(app.turnQueue, beyondLimit);
  const rules::Room& room = roomBeingPlayed(app.turnQueue);
  const rules::PlayerEntry& opponent = room.opponentOf(app.playerId());
  auto& selection = app.player.selection;
  selection.matchEntry = MatchEntry::Resume;
  selection.language = room.language;
  selection.gameMode = room.gameMode;
  app.opponent.name = opponent.displayName;
  app.unreadChats = room.player(app.playerId()).unreadChats;
  // The default stands in until a picture arrives, and stays if the download brings none.
  app.opponent.picture = std::string(kDefaultPicture);
  if (!opponent.social) return openNextMatch();
  // The table stays as it is, out of reach, until the picture has come or failed to.
  fetching_ = table_.gates.tableButtons.hold();
  downloadPortrait(app, table_.scope, portraitUrl(app, opponent.social->socialId), opponent.playerId,
                   [this](const std::optional<std::string>& picture) {
                     if (picture) table_.app.opponent.picture = *picture;
                     openNextMatch();
                   });
}

void NextMatchButton::openNextMatch() {
  App& app = table_.app;
  // The overlay goes up before the hold is released, so the old table is not reachable in between.
  // After hide() only the App is used.
  app.loadingOverlay->show();
  fetching_.reset();
  table_.hide();
  app.room = roomBeingPlayed(app.turnQueue);
  app.gameStart->resumeOnlineGame();
}

}  // namespace quillori::match
