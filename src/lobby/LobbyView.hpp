#pragma once

#include <string_view>
#include <utility>

#include "app/HelpPages.hpp"
#include "engine/Showing.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "lobby/GameBoxes.hpp"
#include "lobby/Menu.hpp"
#include "lobby/PullToRefresh.hpp"
#include "lobby/RateUs.hpp"
#include "lobby/RoomActions.hpp"

namespace quillori {

/// One showing of the lobby: a scrolling page of buttons and lists under the header bar, and what may pop up
/// over it.
class LobbyView {
 public:
  /// The lists must outlive it.
  LobbyView(engine::Scope& scope, App& app, const RoomLists& lists);

  /// Draws the lists afresh. The page stays scrolled as it is.
  void rebuild();
  void showChatCount(std::string_view roomId, int count) { boxes_->showChatCount(roomId, count); }
  void followPremium() { menu_.followPremium(); }
  /// Swaps the upgrade button, and draws the lists again when the game limit is no longer the one that they
  /// were drawn under.
  void followHoldings();
  void stopRefreshSpinner();
  void lockHeader() { menu_.isHeaderLive = false; }

 private:
  engine::ScrollView createPage();
  void drawLists();
  void askForRatingIfDue();
  void showFirstRunHelp();

  engine::Scope& scope_;
  App& app_;
  const RoomLists& lists_;

  engine::Group root_;
  engine::ScrollView page_;
  PullToRefresh pull_;
  Menu menu_;
  RoomActions actions_;
  engine::Showing<GameBoxes> boxes_;
  /// `hasHundredMatches` and `matchLimit` as the lists were drawn.
  std::pair<bool, int> drawnLimit_;
  engine::Showing<RateUs> rateUs_;
  engine::Showing<HelpPages> help_;
};

}  // namespace quillori
