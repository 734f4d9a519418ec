/*
 * Plays a match as a user would: it reads the position from the open table's state and acts on it
 * through the driver's touches. The table is looked up in the app on each call, so nothing here
 * goes stale when a match opens or closes. Matches start by the menus, by showing the match screen
 * directly, or from a prepared room. Within a turn, piles are first stacked into a word and then a
 * button is pressed, and waitForTurn() brings the player to the next move.
 */
#include "support/TablePlayer.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "app/MenuFrame.hpp"
#include "bot/BotMode.hpp"
#include "data/layout/BackgroundSelect.hpp"
#include "data/layout/Language.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Hand.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"
#include "rules/ComputerMove.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::test {

using match::Side;
using match::Slot;

namespace {

// Waited after each drag, column tap and letter choice, so that the next step finds the cards
// lying still.
constexpr auto kLanding = 150ms;

template <class Interface>
match::Table* tableOf(const quillori::Slot<Interface>& slot) {
  // Null both for an empty slot and for a screen that has no match table.
  const auto* screen = dynamic_cast<const match::TableScreen<Interface>*>(slot.get());
  return screen ? screen->table() : nullptr;
}

match::Table* openTable(const App& app) {
  for (match::Table* table : {tableOf(app.onlineMatch), tableOf(app.botMatch), tableOf(app.tutorial)}) {
    if (table && table->isSetUp()) return table;
  }
  return nullptr;
}

/// A match against the computer that is under way: it opens on the room, which the computer's referee takes
/// as its own.
class PositionedBotMode : public match::BotMode {
 public:
  // The base class takes the opponent and the language from the room; its referee is then replaced
  // by one that starts from this position.
  PositionedBotMode(match::Table& table, const rules::Room& position)
      : BotMode(table, position.opponentOf(table.app.playerId()).playerId, position.language) {
    referee_ = rules::DeviceReferee(position);
  }

  void start() override { table_.afterPrepare(*referee_.acceptedRoom(), {}); }
};

}  // namespace

void PositionedBotMatch::playOn(const rules::Room& room) {
  open<PositionedBotMode>(room);
}

// The choices that the menus would have left behind. They have to be in place before the match is
// shown or played on.
void TablePlayer::enterComputerMatch(rules::Level level) {
  if (Screen* screen = app_.currentScreen()) screen->hide();
  app_.player.selection.matchEntry = MatchEntry::New;
  app_.player.selection.opponentFrom = OpponentFrom::Bot;
  app_.opponent = {.playerId = std::string(rules::botIdOf(level)), .name = "Vaku"};
}

void TablePlayer::startComputerMatch(rules::Level level) {
  enterComputerMatch(level);
  app_.botMatch->show(0);
  driver_.waitFor([this] { return isAtTable(); });
}

void TablePlayer::chooseComputerMatch(rules::Level level) {
  const auto arrive = [this](GameState state) {
    driver_.waitFor([this, state] { return app_.navigator().state() == state; });
    driver_.wait(MenuFrame::kEntryDelay);
  };
  // Indexed by the level's numeric value, so the order matters: 0 taps btnEasy and 2 taps btnHard.
  // A value beyond the array throws in at().
  constexpr std::array kLevelButtons{"btnEasy", "btnMedium", "btnHard"};
  arrive(GameState::Lobby);
  driver_.tap("btnSinglePlayer");
  arrive(GameState::MatchLanguage);
  driver_.tap(data::LANGUAGE::FLAG[static_cast<std::size_t>(rules::Language::English)].DEFAULTFILE);
  arrive(GameState::SinglePlayer);
  driver_.tap(kLevelButtons.at(static_cast<std::size_t>(level)));
  driver_.tap(data::BACKGROUNDSELECT::BG[0].button.DEFAULTFILE);
  driver_.waitFor([this] { return isAtTable(); });
}

rules::Room TablePlayer::computerRoom(const RoomSketch& sketch, rules::Level level) const {
  rules::Room room = roomOf(sketch, app_.playerId(), std::string(rules::botIdOf(level)));
  // Named as the game names its matches against the computer, by the player's id.
  room.id = fmt::format("KPW-VX-{}-sketch-BOT", app_.playerId());
  return room;
}

void TablePlayer::openComputerMatch(const rules::Room& room) {
  // The level comes from the id of the player's opponent, the one computerRoom() put there. A room
  // against anybody but the computer throws here, and a botMatch that is not a PositionedBotMatch
  // throws in the cast below.
  enterComputerMatch(rules::levelOf(room.opponentOf(app_.playerId()).playerId).value());
  dynamic_cast<PositionedBotMatch&>(*app_.botMatch).playOn(room);
}

void TablePlayer::startComputerMatch(const rules::Room& room) {
  openComputerMatch(room);
  // isAtTable() goes first because state() throws without a table.
  if (isAtTable() && state().isPlayersTurn()) waitForTurn();
}

bool TablePlayer::isAtTable() const {
  return openTable(app_) != nullptr;
}

match::Table& TablePlayer::table() const {
  if (!isAtTable()) throw std::runtime_error("No match table is open.");
  return *openTable(app_);
}

std::string TablePlayer::row(Side side) const {
  rules::Row piles;
  for (int column = 0; column < rules::kColumns; ++column) {
    piles[column] = state().board().pile({side, column});
  }
  return sketchOf(piles);
}

