#pragma once

#include <functional>
#include <string>

#include "app/Widgets.hpp"
#include "data/layout/Lobby.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "lobby/RowTexts.hpp"
#include "rules/Room.hpp"

namespace quillori {

/// One game in one of the lobby's lists: the opponent's picture, the language, three lines and the count of
/// unread messages. The list adds the buttons and says what they do. It keeps its own copy of the room, so a
/// tap always means the game that the player sees.
class GameRow {
 public:
  /// Of the lists that rows lie in.
  static constexpr float kListWidth = data::LOBBY::BTNGAMEROW_SMALL.W + 6;

  struct Look {
    const data::ButtonRecord& face;
    std::string_view id;
    /// Where the row's upper edge lies in the list.
    float top = 0;
    /// A row that does nothing when tapped hands any move to the list at once.
    bool isStill = false;
  };

  /// `onTap` may be empty.
  GameRow(engine::Scope& scope, App& app, const engine::ScrollView& list, rules::Room room, const Look& look,
          std::function<void(GameRow&)> onTap);
  GameRow(const GameRow&) = delete;
  GameRow& operator=(const GameRow&) = delete;

  const rules::Room& room() const { return room_; }
  int unreadChats() const { return unreadChats_; }
  /// The opponent's picture, as far as it has arrived.
  std::string picture() const;

  /// Writes the lines. `spare` is kept free at the end of the last.
  void write(const RowLines& lines, float spare = 0);
  void writeInvitation(const RowLines& lines);
  /// A button placed from the row's centre. Like the row it sounds when released, and gives way to a drag.
  engine::Button addButton(const data::ButtonRecord& record, const engine::Placement& at, Label caption,
                           std::function<void(GameRow&)> onTap);
  /// Hidden at 0.
  void showChatCount(int count);
  void popChatBadge();
  /// Lets the badge act where the row itself does not.
  void onBadgeTap(std::function<void()> listener);

 private:
  void addPortrait(engine::Point at);
  engine::Text addLine(const std::string& words, float y, float spare = 0);
  void yieldToDrag(const engine::Touch& touch) const;

  engine::Scope& scope_;
  App& app_;
  engine::ScrollView list_;
  rules::Room room_;
  bool isStill_;
  int unreadChats_ = 0;

  engine::Group group_;
  engine::Button face_;
  engine::Group badge_;
  engine::Text count_;
};

}  // namespace quillori
