#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillori::data {
struct ScreenTexts;
}

// What the announcements say, apart from how they move.
namespace quillori::match {

class MatchState;

struct NoticeLine {
  std::string text;
  /// From the middle of the bar, in bar heights.
  float y = 0;
  float scale = 1;
};

using Notice = std::vector<NoticeLine>;

/// What the opponent did last. Once they have finished, that is all there is to say.
Notice lastActionNotice(const MatchState& state, const data::ScreenTexts& texts);
Notice stealNotice(const MatchState& state, const data::ScreenTexts& texts);
Notice waitingNotice(const MatchState& state, const data::ScreenTexts& texts);

/// How far a long word is scaled down on the word panel.
float wordPanelScale(std::string_view word);

}  // namespace quillori::match
