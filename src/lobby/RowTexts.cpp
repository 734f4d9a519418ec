/*
 * Builds the text lines of the lobby's rows for running games, invitations and completed games.
 * Each function joins pieces from the loaded texts with names and words cut to a length that suits
 * the line. Running games get their third line from lastActionText, which turns the room's last
 * action into words.
 */
#include "lobby/RowTexts.hpp"

#include <fmt/format.h>

#include "app/Formats.hpp"
#include "data/Texts.hpp"

namespace quillori {
namespace {

using formats::shortenName;
using formats::shortenPlayerName;

constexpr std::size_t kLongestWholeName = 12;

// Zero takes the singular, as one does. No space is put after the number, so it has to come with
// the words.
std::string cardCount(const data::LastActionPieces& words, int count) {
  return std::to_string(count) + (count > 1 ? words.cards : words.card);
}

// The size is counted in bytes, so letters outside ASCII use up the limit sooner. A plain name of
// 12 letters stays whole; one of 13 is shortened.
std::string finisher(std::string_view name) {
  return name.size() > kLongestWholeName ? shortenName(name, 10, formats::Ending::Initial)
                                         : std::string(name);
}

}  // namespace

std::string lastActionText(const data::Texts& texts, const rules::LastAction& action,
                           std::string_view opponentName, Mover toMove) {
  const data::TurnInfoPieces& words = texts.TEXT.INFOBARTURN;
  switch (action.kind) {
    case rules::Action::Pass: return words.passed;
    case rules::Action::Save: return words.saved + shortenName(action.word, 24);
    case rules::Action::Submit: return words.submitted + shortenName(action.word, 22);
    case rules::Action::Swap: return words.swapped + cardCount(texts.TEXT.LASTACTION, action.amount);
    case rules::Action::SuperSwap:
      return words.superSwapped + cardCount(texts.TEXT.LASTACTION, action.amount);
    case rules::Action::Finish:
      // Whoever is not to move is the one who finished, so with the opponent to move it was the
      // player.
      return toMove == Mover::Opponent ? words.youFinished : finisher(opponentName) + words.opponentFinished;
    case rules::Action::None: break;
  }
  // Reached when there has been no action yet; this text is fixed and does not come from the
  // loaded texts.
  return "Word: -";
}

RowLines runningGameLines(const data::Texts& texts, const rules::Room& room, std::string_view playerId,
                          Mover toMove, std::chrono::seconds sinceLastMove) {
  const data::TurnInfoPieces& words = texts.TEXT.INFOBARTURN;
  // This name, already cut for the first line, also goes to lastActionText, where finisher may cut
  // it further.
  const std::string name = shortenPlayerName(room.opponentOf(playerId).displayName, 25);
  return {words.playingWith.text + name, words.lastMove + formats::turnAge(texts, sinceLastMove),
          lastActionText(texts, room.lastAction, name, toMove)};
}

RowLines invitationLines(const data::Texts& texts, const rules::Room& room, std::string_view playerId) {
  return {texts.TEXT.INFOBARTURN.invitedBy, shortenPlayerName(room.opponentOf(playerId).displayName, 24)};
}

RowLines completedGameLines(const data::Texts& texts, const rules::Room& room, std::string_view playerId) {
  const data::CompletedPieces& words = texts.TEXT.COMPLETED;
  const int own = room.player(playerId).score;
  const rules::PlayerEntry& opponent = room.opponentOf(playerId);
  const rules::Outcome outcome = rules::outcomeFor(room, playerId);
  // Any outcome but a win or a loss reads as a draw.
  const std::string& result = outcome == rules::Outcome::Won    ? words.won
                              : outcome == rules::Outcome::Lost ? words.lost
                                                                : words.drawn;
  const std::string& longest = room.longestWord.word;
  // The player's own score comes first, whoever won: 287 against 312 ends the last line with "287
  // - 312". A game without a longest word shows a dash.
  return {result + shortenPlayerName(opponent.displayName, 18),
          texts.TEXT.BARFAVFRIENDS.text + (longest.empty() ? "-" : shortenName(longest, 12)),
          fmt::format("{}{} - {}", words.score, own, opponent.score)};
}

}  // namespace quillori
