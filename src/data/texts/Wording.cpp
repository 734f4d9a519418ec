#include "data/texts/Wording.hpp"

#include "data/Achievements.hpp"

namespace quillori::data::texts {

Numbered<AchievementTexts> achievementTexts(std::initializer_list<AchievementGroup> groups) {
  Numbered<AchievementTexts> texts{};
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
  const auto priced = [](PowerWords words, rules::Power power) {
    return PowerTexts{words.title, words.info, std::to_string(coins::priceOf(power)), words.caption};
  };
  using enum rules::Power;
  return {priced(shield, Shield), priced(eye, Eye), priced(word, Word), priced(call, Call)};
}

}  // namespace quillori::data::texts
