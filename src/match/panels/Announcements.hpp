#pragma once

#include <functional>

#include "engine/Scope.hpp"
#include "match/Gate.hpp"
#include "match/panels/Notices.hpp"

namespace quillori::match {

class Table;

/// The bar across the table that tells of a steal, of the opponent's last action, or that the player is
/// waiting for the opponent to finish. It reads what to say from the room when it opens, shows one thing at a
/// time, and leaves what comes next to RoomFlow: `onClosed` runs once the bar has gone and its holds with it.
class Announcements {
 public:
  explicit Announcements(Table& table);

  /// Stays until it is tapped. The player was robbed if it is their turn now, and otherwise is the thief.
  void showSteal(std::function<void()> onClosed);
  /// The opponent's last move. Closes by itself.
  void showLastAction(std::function<void()> onClosed);
  /// The player waits for the opponent to finish. Stays until it is tapped.
  void showWaiting(std::function<void()> onClosed);
  /// Closes whatever is up, because a new room has come. Its `onClosed` is not called. The waiting bar leaves
  /// its shade for whatever the room brings next, and a touch on it clears it.
  void dismiss();
  /// The display that a new room brought has put up its own shade: the closing or kept one goes at once, so
  /// that the table does not darken twice.
  void handOverShade();
  /// Closes whatever is up as a tap would.
  void close();
  /// Out of sight under the chat, and still up: an announcement closes in its own time, a banner at a tap on
  /// its shade, and the waiting bar with the next room. Nothing that follows them is lost.
  void hideForChat();
  bool isStealShown() const { return isStealShown_; }

 private:
  void open(const Notice& notice, std::function<void()> onClosed);
  void showLaughingVaku();
  void showSleepingVaku();
  /// Lets the table and the header be touched again.
  void letGo();

  Table& table_;
  engine::Scope scope_;
  /// The steps of the opening, which a closing cuts short.
  engine::Scope opening_;
  engine::Group bar_;
  /// The shade, which can outlive its bar.
  engine::Scope shade_;
  engine::Object darkShadow_;
  bool isWaiting_ = false;
  bool isShadeKept_ = false;
  std::function<void()> onClosed_;
  Hold touches_;
  Hold header_;
  bool isClosing_ = false;
  bool isStealShown_ = false;
};

}  // namespace quillori::match
