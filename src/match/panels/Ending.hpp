#pragma once

#include <functional>

#include "app/State.hpp"
#include "base/Json.hpp"
#include "engine/Showing.hpp"
#include "match/Gate.hpp"

namespace quillori::services {
class Reply;
}

namespace quillori::match {

class EndPanel;
class Farewell;
class QuilloriLetters;
class Table;
struct Reward;

/// The end of a match: the Quillori letters, the winner, the reward, and the end screen with its buttons. It
/// keeps their order; the pieces are in match/ending/.
class Ending {
 public:
  explicit Ending(Table& table);

  /// Celebrates a Quillori finish while the opponent has still to finish.
  void showQuilloriLetters(std::function<void()> onClosed);
  /// The room is completed. Shows the Quillori letters first if the player's own mark asks for them and they
  /// have not been shown yet. A second call changes nothing.
  void conclude();
  /// The player has dismissed the no-connection alert.
  void onRecovered();

  bool areLettersShown() const { return bool(letters_); }
  /// The letters have had their turn on this table.
  bool wereLettersShown() const { return wereLettersShown_; }
  /// The match is decided, but the back-end has not answered with the reward yet.
  bool isAwaitingReward() const { return stage_ == Stage::AskingReward || stage_ == Stage::Unconnected; }
  /// The letters, the fireworks or the result are running: the header's back and coin buttons wait.
  bool isCelebrating() const;
  /// The end screen's buttons are enabled, and back leaves without asking.
  bool isEndScreenReady() const { return stage_ == Stage::Over; }

 private:
  enum class Stage { Playing, Decided, AskingReward, Unconnected, ResultShown, SummaryShown, Over };

  void awaitReward();
  void requestReward();
  FromTag noConnectionTag() const;
  void takeReward(const services::Reply& reply);
  void takeOwnEntry(const base::Field& player);
  void showEndPanel(const Reward& reward);

  Table& table_;
  engine::Showing<QuilloriLetters> letters_;
  engine::Showing<EndPanel> panel_;
  engine::Showing<Farewell> farewell_;
  Stage stage_ = Stage::Playing;
  bool wereLettersShown_ = false;
  /// From the tap on the result until the end buttons act.
  Hold header_;
};

}  // namespace quillori::match
