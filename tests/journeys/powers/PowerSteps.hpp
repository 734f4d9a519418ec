#pragma once

#include <string>

#include "data/layout/Table.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/powers/SuperCharge.hpp"
#include "match/powers/SwapView.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {

/// A player at the table who knows the way to the powers and boosts.
class PowerPlayer : public TablePlayer {
 public:
  explicit PowerPlayer(Phone& phone) : TablePlayer(phone, phone.app), phone_(phone) {}

  /// Taps a control once nothing slides, and waits until that holds again.
  void press(std::string_view id) {
    waitForGate();
    phone_.tap(std::string(id));
    phone_.waitForAnswers();
    waitForGate();
  }

  void describe(rules::Power power) {
    if (table().bottomBar().areMainButtonsShown()) press("btnTrigger");
    press(data::TABLE::recordsOf(power).button.ID);
  }

  void use(rules::Power power) {
    describe(power);
    press("btnBarPowerUse");
  }

  /// Uses the power while its replies are lost, and gives it up at "122 - The server is not answering": the
  /// services carried it out, and the device owes it.
  void useUnanswered(rules::Power power) {
    const bool isComputerMatch = phone_.app.navigator().state() == GameState::BotMatch;
    const char* action = isComputerMatch ? "useSpecialPower1" : "useSpecialPower";
    phone_.network().dropReply(action, engine::kForever);
    use(power);
    EXPECT_THAT(phone_.waitForAlert(std::chrono::seconds(60)).message, testing::StartsWith("122 - "));
    phone_.answerAlert(1);
    phone_.network().mend();
  }

  void mark(int column) { press(match::SwapView::copyId(column)); }

  /// Starts the sketch as the player's first turn, and returns with the super charge on offer.
  void startFirstTurn(const RoomSketch& sketch) {
    rules::Room room = computerRoom(sketch);
    // Neither player has moved yet.
    room.players[0].turnsTaken = room.players[1].turnsTaken = 0;
    openComputerMatch(room);
    phone_.waitFor([this] { return phone_.canReach("btnOKCharge"); });
    waitForGate();
  }

 private:
  void waitForGate() {
    phone_.waitFor([this] { return table().gates.tableButtons.isOpen(); });
  }

  Phone& phone_;
};

}  // namespace quillori::test
