#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/Records.hpp"

namespace quillori::data {

/// An achievement's title and description are with the texts, under the same number.
struct Achievement {
  /// The back-end statistic that stands for it.
  std::string_view KEY;
  /// The mark that the player record and the statistic hold once it is unlocked.
  int UNIQUE_NUM;
  /// What its counter must reach; for achievements::kNarrowWin, the margin to stay below.
  int LIMIT;
  std::string_view IMG;
};

/// The achievements: their numbers, counted from 1, and their table.
namespace achievements {

// Tiers run from a Start to its End, easiest first.
inline constexpr int kFirstChallenge = 1;
/// A match started against an opponent that the random search found.
inline constexpr int kChallengeRandomOpponent = 2;
/// A score shared on the social network, once the back-end has credited it.
inline constexpr int kShareScore = 3;
inline constexpr int kInviteStart = 4;
inline constexpr int kInviteEnd = 6;
inline constexpr int kScoreStart = 7;
inline constexpr int kScoreEnd = 10;
inline constexpr int kWordPointStart = 11;
inline constexpr int kWordPointEnd = 14;
inline constexpr int kWordLetterStart = 15;
inline constexpr int kWordLetterEnd = 16;
inline constexpr int kStealStart = 17;
inline constexpr int kStealEnd = 20;
inline constexpr int kWinInLanguages = 21;
inline constexpr int kPlayMatchStart = 22;
inline constexpr int kPlayMatchEnd = 24;
inline constexpr int kWinMatches = 25;
/// Nothing unlocks this one, and it is not shown.
inline constexpr int kReceiveCall = 26;
inline constexpr int kDrawMatch = 27;
/// An online win by fewer points than its `LIMIT`.
inline constexpr int kNarrowWin = 28;
/// Nothing unlocks this one, and it is not shown.
inline constexpr int kPlaySameOpponent = 29;
inline constexpr int kUseQuilCard = 30;
inline constexpr int kSpecialAction = 31;
inline constexpr int kViewTutorial = 32;

/// The size of an icon, and the width that a title or a description must fit.
inline constexpr Size kIcon{46, 46};
inline constexpr float kTextWidth = 206;

inline constexpr std::array<Achievement, 32> kList{{
    {"ACHV_FIRST_CHALLENGE", 101, 1, "images/16achievement/obj_achv_challenge.png"},
    {"ACHV_RANDOM_OPPONENT", 102, 1, "images/16achievement/obj_achv_random.png"},
    {"ACHV_SHARE_SCORE", 103, 1, "images/16achievement/obj_achv_share.png"},
    {"ACHV_INVITE_1", 104, 3, "images/16achievement/obj_achv_invite1.png"},
    {"ACHV_INVITE_2", 105, 10, "images/16achievement/obj_achv_invite2.png"},
    {"ACHV_INVITE_3", 106, 25, "images/16achievement/obj_achv_invite3.png"},
    {"ACHV_SCORE_1", 107, 200, "images/16achievement/obj_achv_score1.png"},
    {"ACHV_SCORE_2", 108, 400, "images/16achievement/obj_achv_score2.png"},
    {"ACHV_SCORE_3", 109, 700, "images/16achievement/obj_achv_score3.png"},
    {"ACHV_SCORE_4", 110, 1000, "images/16achievement/obj_achv_score4.png"},
    {"ACHV_WORD_POINT_1", 111, 25, "images/16achievement/obj_achv_word1.png"},
    {"ACHV_WORD_POINT_2", 112, 50, "images/16achievement/obj_achv_word2.png"},
    {"ACHV_WORD_POINT_3", 113, 100, "images/16achievement/obj_achv_word3.png"},
    {"ACHV_WORD_POINT_4", 114, 150, "images/16achievement/obj_achv_word4.png"},
    {"ACHV_WORD_LETTER_1", 115, 7, "images/16achievement/obj_achv_letters1.png"},
    {"ACHV_WORD_LETTER_2", 116, 10, "images/16achievement/obj_achv_letters2.png"},
    {"ACHV_STEAL_1", 117, 1, "images/16achievement/obj_achv_steal1.png"},
    {"ACHV_STEAL_2", 118, 10, "images/16achievement/obj_achv_steal2.png"},
    {"ACHV_STEAL_3", 119, 50, "images/16achievement/obj_achv_steal3.png"},
    {"ACHV_STEAL_4", 120, 100, "images/16achievement/obj_achv_steal4.png"},
    {"ACHV_WIN_LANGUAGES", 121, 2, "images/16achievement/obj_achv_languages.png"},
    {"ACHV_PLAY_1", 122, 10, "images/16achievement/obj_achv_play1.png"},
    {"ACHV_PLAY_2", 123, 50, "images/16achievement/obj_achv_play2.png"},
    {"ACHV_PLAY_3", 124, 250, "images/16achievement/obj_achv_play3.png"},
    {"ACHV_WIN_MATCHES", 125, 25, "images/16achievement/obj_achv_wins.png"},
    {"ACHV_RECEIVE_CALL", 126, 1, "images/16achievement/obj_achv_call.png"},
    {"ACHV_DRAW", 127, 1, "images/16achievement/obj_achv_draw.png"},
    {"ACHV_NARROW_WIN", 128, 10, "images/16achievement/obj_achv_margin.png"},
    {"ACHV_SAME_OPPONENT", 129, 5, "images/16achievement/obj_achv_rival.png"},
    {"ACHV_QUIL_CARDS", 130, 10, "images/16achievement/obj_achv_quil.png"},
    {"ACHV_ALL_POWERS", 131, 1, "images/16achievement/obj_achv_powers.png"},
    {"ACHV_TUTORIAL", 132, 1, "images/16achievement/obj_achv_tutorial.png"},
}};

}  // namespace achievements

/// The achievement of a number from `achievements`.
constexpr const Achievement& achievement(int number) {
  return achievements::kList.at(static_cast<std::size_t>(number - 1));
}

}  // namespace quillori::data
