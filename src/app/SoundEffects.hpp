#pragma once

#include "app/Module.hpp"

namespace quillori {

/// The music and the twelve effects, which obey the player record's switches.
class SoundEffects : public Module {
 public:
  enum Effect {
    IDX_CARD_REPLACE = 1,
    IDX_COIN_COUNTER,
    IDX_CARD_MOVE,
    IDX_PRESS_BUTTON,
    IDX_CARD_SUBMIT,
    IDX_QUILLORI,
    IDX_WIN,
    IDX_LOOSE,
    IDX_DRAW,
    IDX_FIREWORKS,
    IDX_VAKUGREAT,
    IDX_VAKUSTEAL,
  };

  using Module::Module;

  /// Loads the effects, and starts the music if it is wanted.
  void InitSoundGame();
  /// In the settings screen and before the first screen, puts the player's own choices into effect.
  void CheckSoundOtherApplication();

  /// Starts the music from its beginning, if it is switched on.
  void PlayLongBGMusic();
  void StopLongBGMusic();
  void PauseMusicBG();
  void ResumeMusicBG();
  /// Sets `isMusic`, and starts or stops nothing.
  void SwitchMute(bool isMusic);

  void PlayShortSoundFX(Effect effect);
  /// Fades in, and plays `loops` more times after the first. Answers the channel, or 0 when nothing plays.
  int PlayShortLOOPSoundFX(Effect effect, int loops);
  void StopShortLOOPSoundFX(int channel);
};

}  // namespace quillori
