#pragma once

#include "app/State.hpp"
#include "app/Widgets.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "lobby/RoomLists.hpp"

namespace quillori {

/// Whether the player has seen neither the tutorial nor the help pages.
bool isNewcomer(const PlayerRecord& player);

/// The lobby's buttons that are not part of a game's row, the header bar's among them, and where they lead.
/// The top row is there from the start. The rest is added around the lists: into a `column` whose origin is
/// the middle of the page's upper edge, from `top` down, answering where the next thing may go.
class Menu {
 public:
  /// Where the top row ends.
  static constexpr float kTop = 62;

  Menu(engine::Scope& scope, App& app, const engine::ScrollView& page);

  float addTutorialButton(const engine::Group& column, float top);
  float addSinglePlayerButton(const engine::Group& column, float top);
  float addCreateGameButton(const engine::Group& column, float top);
  /// These lie across the lower edge of the box of completed games.
  void addShareButtons(const engine::Group& column, float y);
  void createBottomBarView(const engine::Group& column, float top, const RoomLists::Statistic& statistic);

  void followPremium();

  /// While false, neither the header bar's buttons nor the create-game button act.
  bool isHeaderLive = false;

 private:
  void addTopRow(const engine::Group& page);
  void resetHeader();
  engine::Button addButton(const engine::Group& parent, const data::ButtonRecord& record, engine::Point at,
                           ButtonUse use);
  float stack(const engine::Group& column, const data::ButtonRecord& record, float top, ButtonUse use);
  void addBestScores(const engine::Group& bar, const RoomLists::Statistic& statistic);

  void openStore(StoreChoice choice);
  void openSinglePlayer();
  /// A player who has touched new game, even without letting go on it, is shown no first-run help.
  void forgetFirstRunHelp();
  void askForNewGame();
  void startNewGameIfInvitable(const base::Field& results);

  engine::Scope& scope_;
  App& app_;
  engine::ScrollView page_;
  engine::Object upgradeButton_;
  engine::Object premiumButton_;
};

}  // namespace quillori
