/*
 * Builds the lobby's page as one column of boxes with a row for each game. The constructor works
 * from the top down: each step starts at top_ and moves it past what it has placed, and addRow()
 * does the same with rowTop_ inside the latest box. The rows of all boxes go into rows_ in that
 * order, which showChatCount() relies on. On the way the player's own games are also entered in
 * app_.turnQueue. Taps lead out to actions_ or to the upgrade offer.
 */
#include "lobby/GameBoxes.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/DictionaryFile.hpp"
#include "app/GameLimit.hpp"
#include "app/screens/Economy.hpp"
#include "data/Texts.hpp"
#include "lobby/Menu.hpp"
#include "lobby/RoomActions.hpp"
#include "services/Backend.hpp"

namespace quillori {
namespace {

using namespace data::LOBBY;
using engine::ScrollView;
using rules::Room;

// From a box's upper edge: the middle of the ribbon, between its gold bands.
constexpr float kTitleY = 18.5F;
constexpr float kListTop = 41;
constexpr float kBoxGap = 10;
// Of the box's height.
constexpr float kYourTurnList = 0.77F;
constexpr float kOpponentTurnList = 0.75F;
constexpr float kCompletedList = 0.71F;
// Of a row's height.
constexpr float kRowPitch = 1.01F;
constexpr float kCompletedRowPitch = 1.02F;

// From a row's centre.
constexpr engine::Point kResignAt{-129, -22};
constexpr engine::Point kPokeAt{108, 16};
constexpr engine::Point kAcceptAt{-9, 23};
constexpr engine::Point kDeclineAt{86, 23};
/// What the poke button takes from the row's last line.
constexpr float kPokeRoom = 52;

// Shared by the controls that lead to the upgrade offer in place of a game: a locked row and a
// locked invitation's accept button.
constexpr std::string_view kLockedId = "btnShowPremiumStore";

engine::Placement at(engine::Point point, std::string_view id = {}) {
  return {.x = point.x, .y = point.y, .id = id};
}

// If lastPoke holds no hours, the opponent can be poked at once; otherwise the hours must have
// reached kPokeAfterHours.
bool canBePoked(const rules::PlayerEntry& opponent) {
  const auto* const quiet = std::get_if<std::chrono::hours>(&opponent.lastPoke);
  return !quiet || quiet->count() >= data::kPokeAfterHours;
}

/// By the back-end's clock, and never 0, for which there are no words.
std::chrono::seconds ageOf(const App& app, const base::Date& date) {
  const std::chrono::sys_seconds now{std::chrono::seconds(app.engine.wallTime())};
  // The difference between the clocks is taken off this computer's time before the date is
  // compared. At 1000 s here, with a difference of 30 and a date of 975, the age is |1000 - 30 -
  // 975| = 5 s. The absolute value covers a date that seems to lie ahead, as here.
  return std::max(std::chrono::abs(now - app.backend->clockDifference() - date.readAsLocalTime()), 1s);
}

}  // namespace

GameBoxes::GameBoxes(engine::Scope& scope, App& app, const RoomLists& lists, const engine::Group& page,
                     Menu& menu, RoomActions& actions)
    : scope_(scope),
      app_(app),
      lists_(lists),
      menu_(menu),
      actions_(actions),
      column_(scope.group(page, {.x = app.metrics.W / 2})),
      top_(Menu::kTop) {
  // These calls have to stay in the page's order, since each begins at the top_ that the one
  // before left. The completed games must also come last in rows_.
  createYourTurnView();
  createOpponentTurnView();
  createCompleteGameView();
  menu.createBottomBarView(column_, top_, lists.statisticData);
}

void GameBoxes::showChatCount(std::string_view roomId, int count) {
  // The completed games' rows stand at the end of rows_, one for each room, so the search ends
  // before them: with 3 running and 2 completed games it looks at the first 3. This counts on
  // lists_ being the same as when the rows were made. A room that is not among them is ignored.
  const auto running = rows_.end() - std::ssize(lists_.completedGameData);
  const auto row =
      std::find_if(rows_.begin(), running, [&](const GameRow& row) { return row.room().id == roomId; });
  if (row == running) return;
  row->showChatCount(count);
  row->popChatBadge();
}

void GameBoxes::createYourTurnView() {
  const std::vector<Room>& rooms = lists_.playersTurn;
  // Assigning a whole new queue also drops the waiting games of the last drawing. They are entered
  // again in the loop below.
  app_.turnQueue = {.playersTurn = rooms, .opponentsTurn = lists_.opponentsTurn.size()};

  if (rooms.empty() && isNewcomer(app_.player)) top_ = menu_.addTutorialButton(column_, top_);
  top_ = menu_.addSinglePlayerButton(column_, top_);
  // Without a game to play, a button for a new one takes the place of the whole box.
  if (rooms.empty()) {
    top_ = menu_.addCreateGameButton(column_, top_);
    return;
  }

  const ScrollView list = addTurnBox(rooms.size(), app_.texts().TEXT.RBNYOURTURN, kYourTurnList);
  list.setId("yourTurn");
  // order holds indices into rooms: idx is a game's place in the list, position its place on the
  // page. locked, the queue and actions_.open() all go by idx, so the two must not be mixed up.
  const std::vector<int> order = sortingAllNewestRoomTurn(rooms);
  const std::vector<bool> locked = beyondGameLimit(app_, rooms, app_.turnQueue.opponentsTurn);
  for (std::size_t position = 0; position < order.size(); ++position) {
    const int idx = order[position];
    const Room& room = rooms[idx];
    if (room.player(app_.playerId()).isInvited) {
      addInvitation(list, idx, position, locked[idx]);
      // An invitation is not yet a game to move in, so it skips the queue.
      continue;
    }
    // Games are queued in the order in which the page shows them, and only if their language's
    // dictionary is there.
    if (hasDictionary(app_, room.language)) app_.turnQueue.waiting.push_back(idx);
    if (locked[idx]) {
      addRunningGame(list, room, Mover::Player, kLockedId, [this](GameRow&) { offerUpgrade(); });
    } else {
      addRunningGame(list, room, Mover::Player, "btnYourTurn",
                     [this, idx](GameRow& row) { actions_.open(row, idx); });
    }
  }
}

void GameBoxes::createOpponentTurnView() {
  const std::vector<Room>& rooms = lists_.opponentsTurn;
  if (rooms.empty()) return;

  const ScrollView list = addTurnBox(rooms.size(), app_.texts().TEXT.RIBBONOPPONENTTURN, kOpponentTurnList);
  list.setId("opponent");
  for (const int idx : sortingAllNewestRoomTurn(rooms)) {
    // No index is passed on, because the queue's indices refer to the player's own turns and this
    // game is not among them.
    addRunningGame(list, rooms[idx], Mover::Opponent, "btnOpponentTurn",
                   [this](GameRow& row) { actions_.open(row, std::nullopt); });
  }
}

void GameBoxes::createCompleteGameView() {
  const std::vector<Room>& rooms = lists_.completedGameData;
  // Has to be worked out before addBox() moves top_ on. The share buttons sit across the box's
  // lower edge, at 0.95 of its height.
  const float shareY = top_ + 0.95F * BOXCOMPLETEGAME.H;
  const ScrollView list =
      addBox(BOXCOMPLETEGAME, app_.texts().TEXT.RBNCOMPLETEDGAMES, kCompletedList, kCompletedRowPitch);
  list.setId("completeGame");
  for (const int idx : sortingAllNewestRoomTurn(rooms)) {
    // With an empty callback a tap on the row does nothing, and as a still row it gives any
    // movement to the list.
    addRow(list, rooms[idx], {.face = BTNGAMEROW_SMALL_COMPLETED, .id = "btnComplete", .isStill = true}, {})
        .write(completedGameLines(app_.texts(), rooms[idx], app_.playerId()));
  }
  menu_.addShareButtons(column_, shareY);
  // Replaces the top_ that addBox() left, since the share buttons reach below the box. Half their
  // height is added because shareY is their middle.
  top_ = shareY + BTNSOCIALLIKE.H / 2 + kBoxGap;
}

ScrollView GameBoxes::addBox(const data::Picture& picture, Label title, float listShare, float rowPitch) {
  const engine::Group box = column_.addGroup({.y = top_});
  widgets::createImage(box, picture, {.anchor = engine::kTop});
  widgets::createLines(box, title, {.y = kTitleY}, {}, 0.86F);
  top_ += picture.H + kBoxGap;
  // Starts the rows of the new box. addRow() works on the latest box only, so a box must get all
  // its rows before the next is added.
  rowTop_ = 1;
  rowPitch_ = rowPitch;

  const ScrollView list = ScrollView::create(
      box,
      {.size = {GameRow::kListWidth, listShare * picture.H}, .friction = kLobbyFriction, .bounce = false},
      {.x = -GameRow::kListWidth / 2, .y = kListTop});
  // Until it has more rows than it can show, a drag on it moves the page.
  list.setLocked(true);
  return list;
}

// A single game gets the small box, and addRunningGame() shifts its row to suit.
ScrollView GameBoxes::addTurnBox(std::size_t rows, Label title, float listShare) {
  return addBox(rows == 1 ? BOXTURNSMALL : BOXTURN, title, listShare, kRowPitch);
}

GameRow& GameBoxes::addRow(const ScrollView& list, const Room& room, GameRow::Look look,
                           std::function<void(GameRow&)> onTap) {
  look.top = rowTop_;
  // rows_ is a deque so that adding a row leaves the earlier ones where they are; their buttons'
  // callbacks hold pointers to them.
  GameRow& row = rows_.emplace_back(scope_, app_, list, room, look, std::move(onTap));
  // The length ends at this row's lower edge, so it has to be set before rowTop_ moves on, or the
  // list would scroll past its last row.
  list.setScrollLength(rowTop_ + look.face.H);
  // An end offset of 0 means that all rows fit, and the list stays locked.
  list.setLocked(list.endOffset() == 0);
  // With a face 100 high and a pitch of 1.01, the rows start at 1, 102 and 203.
  rowTop_ += rowPitch_ * look.face.H;
  return row;
}

void GameBoxes::addRunningGame(const ScrollView& list, const Room& room, Mover toMove, std::string_view id,
                               std::function<void(GameRow&)> onTap) {
  const bool waits = toMove == Mover::Opponent;
  // A lone row in the small box is moved down by a fifth of its height. This looks at the whole
  // list, so it agrees with the choice in addTurnBox().
  if ((waits ? lists_.opponentsTurn : lists_.playersTurn).size() == 1) rowTop_ += 0.2F * BTNGAMEROW_SMALL.H;

  GameRow& row = addRow(list, room, {.face = BTNGAMEROW_SMALL, .id = id}, std::move(onTap));
  // Only an opponent who is to move can be poked. The same flag narrows the last line and adds the
  // button, so the two cannot overlap.
  const bool pokes = waits && canBePoked(room.opponentOf(app_.playerId()));
  row.write(runningGameLines(app_.texts(), room, app_.playerId(), toMove, ageOf(app_, room.lastMove)),
            pokes ? kPokeRoom : 0);
  row.showChatCount(room.player(app_.playerId()).unreadChats);
  row.addButton(BTNRESIGN, at(kResignAt, waits ? "btnOppntResign" : "btnYouResign"), {},
                [this](GameRow& row) { actions_.resign(row.room()); });
  if (!pokes) return;

  // The callback needs the button that addButton() is only about to return. It therefore captures
  // a shared handle, which is filled by the assignment.
  const auto poke = std::make_shared<engine::Object>();
  *poke = row.addButton(BTNPOKE, at(kPokeAt), app_.texts().TEXT.BTNPOKE, [this, poke](GameRow& row) {
    actions_.poke(row.room());
    // Hidden at once, so that the same opponent cannot be poked again from this row.
    poke->setVisible(false);
  });
}

void GameBoxes::addInvitation(const ScrollView& list, int idx, std::size_t position, bool locked) {
  const data::Texts& texts = app_.texts();
  const Room& room = lists_.playersTurn[idx];
  GameRow& row = addRow(list, room, {.face = BTNGAMEROW_BIG}, {});
  row.writeInvitation(invitationLines(texts, room, app_.playerId()));
  row.showChatCount(room.player(app_.playerId()).unreadChats);

  // Both numbers are needed: idx finds the game in the list, position tells where it stands on the
  // page. They are captured by value, as the tap comes long after this method has returned.
  row.addButton(BTNACCEPT, at(kAcceptAt, locked ? kLockedId : ""), texts.TEXT.BTNACCEPT,
                [=, this](GameRow& row) { locked ? offerUpgrade() : actions_.accept(row, idx, position); });
  row.addButton(BTNREJECT, at(kDeclineAt), texts.TEXT.BTNDECLINE,
                [this](GameRow& row) { actions_.decline(row.room()); });
  // On a locked invitation the chat badge leads to the offer too; otherwise it gets no listener
  // here.
  if (locked) row.onBadgeTap([this] { offerUpgrade(); });
}

void GameBoxes::offerUpgrade() const {
  app_.offers->showUpgradeOffer();
}

}  // namespace quillori
