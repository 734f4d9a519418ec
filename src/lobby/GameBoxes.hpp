#pragma once

#include <deque>
#include <string_view>

#include "lobby/GameRow.hpp"
#include "lobby/RoomLists.hpp"

namespace quillori {

class Menu;
class RoomActions;

inline constexpr float kLobbyFriction = 0.95F;

/// All of the lobby's page that follows from the lists, from the top down: the games in which the player is
/// to move, those in which the opponent is, the completed ones and the bottom bar. It is never patched but
/// drawn afresh, and each time it also fills the queue of the match's next-game button.
class GameBoxes {
 public:
  GameBoxes(engine::Scope& scope, App& app, const RoomLists& lists, const engine::Group& page, Menu& menu,
            RoomActions& actions);

  /// Pops up a game's count of unread messages. It lasts until the lists are next drawn.
  void showChatCount(std::string_view roomId, int count);

 private:
  void createYourTurnView();
  void createOpponentTurnView();
  void createCompleteGameView();

  /// The list is `listShare` of the box high, and its rows `rowPitch` of their height apart.
  engine::ScrollView addBox(const data::Picture& picture, Label title, float listShare, float rowPitch);
  engine::ScrollView addTurnBox(std::size_t rows, Label title, float listShare);
  /// Places the row below the list's last.
  GameRow& addRow(const engine::ScrollView& list, const rules::Room& room, GameRow::Look look,
                  std::function<void(GameRow&)> onTap);
  void addRunningGame(const engine::ScrollView& list, const rules::Room& room, Mover toMove,
                      std::string_view id, std::function<void(GameRow&)> onTap);
  void addInvitation(const engine::ScrollView& list, int idx, std::size_t position, bool locked);
  void offerUpgrade() const;

  engine::Scope& scope_;
  App& app_;
  const RoomLists& lists_;
  Menu& menu_;
  RoomActions& actions_;

  engine::Group column_;
  /// Where the next box goes on the page, and the next row in the latest box.
  float top_;
  float rowTop_ = 0;
  float rowPitch_ = 1;
  std::deque<GameRow> rows_;
};

}  // namespace quillori
