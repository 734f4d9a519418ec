#pragma once

#include <functional>
#include <string>

#include "data/Records.hpp"
#include "engine/Scope.hpp"
#include "progress/Leaderboard.hpp"
#include "progress/ListPanel.hpp"

namespace quillori {

class App;

/// One page of a leaderboard in its panel: the rows, and below them the way to the next page and the player's
/// own place if that is on another page.
class LeaderboardView {
 public:
  struct Options {
    /// The look of the player's own row when it is pinned below the list.
    const data::ButtonRecord& pinnedRow;
    /// While this answers false, nothing sounds or acts.
    std::function<bool()> accepts;
    std::function<void(const std::string& playerId)> onPlayer;
    std::function<void()> onShowMore;
  };

  LeaderboardView(engine::Scope& scope, App& app, const ListPanel& panel, const LeaderboardPage& page,
                  Options options);

 private:
  /// These answer the height that they take.
  float addRows(const engine::Group& parent, const std::vector<Ranking>& rankings) const;
  float addFooter(const engine::Group& parent, const LeaderboardPage& page) const;

  /// `place` is the ranking's, as it is to be written.
  /// `shift` moves the place's end right, by a share of the row's width.
  void addTexts(const engine::Group& row, const Ranking& ranking, const std::string& place, float size,
                float shift) const;
  engine::Group addPlayerButton(const engine::Group& parent, const data::ButtonRecord& record,
                                const engine::Placement& at, const std::string& playerId) const;

  App& app_;
  engine::ScrollView list_;
  Options options_;
};

}  // namespace quillori