engine::Point TablePlayer::pointOf(Slot slot) const {
  const match::BoardView& view = table().boardView();
  // The slots lie in a layer that is placed as the cards' own.
  return view.slotLayer().toContent(view.geometry().cardDeckPos(slot));
}

bool TablePlayer::canMove() {
  if (!isAtTable() || !state().isPlayersTurn() || !room().isOpen()) return false;
  const match::Gates& gates = table().gates;
  // Open gates do not show whether something lies over the board, so the first slot of the
  // player's row serves as a probe for the finger.
  return gates.tableButtons.isOpen() && gates.headerButtons.isOpen() && gates.boardTouches.isOpen() &&
         driver_.canReach(match::Hand::slotId(own(0)));
}

// Looks at the table, taps away at most one obstacle, and waits before looking again. The limit
// counts on the app's own clock; when it runs out, the exception describes what was on the screen.
// A limit of zero throws without looking once.
bool TablePlayer::waitForTurn(engine::Duration limit) {
  // A match that is resigned or declined ends in an alert.
  const auto isOver = [this] { return isAtTable() && (!room().isOpen() || driver_.alert()); };
  const auto inTheWay = [this]() -> std::string_view {
    if (!isAtTable() || !table().gates.tableButtons.isOpen()) return {};
    for (const std::string_view id : {"btnNOCharge", "barInfoWordPointOppnt"}) {
      if (driver_.canReach(id)) return id;
    }
    return {};
  };
  for (const engine::Duration deadline = app_.engine.now() + limit; app_.engine.now() < deadline;) {
    // The end of the match outranks a possible move: with an alert up the answer is false.
    if (isOver() || canMove()) return !isOver();
    if (const std::string_view id = inTheWay(); !id.empty()) driver_.tap(id);
    // The pace at which the table is looked at again, until the turn comes.
    driver_.wait(100ms);
  }
  throw std::runtime_error("The player's turn never came.\n" + driver_.sight().describe());
}

void TablePlayer::drag(Slot from, int column) {
  driver_.locate(match::Hand::slotId(from));
  driver_.drag(pointOf(from), pointOf(own(column)));
  driver_.wait(kLanding);
}

void TablePlayer::dragCalledCard(int column) {
  driver_.drag("quilCallerListener", pointOf(own(column)));
  driver_.wait(kLanding);
}

void TablePlayer::tapColumn(int column) {
  driver_.tap(match::Hand::slotId(own(column)));
  driver_.wait(kLanding);
}

void TablePlayer::chooseLetter(std::string_view letter) {
  driver_.tap(match::LetterGrid::cellId(letter));
  driver_.wait(kLanding);
}

// Piles "A", a wild card and "QU" are offered as "QU", "A", wild; the stable sort keeps equals in
// their order, own and opponent's alike. Throws before any card is moved when the word cannot be
// laid.
int TablePlayer::spell(std::string_view word) {
  rules::WordUnits piles = rules::wordUnits(state().opponent(), state().me());
  // Long piles are tried first and wild cards last.
  std::ranges::stable_sort(piles, std::greater{},
                           [](const rules::WordUnit& pile) { return pile.isWild ? 0 : pile.letter.size(); });
  const rules::WordUnits units = rules::layOut(piles, word);
  if (units.empty()) throw std::runtime_error("The piles do not spell " + std::string(word));
  return lay(units);
}

// The first unit stays where it is and the others are dragged onto it in word order: units from
// columns 2, 0 and 3 end up in column 2, which is returned. The units must not be empty. A single
// unit needs no drag.
int TablePlayer::lay(const rules::WordUnits& units) {
  const int column = units.front().column;
  for (std::size_t i = 1; i < units.size(); ++i) {
    drag({units[i].canBegin() ? Side::Own : Side::Opponent, units[i].column}, column);
    // A wild card at the start is never dragged itself, so its letter is chosen once the second
    // pile has landed on it, and before that pile's own letter.
    if (i == 1 && units[0].isWild) chooseLetter(units[0].letter);
    if (units[i].isWild) chooseLetter(units[i].letter);
  }
  return column;
}

void TablePlayer::submit(int column) {
  driver_.tap(match::WordCheck::submitId(column));
}

void TablePlayer::save() {
  driver_.tap("butt_saveword1.png");
}

void TablePlayer::pass() {
  driver_.tap("btnEndTurn");
  driver_.answerAlert(0);
}

void TablePlayer::finish() {
  driver_.tap("btnFinishGame");
}

void TablePlayer::playLegalTurn(rules::Level level, bool savesWord) {
  const engine::Areas& areas = app_.engine.areas();
  rules::Knowledge knowledge(areas.documents, areas.resources);
  knowledge.prepare();
  const rules::WordUnits word = rules::computerMove::findWord(
      rules::wordUnits(state().opponent(), state().me()), knowledge.words(room().language), level);
  // The word is laid before the deck is checked, so it already lies in the row if the turn ends in
  // finish(). Without a word there is no column, and savesWord has no effect.
  const std::optional<int> column = word.empty() ? std::nullopt : std::optional(lay(word));
  if (state().closedCards() == 0) return finish();
  if (column) return savesWord ? save() : submit(*column);
  playWithoutWord();
}

void TablePlayer::playWithoutWord() {
  // The leftmost pile that already forms a word is submitted; passing is left for a row that has
  // none.
  for (int column = 0; column < rules::kColumns; ++column) {
    if (rules::isWord(state().me().row[column])) return submit(column);
  }
  pass();
}

}  // namespace quillori::test
