/*
 * Plays the music on a channel of its own and the effects beside it, as the switches in the player
 * record allow. `musicOn` says whether music may sound, while `isMusicPlaying_` remembers whether
 * it was started here; followRecord brings the second into line with the first. Pausing is a
 * separate mark in the record and leaves `isMusicPlaying_` alone.
 */
#include "app/SoundEffects.hpp"

#include <array>

#include "app/App.hpp"
#include "engine/Audio.hpp"

namespace quillori {
namespace {

constexpr int kMusicChannel = 1;
constexpr std::string_view kMusic = "images/17sound/Quillori.mp3";

/// In the order of SoundEffects::Effect.
constexpr std::array<std::string_view, 12> kEffects{
    "images/17sound/sfx_CardReplace.mp3", "images/17sound/sfx_CoinCounter.mp3",
    "images/17sound/sfx_MoveCard.mp3",    "images/17sound/sfx_PressButt.mp3",
    "images/17sound/sfx_SubmitCard.mp3",  "images/17sound/Special-Quillori.mp3",
    "images/17sound/Special-Win.mp3",     "images/17sound/Special-Lose.mp3",
    "images/17sound/Special-Draw.mp3",    "images/17sound/firework_explosion_with_fizz_002.mp3",
    "images/17sound/sfx_vakugreat.mp3",   "images/17sound/sfx_vakulaugh.mp3",
};

}  // namespace

void SoundEffects::start() {
  for (const std::string_view effect : kEffects) {
    app_.engine.audio().preload(effect);
  }
  // A run that ended during a video has left its mark in the record.
  app_.player.switches.isMusicPaused = false;
  // playMusic also checks `musicOn`, so both switches must be set for music to begin here.
  if (app_.player.switches.wantsMusic) playMusic();
}

// Acts only in the settings menu or before any state is set, and not at all on Amazon. It can turn
// sound on but never off: a wish that is not set leaves its switch as it was.
void SoundEffects::applyPlayerChoices() {
  if (app_.engine.device().appStore == engine::AppStore::Amazon) return;
  if (app_.navigator().state() != GameState::SettingsMenu && app_.navigator().state() != GameState::None)
    return;
  auto& switches = app_.player.switches;
  if (switches.wantsSoundEffects) switches.soundEffectsOn = true;
  if (switches.wantsMusic) {
    // Must come before playMusic, which does nothing while the switch is off.
    setMusicOn(true);
    playMusic();
  }
}

// When record and playback agree nothing happens, so calling it again does not restart the track.
void SoundEffects::followRecord() {
  const bool isWanted = app_.player.switches.musicOn;
  if (isWanted && !isMusicPlaying_) playMusic();
  if (!isWanted && isMusicPlaying_) stopMusic();
}

void SoundEffects::playMusic() {
  if (!app_.player.switches.musicOn) return;
  // Clears the channel first, so a call during playback starts the track afresh.
  stopMusic();
  app_.engine.audio().play(kMusic, {.channel = kMusicChannel, .repeats = engine::kForever, .fadeIn = 1ms});
  isMusicPlaying_ = true;
}

void SoundEffects::stopMusic() {
  app_.engine.audio().stop(kMusicChannel);
  isMusicPlaying_ = false;
}

void SoundEffects::pauseMusic() {
  auto& switches = app_.player.switches;
  // The exchange sets the mark and gives its old value, so of several pauses in a row only the
  // first reaches the channel, and a single resume undoes them all. With music off the mark is not
  // touched.
  if (switches.musicOn && !std::exchange(switches.isMusicPaused, true))
    app_.engine.audio().pause(kMusicChannel);
}

void SoundEffects::resumeMusic() {
  auto& switches = app_.player.switches;
  if (switches.musicOn && std::exchange(switches.isMusicPaused, false))
    app_.engine.audio().resume(kMusicChannel);
}

// Changes the switch alone; what is sounding stays as it is until followRecord, playMusic or
// stopMusic is called.
void SoundEffects::setMusicOn(bool on) {
  app_.player.switches.musicOn = on;
}

void SoundEffects::play(Effect effect) {
  // Effects count from 1 and the table from 0, so effect 1 is the first file. A value outside the
  // table makes `at` throw std::out_of_range.
  if (app_.player.switches.soundEffectsOn) app_.engine.audio().play(kEffects.at(effect - 1), {});
}

// Gives the channel to hand to stopLooped later, or 0 when effects are off, which stopLooped takes
// as nothing to stop.
int SoundEffects::playLooped(Effect effect, int loops) {
  if (!app_.player.switches.soundEffectsOn) return 0;
  return app_.engine.audio().play(kEffects.at(effect - 1), {.repeats = loops, .fadeIn = 200ms});
}

void SoundEffects::stopLooped(int channel) {
  if (channel != 0 && app_.player.switches.soundEffectsOn) app_.engine.audio().stop(channel);
}

}  // namespace quillori
