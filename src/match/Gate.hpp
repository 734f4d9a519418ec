#pragma once

#include <memory>

#include "engine/Display.hpp"

namespace quillori::match {

/// Keeps a gate shut for as long as it, or a copy of it, lives. Keep it in a panel, or capture it in the
/// callback that ends an animation: finished or cancelled, the animation then lets go of it.
using Hold = std::shared_ptr<void>;

/// Something that is allowed only while nobody holds it back. Holds overlap freely, so nobody can open a gate
/// that another still needs shut, and none stays shut after its holders have gone.
class Gate {
 public:
  Gate() = default;
  /// `cover` is visible exactly while the gate is shut.
  explicit Gate(engine::Object cover) : cover_(std::move(cover)) {}

  [[nodiscard]] Hold hold();
  bool isOpen() const { return hold_.expired(); }

 private:
  engine::Object cover_;
  std::weak_ptr<void> hold_;
};

/// The interlocks of one table.
struct Gates {
  /// Shut while a panel, pop-up or slide is moving: the table's buttons do not act, but for those whose Guard
  /// lets them.
  Gate isBtnCanTouch;
  /// Shut while cards are dealt or something is announced: the header's buttons do not act.
  Gate isBtnHeaderCanTouch;
  /// Shut while the board is laid out or a request is out: an invisible sheet takes every touch on the board
  /// and the bottom bar.
  Gate disableGameRect;
  /// Shut while the player is watching a panel or an advertisement: the computer's move and the next-match
  /// button wait.
  Gate isAnyAnimOtherNextGameBtn;
  /// Shut from the purchase of the Word of God until its word leaves the board or goes with a turn: a
  /// fetched room is not applied.
  Gate isBoardBusy;
};

}  // namespace quillori::match
