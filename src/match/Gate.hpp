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
  /// `cover` is visible exactly while the gate is shut, from now on; nothing else may show or hide it.
  explicit Gate(engine::Object cover);

  [[nodiscard]] Hold hold();
  /// Holds, while the cover lasts, that it shows exactly while the gate is shut.
  bool isOpen() const;

 private:
  engine::Object cover_;
  std::weak_ptr<void> hold_;
};

/// The interlocks of one table, each named for what it holds back.
struct Gates {
  /// The table's buttons, but for those whose Guard lets them act: shut while a panel, pop-up or slide is
  /// moving.
  Gate tableButtons;
  /// The header's buttons: shut while cards are dealt or something is announced.
  Gate headerButtons;
  /// Every touch on the board and the bottom bar, which an invisible sheet takes: shut while the board is
  /// laid out or a request is out.
  Gate boardTouches;
  /// The opponent's turn, that is the computer's move or the next-match button: shut while the player is
  /// watching a panel or an advertisement.
  Gate opponentsTurn;
  /// A fetched room, which is not applied: shut from the purchase of the Word of God until its word leaves
  /// the board or goes with a turn.
  Gate fetchedRooms;
};

}  // namespace quillori::match
