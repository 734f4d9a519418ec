#pragma once

#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

#include "data/Texts.hpp"
#include "rules/Coins.hpp"

// What the languages' files share.
namespace quillori::data::texts {

namespace coins = rules::coins;

inline constexpr int kEasyWin = coins::forBeating(rules::Level::Easy);
inline constexpr int kMediumWin = coins::forBeating(rules::Level::Medium);
inline constexpr int kHardWin = coins::forBeating(rules::Level::Hard);

Texts english();
Texts dutch();
Texts swedish();
Texts indonesian();

/// Gives each record its font size and width.
Texts sized(Texts texts);

/// Achievements that share a description, in which {} stands for each one's limit.
struct AchievementGroup {
  std::string_view description;
  std::initializer_list<const char*> titles;
};

/// Numbers the groups' achievements in the order given.
Numbered<AchievementTexts> achievementTexts(std::initializer_list<AchievementGroup> groups);

struct PowerWords {
  const char* title;
  const char* info;
  /// A title of one long word is hyphenated on the switch, such as "Goden- schild".
  const char* caption = "";
};

/// Shield, Eye, Word and Call of God, with their prices.
std::array<PowerTexts, 4> powerTexts(PowerWords shield, PowerWords eye, PowerWords word, PowerWords call);

}  // namespace quillori::data::texts
