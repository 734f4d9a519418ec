#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bot/BotMatch.hpp"
#include "match/Table.hpp"
#include "rules/Level.hpp"
#include "rules/WordUnit.hpp"
#include "support/Driver.hpp"
#include "support/Rooms.hpp"

namespace quillori::test {

constexpr match::Slot own(int column) {
  return {match::Side::Own, column};
}

constexpr match::Slot theirs(int column) {
  return {match::Side::Opponent, column};
}

/// The match against the computer, which a test can also start from a position of its own. Wire it in place
/// of the game's before the App starts.
class PositionedBotMatch : public match::BotMatch {
 public:
  using BotMatch::BotMatch;

  /// Plays on from the position, against the computer that sits in the room.
  void playOn(const rules::Room& room);
};

/// A player at the match table of a signed-in game, in any mode. Every move is made by touches.
class TablePlayer {
 public:
  TablePlayer(Driver& driver, App& app) : driver_(driver), app_(app) {}

  /// Leaves the screen on show for a freshly dealt match, and returns once the table is set up.
  void startComputerMatch(rules::Level level = rules::Level::Easy);
  /// As a player does it, from the lobby: an English match at this level on the first background. Returns
  /// once the table is set up.
  void chooseComputerMatch(rules::Level level);
  /// A sketch's room between the signed-in player and the computer, to be adjusted and then played.
  rules::Room computerRoom(const RoomSketch& sketch, rules::Level level = rules::Level::Easy) const;
  /// Opens the table on the room, and returns at once.
  void openComputerMatch(const rules::Room& room);
  /// These return once the player can move, if it is their turn, and otherwise at once.
  void startComputerMatch(const rules::Room& room);
  void startComputerMatch(const RoomSketch& sketch) { startComputerMatch(computerRoom(sketch)); }

  /// Whether a table of any mode is open and set up.
  bool isAtTable() const;
  /// Throws unless isAtTable().
  match::Table& table() const;
  match::MatchState& state() const { return table().state(); }
  const rules::Room& room() const { return state().room(); }
  /// The row as it lies now, in the notation of RoomSketch.
  std::string row(match::Side side) const;
  /// Where the finger finds the pile of a slot.
  engine::Point pointOf(match::Slot slot) const;

  /// The player is to move, and nothing covers or locks the table.
  bool canMove();
  /// Waits until canMove(), declining the super charge and closing steal banners on the way. False when the
  /// match has ended instead.
  bool waitForTurn(engine::Duration limit = 60s);

  // These return when the cards have landed.
  void drag(match::Slot from, int column);
  void dragCalledCard(int column);
  void tapColumn(int column);
  void chooseLetter(std::string_view letter);
  /// Stacks piles of both rows, and a lone wild card where a letter lacks, into this word. Answers its
  /// column.
  int spell(std::string_view word);

  // These return when the button has been pressed.
  void submit(int column);
  void save();
  void pass();
  void finish();
  /// Plays what a good player would: submits a word, finishes when the deck is empty, and without a new word
  /// submits a saved one or passes, which after two passes is to resign.
  void playLegalTurn(rules::Level level = rules::Level::Hard, bool savesWord = false);

 private:
  void enterComputerMatch(rules::Level level);
  void playWithoutWord();
  int lay(const std::vector<rules::WordUnit>& units);

  Driver& driver_;
  App& app_;
};

}  // namespace quillori::test
