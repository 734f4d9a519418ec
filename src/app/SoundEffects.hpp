#pragma once

#include "app/Module.hpp"

namespace quillori {

/// The music and the twelve effects, which obey the player record's switches.
class SoundEffects : public Module {
 public:
  enum Effect {
    kCardReplace = 1,
    kCoinCounter,
    kCardMove,
    kPressButton,
    kCardSubmit,
    kQuillori,
    kWin,
    kLose,
    kDraw,
    kFireworks,
    kVakuGreat,
    kVakuSteal,
  };

  using Module::Module;

  /// Loads the effects, and starts the music if it is wanted.
  void start();
  /// In the settings screen and before the first screen, puts the player's own choices into effect.
  void applyPlayerChoices();

  /// After the record in force has changed: the music plays exactly when its switch says so. Music that
  /// plays already goes on where it is.
  void followRecord();

  /// Starts the music from its beginning, if it is switched on.
  void playMusic();
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  /// Sets whether the music is on now, and starts or stops nothing.
  void setMusicOn(bool on);

  void play(Effect effect);
  /// Fades in, and plays `loops` more times after the first. Answers the channel, or 0 when nothing plays.
  int playLooped(Effect effect, int loops);
  void stopLooped(int channel);

 private:
  /// Since the last playMusic() that played, and until stopMusic(); a pause leaves it set.
  bool isMusicPlaying_ = false;
};

}  // namespace quillori
