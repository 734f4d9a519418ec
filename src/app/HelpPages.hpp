#pragma once

#include <functional>
#include <memory>

#include "engine/Scope.hpp"

namespace quillori {

class App;

struct HelpOptions {
  /// Over a match the pages open at once, on a background of their own. Over the lobby they come after a
  /// second, and the lobby shows darkened behind them.
  enum class Over { Match, Lobby } over = Over::Match;
  /// Asked whenever the pages start to open or close. What it answers is kept until they have.
  std::function<std::shared_ptr<void>()> holdWhileMoving;
  /// While this answers false, the close button does not act.
  std::function<bool()> canClose;
};

/// The five pages that teach the game, turned by a swipe or the arrows. It is a view for an engine::Showing:
/// it opens on the first page as it is made, and its close button closes the showing.
class HelpPages {
 public:
  HelpPages(engine::Scope& scope, App& app, HelpOptions options);

 private:
  /// A live arrow, and the grey one that covers it where there is no page to turn to.
  struct Arrow {
    engine::Object live;
    engine::Object grey;
  };

  bool isOverLobby() const { return options_.over == HelpOptions::Over::Lobby; }
  void addPages(const engine::Group& parent);
  void addControls(const engine::Group& parent);
  Arrow addArrow(const engine::Group& parent, int step);
  void onSwipe(const engine::Touch& touch);
  void turnPage(int step);
  void markPage();
  void report();
  void reportPageTurn();
  /// The pages rise from below as they open, and sink back to close.
  void rise();
  void sink();
  void setMoving(bool moving);

  engine::Scope& scope_;
  App& app_;
  HelpOptions options_;
  /// The distance between neighbouring pages, which keeps all but one off the screen.
  float pageSpacing_;
  /// The page on show, counted from 0.
  int page_ = 0;
  /// Neither opening nor closing: the close button and the back key act.
  bool isSettled_ = false;
  std::shared_ptr<void> hold_;

  engine::Group helpGroup_;
  engine::Group pages_;
  engine::Object pageMark_;
  Arrow left_;
  Arrow right_;
};

}  // namespace quillori
