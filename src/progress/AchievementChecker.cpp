/*
 * Turns the counters in the player's record into unlocked achievements and exchanges both with the
 * back-end. A check starts from an achievement's number, marks the tiers whose limits the matching
 * counter has reached, uploads the counters when that is worth telling, and saves the record. The
 * upload goes through the journal, and its answer sets off a second request that sends the
 * unlocked marks as statistics. In the other direction, what the back-end kept is merged into the
 * record without lowering a counter or locking anything again.
 */
#include "progress/AchievementChecker.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Journal.hpp"
#include "app/Retry.hpp"
#include "data/Achievements.hpp"

namespace quillori {
namespace {

using namespace data::achievements;

/// What a run of achievements measures, and the last number of the run.
struct Progress {
  int last;
  int counter;
};

int countOf(const std::vector<std::string>& list) {
  return static_cast<int>(list.size());
}

/// Nothing for an achievement that a single event earns.
std::optional<Progress> progressFrom(const PlayerRecord& player, int number) {
  // Of a run with several tiers, only the first number has a case. A later tier's number would
  // fall to the default and be unlocked as a single event, with no limit checked. An achievement
  // that stands alone gives its own number as the last, so the loop over tiers runs once.
  switch (number) {
    case kInviteStart: return Progress{kInviteEnd, countOf(player.invitedFriends)};
    case kScoreStart: return Progress{kScoreEnd, player.matchScore};
    case kWordPointStart: return Progress{kWordPointEnd, player.lastWordValue};
    case kWordLetterStart: return Progress{kWordLetterEnd, player.lastWordLength};
    case kStealStart: return Progress{kStealEnd, player.steals};
    case kPlayMatchStart: return Progress{kPlayMatchEnd, player.matchesPlayed};
    case kWinInLanguages: return Progress{number, countOf(player.winLanguages)};
    case kWinMatches: return Progress{number, player.matchesWon};
    case kUseQuilCard: return Progress{number, player.wildCardsUsed};
    case kViewTutorial: return Progress{number, player.tutorialsWatched};
    case kSpecialAction:
      return Progress{number, player.allPowersMark == data::achievement(number).UNIQUE_NUM ? 1 : 0};
    default: return std::nullopt;
  }
}

/// Answers whether it was locked before.
bool unlock(PlayerRecord& player, int number) {
  const int mark = data::achievement(number).UNIQUE_NUM;
  // Numbers begin at 1 and the marks at index 0, so number 1 writes the first mark; a number
  // outside the list makes `at` throw. The exchange writes the mark and hands back the old value,
  // so a second unlock changes nothing and answers false.
  return std::exchange(player.achievementMarks.at(static_cast<std::size_t>(number - 1)), mark) != mark;
}

/// Answers whether the back-end is to be told.
bool unlockWhatIsEarned(PlayerRecord& player, int number) {
  if (number == kReceiveCall) return false;
  const std::optional<Progress> progress = progressFrom(player, number);
  // The unlock stands first in the condition, so sharing a score is still marked in the record
  // although it is not uploaded.
  if (!progress) return unlock(player, number) && number != kShareScore;

  // These two are uploaded whenever their limit is met, even if they were unlocked before.
  const bool isAlwaysNews = number == kSpecialAction || number == kViewTutorial;
  bool isNews = false;
  for (int tier = number; tier <= progress->last; ++tier) {
    // One check can unlock several tiers: with limits of 10, 20 and 30, a counter of 20 unlocks
    // the first two, and it is news if either was still locked. The unlock must stay on the left
    // of the `||`, or an achievement that is always news would be reported without being marked.
    if (progress->counter >= data::achievement(tier).LIMIT) isNews |= unlock(player, tier) || isAlwaysNews;
  }
  return isNews;
}

}  // namespace

void AchievementChecker::checkAchievement(int number) {
  if (unlockWhatIsEarned(app_.player, number)) uploadCounters();
  // Saved even when nothing was unlocked, since callers change counters in the record just before
  // the check.
  app_.saveRecord();
}

void AchievementChecker::countPowerUses(const rules::PowerUses& powerUses) {
  // A single count other than zero ends it here; the mark is earned only once no power has any
  // left.
  if (std::ranges::any_of(powerUses.counts, [](int left) { return left != 0; })) return;
  app_.player.allPowersMark = data::achievement(kSpecialAction).UNIQUE_NUM;
  checkAchievement(kSpecialAction);
}

void AchievementChecker::countInvitedFriend(std::string_view friendId) {
  std::vector<std::string>& invited = app_.player.invitedFriends;
  // One invitee reaches no tier, so the first is only stored.
  if (invited.empty()) {
    invited.emplace_back(friendId);
    return app_.saveRecord();
  }
  // A friend invited twice counts once, but the check runs all the same.
  if (std::ranges::find(invited, friendId) == invited.end()) invited.emplace_back(friendId);
  checkAchievement(kInviteStart);
}

// The names under which the counters go are the ones that takeKeptCounters reads back, so a name
// must change in both places. The outer "achievement" is the request's parameter, and the inner
// one the list of marks.
services::Params AchievementChecker::counters() const {
  const PlayerRecord& player = app_.player;
  const base::Json counters{
      {"achievement", player.achievementMarks},
      {"Achv_score_point", player.matchScore},
      {"Achv_word_point", player.lastWordValue},
      {"Achv_word_consist_letter", player.lastWordLength},
      {"Achv_steal_word", player.steals},
      {"Achv_win_diff_language", player.winLanguages},
      {"Achv_play_match", player.matchesPlayed},
      {"Achv_win_match", player.matchesWon},
      {"Achv_use_quil_card", player.wildCardsUsed},
      {"Achv_special_action",
       player.allPowersMark != 0 ? base::Json(player.allPowersMark) : base::Json::array()},
      {"Achv_watch_tutorial", player.tutorialsWatched},
      {"RateUsShowLatest", player.matchesAtRatingAsk},
      {"isAlreadyRateUs", player.hasRated},
  };
  return {{"achievement", counters}};
}

void AchievementChecker::takeKeptCounters(const base::Field& kept) {
  if (!kept.present()) return;
  // Worked on a copy, so that a malformed record changes nothing.
  PlayerRecord player = app_.player;
  const auto atLeast = [&kept](int& counter, std::string_view name) {
    // The greater value wins: 9 here against 7 kept stays 9, and 12 kept makes it 12.
    counter = std::max(counter, kept[name].integerOr(0, {.min = 0}));
  };
  try {
    // An unlocked achievement stays unlocked, and a counter only grows, whichever device counted it.
    const std::vector<base::Field> marks = kept["achievement"].listOrEmpty();
    // The shorter length bounds the loop, so a kept list may have fewer or more entries than there
    // are achievements.
    for (std::size_t i = 0; i < std::min(marks.size(), kAchievementCount); ++i) {
      const int mark = data::achievements::kList[i].UNIQUE_NUM;
      // Any other number is passed over, so it can't lock what is unlocked here.
      if (marks[i].integer() == mark) player.achievementMarks[i] = mark;
    }
    for (const base::Field& language : kept["Achv_win_diff_language"].listOrEmpty()) {
      std::string code = language.text();
      // The length of this list is the counter for wins in different languages, so a duplicate
      // would count one language twice.
      if (std::ranges::find(player.winLanguages, code) == player.winLanguages.end()) {
        player.winLanguages.push_back(std::move(code));
      }
    }
    atLeast(player.matchScore, "Achv_score_point");
    atLeast(player.lastWordValue, "Achv_word_point");
    atLeast(player.lastWordLength, "Achv_word_consist_letter");
    atLeast(player.steals, "Achv_steal_word");
    atLeast(player.wildCardsUsed, "Achv_use_quil_card");
    atLeast(player.tutorialsWatched, "Achv_watch_tutorial");
    atLeast(player.matchesAtRatingAsk, "RateUsShowLatest");
    // An empty list until the mark is earned.
    if (const base::Field special = kept["Achv_special_action"];
        special.present() && special.json().is_number()) {
      player.allPowersMark = std::max(player.allPowersMark, special.integer());
    }
    player.hasRated = player.hasRated || kept["isAlreadyRateUs"].flagOr(false);
  } catch (const base::JsonError& error) {
    app_.engine.log(std::string("The kept achievement counters are left alone: ") + error.what());
    return;
  }
  // Reached only when all the fields were read without an error.
  app_.player = std::move(player);
  app_.saveRecord();
}

void AchievementChecker::uploadCounters() {
  // Without a ticket nothing is sent; the unlocked marks remain in the record and go with a later
  // upload.
  if (app_.ticket().empty()) return;
  app_.journal->pay(app_.session, {.keepsCounter = true, .endsSilently = true}, Owed::Counters,
                    services::Action::PutAchievementCounts, counters(), [this](const services::Reply&) {
                      app_.saveRecord();
                      sendUnlockedAchievements();
                    });
}

void AchievementChecker::onSignOut() {
  if (app_.player.authentication.isSignedIn && !app_.ticket().empty()) {
    // Owed rather than paid, as no answer is awaited here: the counters are copied from the record
    // as it stands at this moment.
    app_.journal->owe(Owed::Counters, services::Action::PutAchievementCounts, counters());
  }
}

void AchievementChecker::sendUnlockedAchievements() {
  std::vector<std::pair<std::string_view, int>> unlocked;
  for (std::size_t i = 0; i < kAchievementCount; ++i) {
    const data::Achievement& entry = data::achievements::kList[i];
    // Gathers all that is unlocked, not just the latest, so the next send also covers one that
    // failed silently.
    if (app_.player.achievementMarks[i] == entry.UNIQUE_NUM)
      unlocked.emplace_back(entry.KEY, entry.UNIQUE_NUM);
  }
  if (unlocked.empty()) return;
  request(app_, app_.session, {.endsSilently = true},
          services::backendCalls::updateUserStatisticsAchievement(app_.ticket(), unlocked),
          [this](const services::Reply&) { app_.saveRecord(); });
}

}  // namespace quillori
