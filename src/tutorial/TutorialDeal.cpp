#include "tutorial/TutorialDeal.hpp"

#include <array>
#include <string>
#include <vector>

#include "rules/NewRoom.hpp"

namespace quillori::match::tutorialDeal {

using rules::Action;

namespace {

// The cards by index:                          0         10        20        30
constexpr std::string_view kDeck = "PEAHREAFDTIASTTPERFECGRTEIONLASTU";
/// The Call of God's wild card follows the deck.
constexpr int kQuil = kDeck.size();

/// Card indexes, each pile from its first letter on.
using Piles = std::array<std::vector<int>, rules::kColumns>;

struct Position {
  std::string_view playedBy;
  rules::LastAction action;
  /// The scores that the plates show once the turn has been told, the player's then Vaku's. The room's own
  /// stay 0.
  std::array<int, 2> scores;
  std::array<Piles, 2> rows;
};

/// Each of the lesson's turns: who plays it, what it does and the board that it leaves.
std::vector<Position> positions() {
  const std::vector heft{3, 5, 7, 9};
  const std::vector theft{14, 3, 5, 7, 9};
  const std::vector perfections{15, 16, 17, 18, 19, 20, 23, 25, 26, 27, kQuil};
  const Piles loose{{{14}, {15}, {16}, {17}, {18}, {19}, {20}}};
  const Piles oneWord{{theft, {15}, {16}, {17}, {18}, {19}, {20}}};
  const Piles twoWords{theft, perfections};
  // clang-format off
  return {
      {kPlayerId, {Action::Submit, "PARADISE", 32},   {32, 0},   {loose,    {{{21}, {3},  {5},  {7},  {9},  {11}, {13}}}}},
      {kHostId,   {Action::Save, "HEFT", 16},         {32, 0},   {loose,    {{{21}, heft, {22}, {23}, {24}, {11}, {13}}}}},
      {kPlayerId, {Action::Save, "THEFT", 25},        {32, 0},   {oneWord,  {{{21}, {25}, {22}, {23}, {24}, {11}, {13}}}}},
      {kHostId,   {Action::Submit, "GREAT", 15},      {32, 15},  {oneWord,  {{{26}, {25}, {27}, {23}, {28}, {29}, {30}}}}},
      {kPlayerId, {Action::Save, "PERFECTIONS", 132}, {32, 15},  {twoWords, {{{31}, {},   {},   {},   {28}, {29}, {30}}}}},
      {kHostId,   {Action::Submit, "LAST", 12},       {32, 27},  {twoWords, {{{32}}}}},
      {kPlayerId, {Action::Finish},                   {378, 27}, {twoWords, {{{32}}}}}};
  // clang-format on
}

rules::Pile deal(const std::vector<int>& indexes, std::vector<rules::Card>& deck) {
  rules::Pile pile;
  for (const int index : indexes) {
    rules::Card& card = deck.at(index);
    card.isNew = !card.isOpen;
    card.isOpen = true;
    pile.push_back(card);
  }
  return pile;
}

}  // namespace

rules::Room firstRoom() {
  rules::Room room{.id = "KPW-VX-7A0B1E5C4D2F9038-2015110444133-017-479",
                   .playerToMove = std::string(kPlayerId),
                   .creatorId = std::string(kPlayerId)};
  for (int index = 0; const char sign : kDeck) {
    const std::string letter(1, sign);
    room.cards.push_back({.index = index++,
                          .letter = letter,
                          .value = rules::pointsOf(room.language, letter).value(),
                          .isNew = true});
  }
  // The shield and the eye are the lesson's own gifts, so only the Word and the Call of God have a use left.
  constexpr rules::PowerUses kUses = [] {
    rules::PowerUses uses;
    uses[rules::Power::Shield] = 0;
    uses[rules::Power::Eye] = 0;
    uses[rules::Power::Word] = 1;
    uses[rules::Power::Call] = 1;
    return uses;
  }();
  room.players = {{{.playerId = std::string(kPlayerId),
                    .displayName = "PLAYER 1",
                    .powerUses = kUses,
                    .row = rules::dealRow(0, room.cards)},
                   {.playerId = std::string(kHostId),
                    .displayName = "VAKU",
                    .isInvited = true,
                    .powerUses = kUses,
                    .row = rules::dealRow(1, room.cards)}}};
  return room;
}

rules::Room roomAfter(Snapshot turn, rules::Room room) {
  const Position position = positions().at(static_cast<std::size_t>(turn));
  for (int seat = 0; rules::PlayerEntry & player : room.players) {
    for (int column = 0; column < rules::kColumns; ++column) {
      player.row[column] = deal(position.rows[seat][column], room.cards);
    }
    ++seat;
  }
  room.lastAction = position.action;
  // The lesson ends on the player's turn: nothing is left for Vaku to do.
  room.playerToMove = position.action.kind == Action::Finish ? std::string(position.playedBy)
                                                             : room.opponentOf(position.playedBy).playerId;
  if (position.action.kind == Action::Finish) {
    room.player(kPlayerId).hasFinished = true;
    room.player(kPlayerId).announcements.quillori = 1;
  }
  return room;
}

std::array<int, 2> toldScores(Snapshot turn) {
  return positions().at(static_cast<std::size_t>(turn)).scores;
}

rules::WordUnits wordOfGodAfterGreat() {
  using rules::kOtherRow;
  using rules::kOwnRow;
  return {{1, kOwnRow, "P"},   {2, kOwnRow, "E"},  {3, kOwnRow, "R"},   {4, kOwnRow, "F"},
          {5, kOwnRow, "E"},   {6, kOwnRow, "C"},  {3, kOtherRow, "T"}, {1, kOtherRow, "I"},
          {0, kOtherRow, "O"}, {2, kOtherRow, "N"}};
}

}  // namespace quillori::match::tutorialDeal
