#pragma once

#include <string>

namespace quillori {
class App;
}
namespace quillori::data {
struct RewardPieces;
}

namespace quillori::match {

class MatchState;

/// In the order of the ribbons, the jingles and Vaku's poses.
enum class Result { Win, Loss, Draw };

/// What the back-end has granted for a match.
struct Reward {
  /// Already doubled for the doubler's owner.
  int coinsWon = 0;
  bool isHighScore = false;
};

Result resultOf(const MatchState& state);
/// Counts the result of an online match towards the achievements.
void countAchievements(App& app, const MatchState& state);
/// Tells the analytics how a match against the computer ended.
void reportComputerMatch(App& app, const MatchState& state);

/// "You got 50 coins". The doubler's owner reads "You got 25 x 2 coins".
std::string coinLine(int coinsWon, bool isDoubler, const data::RewardPieces& texts);

}  // namespace quillori::match
