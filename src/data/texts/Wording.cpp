/*
 * Turns the words of a language into finished texts by adding the numbers that the rules hold,
 * namely the achievements' limits and the powers' prices.
 */
#include "data/texts/Wording.hpp"

#include <tuple>

#include "data/Achievements.hpp"

namespace quillori::data::texts {

Numbered<AchievementTexts> achievementTexts(std::initializer_list<AchievementGroup> groups) {
  Numbered<AchievementTexts> texts{};
  // The number runs on across the groups: after a group of three titles, the next group starts at
  // 4. It also looks up the limit, so moving a title pairs it with another limit.
  int number = 1;
  for (const AchievementGroup& group : groups) {
    for (const char* title : group.titles) {
      texts.entries[number] = {title,
                               fmt::format(fmt::runtime(group.description), achievement(number).LIMIT)};
      ++number;
    }
  }
  return texts;
}

std::array<PowerTexts, 4> powerTexts(PowerWords shield, PowerWords eye, PowerWords word, PowerWords call) {
  const auto wordsOf = [&](rules::Power power) {
    switch (power) {
      case rules::Power::Shield: return shield;
      case rules::Power::Eye: return eye;
      case rules::Power::Word: return word;
      case rules::Power::Call: return call;
    }
    // Reached only by a value outside the four cases; the function must still return something.
    return shield;
  };
  const auto priced = [&](rules::Power power) {
    const PowerWords words = wordsOf(power);
    return PowerTexts{words.title, words.info, std::to_string(coins::priceOf(power)), words.caption};
  };
  // The powers by number, as they are listed.
  return std::apply([&](auto... power) { return std::array{priced(power)...}; }, rules::kPowers);
}

}  // namespace quillori::data::texts
