#pragma once

#include "app/State.hpp"

namespace quillori {

class App;

/// The one writer of what is on show and of the way back from a detour. A screen asks it to go somewhere, and
/// the back key reaches the screen through it.
class Navigator {
 public:
  explicit Navigator(App& app) : app_(app) {}

  /// What is on show. The back key, a resume and the recovery from a lost connection go by it.
  GameState state() const { return state_; }
  /// The screen that a detour to the store, the settings or the tutorial returns to; None outside one.
  GameState wayBack() const { return wayBack_; }

  /// A screen opens under its state: the state is taken and the screen view reported.
  void enter(GameState state);
  /// Takes a state without reporting a view: one of the states between screens, or the state of a screen that
  /// is on its way back.
  void moveTo(GameState state);
  /// Sets out on a detour that returns to `from`, or to nowhere when `from` is None.
  void detour(GameState from);
  /// Ends the detour: forgets its way back and says what it was.
  GameState back();

  /// Where the picker of a match's language leads once a language is chosen.
  AfterMatchLanguage afterMatchLanguage() const { return afterMatchLanguage_; }
  /// Set by the ways that lead to the picker; a detour to the store leaves it as it is.
  void leadMatchLanguageTo(AfterMatchLanguage road) { afterMatchLanguage_ = road; }

  /// The back key when nothing stands in front of the screen: the screen's own way back. A screen left while
  /// it waited has taken its requests with it, and nothing is left to end the wait, unless the wait is
  /// `resumeOverlay`, the loading overlay's show of a resume under way, which ends its own.
  void backKey(int resumeOverlay);

 private:
  App& app_;
  GameState state_ = GameState::None;
  GameState wayBack_ = GameState::None;
  AfterMatchLanguage afterMatchLanguage_ = AfterMatchLanguage::CreateGame;
};

}  // namespace quillori
