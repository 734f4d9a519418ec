#pragma once

#include <array>
#include <string_view>

#include "engine/Display.hpp"
#include "progress/PlayerStatistics.hpp"

namespace quillori {

namespace data {
struct ScreenTexts;
}

/// The three counters and the two record words that fill a statistics panel, on the player's own screen and
/// in the leaderboards' pop-up.
class StatisticsFigures {
 public:
  /// They lie around the origin of `parent`, and are blank until fill().
  StatisticsFigures(const data::ScreenTexts& texts, const engine::Group& parent);

  /// `noWord` stands in the place of a word that the player does not have yet.
  void fill(const PlayerStatistics& statistics, std::string_view noWord) const;

 private:
  struct WordLine {
    engine::Text word;
    engine::Text score;
  };

  std::array<engine::Text, 3> counters_;
  std::array<WordLine, 2> lines_;
};

}  // namespace quillori
