#pragma once

#include <functional>
#include <optional>

#include "engine/Scope.hpp"
#include "tutorial/Script.hpp"

namespace quillori::match {

class Table;

/// Vaku's pointing hand and the lights that go with it. One hint shows at a time, and repeats until another
/// replaces it.
class Hints {
 public:
  explicit Hints(Table& table);

  /// The hand bobs at the control, whenever that is on show and the table takes touches.
  void show(const TapCue& cue);
  /// The hand runs from the pile to the column. Both glow, and all other cards are dimmed.
  void show(const DragCue& cue);
  /// The hand runs along the row, which glows. `onFirstPass` is called when it has got to the end.
  void showRow(Side row, std::function<void()> onFirstPass);
  /// The player has taken hold of the pile.
  void stopSourceGlow() const { sourceGlow_.remove(); }
  void clear() { scope_.close(); }

 private:
  void follow(const engine::Group& pointer, const TapCue& cue);
  void swipeFinger(engine::Point from, engine::Point to, float rotation, std::function<void()> onPassed = {});
  engine::Image addGlow(const engine::Box& around);
  /// Makes the glow go and come for as long as the hint lasts.
  engine::Image pulse(const engine::Image& glow);
  engine::Box pileBox(std::optional<Slot> slot) const;
  void dimAllBut(const DragCue& cue);

  Table& table_;
  engine::Scope scope_;
  engine::Object target_;
  engine::Image sourceGlow_;
};

}  // namespace quillori::match
