/*
 * Turns the match state into the lines of a notice, each with its text, height and scale, and
 * draws nothing itself. The notice functions pick their words from the texts and mostly leave the
 * placing to twoLines() and threeLines(). Long words shrink in steps through scaleFor(), on which
 * both the notices and the word panel's scale rest.
 */
#include "match/panels/Notices.hpp"

#include <initializer_list>

#include "data/ScreenTexts.hpp"
#include "data/layout/TablePanels.hpp"
#include "match/controls/Plates.hpp"
#include "match/model/MatchState.hpp"

namespace quillori::match {

using rules::Action;

namespace {

struct Fitting {
  std::size_t longerThan;
  float scale;
};

// The first limit that the word exceeds decides, so the list must run from the longest down: with
// 24 in front, a word of 45 would stop there and get 0.8, not 0.5. A word that exceeds none keeps
// its full size.
float scaleFor(std::string_view word, std::initializer_list<Fitting> longestFirst) {
  for (const Fitting& fitting : longestFirst) {
    if (word.size() > fitting.longerThan) return fitting.scale;
  }
  return 1;
}

float setScaleText(std::string_view word) {
  // The limits themselves are not exceeded: 24 keeps full size, 25 gives 0.8 and 41 gives 0.5.
  return scaleFor(word, {{40, 0.5F}, {35, 0.6F}, {30, 0.7F}, {24, 0.8F}});
}

// Zero takes the text for one as well.
std::string counted(int count, const std::string& one, const std::string& several) {
  return std::to_string(count) + (count > 1 ? several : one);
}

/// Where the three lines stand, in bar heights from the middle of the bar.
struct Rows {
  // Negative is above the middle, as y grows downwards.
  float first;
  float second;
  float third;
};

constexpr Rows kFinishRows{-0.2F, 0.02F, 0.2F};
/// A submitted word stands in the middle, under a title as high as a finish's.
constexpr Rows kWordRows{kFinishRows.first, 0, 0.15F};
constexpr Rows kSuperSwapRows{-0.18F, -0.03F, 0.12F};
constexpr Rows kStealRows{-0.15F, 0, 0.15F};

Notice twoLines(std::string first, std::string second, float secondScale = 1) {
  return {{std::move(first), -0.08F}, {std::move(second), 0.1F, secondScale}};
}

Notice threeLines(const Rows& rows, std::string first, std::string second, std::string third,
                  float secondScale = 1) {
  return {{std::move(first), rows.first},
          {std::move(second), rows.second, secondScale},
          {std::move(third), rows.third}};
}

}  // namespace

// The result is empty for an action without a case below, so a caller must be ready for a notice
// with no lines.
Notice lastActionNotice(const MatchState& state, const data::ScreenTexts& texts) {
  const data::LastActionPieces& t = texts.LASTACTION;
  const rules::PlayerEntry& opponent = state.opponent();
  const std::string name = Plates::shortName(opponent);
  if (opponent.hasFinished)
    return threeLines(kFinishRows, name, t.finished,
                      t.finishedWith + counted(opponent.score, t.point, t.points));

  const rules::Room& room = state.room();
  const rules::LastAction& action = room.lastAction;
  // The swap mark is cleared once it has been announced, and the action then still knows the number.
  const std::string cards = counted(room.swapMark ? room.swapMark->amount : action.amount, t.card, t.cards);
  switch (action.kind) {
    case Action::Save: return twoLines(name + t.saved, action.word, setScaleText(action.word));
    case Action::Submit:
      return threeLines(kWordRows, name + t.submitted, action.word, std::to_string(action.amount) + t.points,
                        setScaleText(action.word));
    case Action::Swap: return twoLines(name, t.swapped + cards);
    case Action::SuperSwap: return threeLines(kSuperSwapRows, name, t.superSwapped, t.superSwappedOn + cards);
    case Action::Pass: return twoLines(name, t.passed);
    // Nothing that could be told of.
    default: return {};
  }
}

// The turn decides whose steal is told: on the player's turn the opponent is named and the word
// comes from the room, otherwise three fixed lines do.
Notice stealNotice(const MatchState& state, const data::ScreenTexts& texts) {
  const data::Lines<3>& thief = texts.STEALFORPLAYER;
  if (!state.isPlayersTurn()) return threeLines(kStealRows, thief[0].text, thief[1].text, thief[2].text);

  constexpr float kScale = 0.75F;
  const data::StolenPieces& t = texts.STEALFOROPPONENT;
  // The word sits a little below the middle.
  constexpr float kWordY = 2 / data::TABLE::BARANNOUNCEMENT.H;
  // Built by hand, because threeLines() scales the middle line alone and here all three are drawn
  // at 0.75.
  return {{t.beforeName + Plates::shortName(state.opponent()) + t.afterName, kStealRows.first, kScale},
          {state.room().stolenWord.word, kWordY, kScale},
          {t.afterWord, kStealRows.third, kScale}};
}

Notice waitingNotice(const MatchState& state, const data::ScreenTexts& texts) {
  return twoLines(texts.LASTACTION.waitingFor + Plates::shortName(state.opponent()),
                  texts.LASTACTION.toFinish);
}

float wordPanelScale(std::string_view word) {
  // Shrinks sooner than setScaleText(), as the panel's word starts from a larger type: 12 keeps
  // full size, 13 gives 0.8 and 41 gives 0.25.
  return scaleFor(word, {{40, 0.25F}, {35, 0.3F}, {28, 0.35F}, {22, 0.45F}, {16, 0.6F}, {12, 0.8F}});
}

}  // namespace quillori::match
