#pragma once

#include <functional>

#include "data/Records.hpp"
#include "engine/Scope.hpp"
#include "match/ending/Result.hpp"

namespace quillori::match {

class Table;

/// The panel that drops onto the table at the end of a match, twice. First it shows the result, with Vaku, a
/// jingle and for a win the fireworks. A tap sends it away, and it comes back with whatever `onSecondStage`
/// has put into the group that it is given, whose origin is the panel's centre.
class EndPanel {
 public:
  struct Options {
    Result result = Result::Win;
    bool isOpponentQuillori = false;
    /// The player has tapped the first stage.
    std::function<void()> onContinue;
    std::function<void(const engine::Group& contents)> onSecondStage;
  };

  EndPanel(engine::Scope& scope, Table& table, Options options);

  /// Sends whatever the panel shows off the foot of the screen.
  void slideAway(std::function<void()> onGone);

 private:
  void showFirstStage();
  void showVaku(const engine::Group& stage);
  void slideOut();
  void showSecondStage();
  void dropIn();

  engine::Scope& scope_;
  Table& table_;
  Options options_;
  engine::Scope firstStage_;
  engine::Scope fireworks_;
  const data::Picture& picture_;
  /// It slides; its place is at y 0.
  engine::Group main_;
  engine::Group bar_;
  engine::Group ribbon_;
  bool isContinued_ = false;
};

}  // namespace quillori::match
