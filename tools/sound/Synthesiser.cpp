/*
 * Renders a score into two channels of samples. A line's notes are summed from their partials and
 * mixed in at their start times, shared between the sides by the line's pan. Reverb follows, then
 * the ending is wrapped or faded, and scaling to the peak comes last because the earlier steps
 * change the level. The noise starts from a fixed seed, so results repeat.
 */
#include "sound/Synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>

namespace quillori::tools {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Below half the sample rate (22050 Hz), so that sines do not alias and the tangent in NoiseBand
// stays positive and finite.
constexpr double kHighestHz = 16000;
constexpr double kVibratoHz = 5.5;
constexpr double kTwinGain = 0.45;
constexpr double kLongestTailSeconds = 12;
constexpr double kFadedShare = 0.15;

std::size_t samplesIn(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

/// White noise through a state-variable band-pass filter whose centre may move.
class NoiseBand {
 public:
  double next(double frequency, double sharpness) {
    const double slope = std::tan(std::numbers::pi * frequency / kSampleRate);
    const double white = 2.0 * static_cast<double>(random_()) / std::minstd_rand::max() - 1;
    // Solves the filter's feedback for the current sample directly; band_ and low_ carry its state
    // to the next one, so the frequency may change between calls.
    const double band = (band_ + slope * (white - low_)) / (1 + slope * (slope + 1 / sharpness));
    low_ += 2 * slope * band;
    band_ = 2 * band - band_;
    // A narrow or low band passes less of the noise; this keeps all about as loud as a sine wave.
    return band / std::sqrt(slope * sharpness);
  }

 private:
  std::minstd_rand random_;
  double band_ = 0;
  double low_ = 0;
};

double bendAt(const Instrument& instrument, double time) {
  // A glide of 0.5 over 2 seconds gives 0.75 after 1 second and stays at 0.5 from 2 seconds on.
  double bend = 1 + (instrument.glide - 1) * std::min(1.0, time / instrument.glideTime);
  if (instrument.vibrato > 0) bend *= 1 + instrument.vibrato * std::sin(kTurn * kVibratoHz * time);
  return bend;
}

void addPartial(Samples& sound, const Instrument& instrument, const Partial& partial, double noteHz) {
  const std::size_t length = samplesIn(partial.decay);
  sound.resize(std::max(sound.size(), length));
  // The factor for one sample: after length steps the level has fallen to 0.001, which is -60 dB.
  const double fall = std::pow(0.001, 1.0 / static_cast<double>(length));
  NoiseBand noise;
  double level = partial.gain;
  double phase = 0;
  for (std::size_t i = 0; i < length; ++i, level *= fall) {
    const double time = static_cast<double>(i) / kSampleRate;
    const double frequency = std::min(kHighestHz, noteHz * partial.ratio * bendAt(instrument, time));
    // Adding up small steps keeps the pitch right while the frequency moves; multiplying the
    // current frequency by the time would not.
    phase += kTurn * frequency / kSampleRate;
    double wave = partial.sharpness > 0 ? noise.next(frequency, partial.sharpness) : std::sin(phase);
    // The twin pulls ahead by shimmer turns a second, so high and low notes beat at the same rate.
    if (instrument.shimmer > 0) wave += kTwinGain * std::sin(phase + kTurn * instrument.shimmer * time);
    sound[i] += static_cast<float>(wave * level * std::min(1.0, time / instrument.attack));
  }
}

void addLine(Stereo& mix, const Line& line) {
  // Maps pan from -1..1 to 0..90 degrees, so the squared gains add up to the same power at any
  // position; the centre gives both sides about 0.707 of the line's gain.
  const double angle = (line.pan + 1) * kTurn / 8;
  const std::array gains{line.gain * std::cos(angle), line.gain * std::sin(angle)};
  std::map<double, Samples> soundByPitch;
  for (const Note& note : line.notes) {
    Samples& sound = soundByPitch[note.frequency];
    // A pitch is rendered once for the line, and its repeats reuse the samples.
    if (sound.empty()) {
      for (const Partial& partial : line.instrument.partials) {
        addPartial(sound, line.instrument, partial, note.frequency);
      }
    }
    const std::size_t start = samplesIn(note.time);
    for (std::size_t side = 0; side < mix.size(); ++side) {
      for (std::size_t i = 0; i < sound.size() && start + i < mix[side].size(); ++i) {
        mix[side][start + i] += static_cast<float>(gains[side] * sound[i]);
      }
    }
  }
}

/// The sound of an open pavilion: damped echoes side by side, smeared by all-pass filters.
void addReverb(Samples& channel, double amount, std::size_t extraDelay) {
  constexpr std::array<std::size_t, 6> kEchoDelays{1259, 1381, 1511, 1657, 1801, 1949};
  constexpr std::array<std::size_t, 3> kSmearDelays{241, 367, 587};
  constexpr float kFeedback = 0.82F;
  constexpr float kBrightness = 0.6F;
  constexpr float kSmear = 0.5F;

  Samples wet(channel.size());
  for (const std::size_t delay : kEchoDelays) {
    Samples ring(delay + extraDelay);
    float damped = 0;
    for (std::size_t i = 0; i < channel.size(); ++i) {
      float& echo = ring[i % ring.size()];
      wet[i] += echo / kEchoDelays.size();
      damped += kBrightness * (echo - damped);
      echo = channel[i] + kFeedback * damped;
    }
  }
  for (const std::size_t delay : kSmearDelays) {
    Samples ring(delay + extraDelay);
    for (std::size_t i = 0; i < wet.size(); ++i) {
      float& held = ring[i % ring.size()];
      // Using the same factor forwards and back leaves the strength of each frequency alone and
      // spreads it in time.
      const float out = held - kSmear * wet[i];
      held = wet[i] + kSmear * out;
      wet[i] = out;
    }
  }
  for (std::size_t i = 0; i < channel.size(); ++i) {
    channel[i] += static_cast<float>(amount * wet[i]);
  }
}

void wrapTail(Samples& channel, std::size_t length) {
  for (std::size_t i = length; i < channel.size(); ++i) {
    // A tail longer than the loop goes round again: with length 100, sample 250 lands on 50.
    channel[i % length] += channel[i];
  }
  channel.resize(length);
}

void fadeOut(Samples& channel) {
  const auto faded = static_cast<std::size_t>(kFadedShare * static_cast<double>(channel.size()));
  for (std::size_t i = 0; i < faded; ++i) {
    // Counts back from the end: of 100 samples the last 15 are scaled, from 14/15 down to 0.
    channel[channel.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(faded);
  }
}

void normalise(Stereo& mix, double peakDecibels) {
  float loudest = 0;
  for (const Samples& channel : mix) {
    const auto [lowest, highest] = std::ranges::minmax(channel);
    loudest = std::max({loudest, -lowest, highest});
  }
  if (loudest == 0) throw std::runtime_error("the score is silent");
  // One gain for both sides keeps the panning; a peak of -6 dB is about 0.501.
  const auto gain = static_cast<float>(std::pow(10, peakDecibels / 20)) / loudest;
  for (Samples& channel : mix) {
    std::ranges::for_each(channel, [gain](float& sample) { sample *= gain; });
  }
}

}  // namespace

Stereo synthesise(const Score& score) {
  constexpr std::size_t kStereoSpread = 29;
  const std::size_t length = samplesIn(score.length);
  Stereo mix;
  mix.fill(Samples(length + (score.loop ? samplesIn(kLongestTailSeconds) : 0)));
  for (const Line& line : score.lines) {
    addLine(mix, line);
  }
  for (std::size_t side = 0; side < mix.size(); ++side) {
    // Comes before wrapping, so that echoes are carried into the loop's beginning too. The second
    // side's longer delays make the two differ, which widens the sound.
    addReverb(mix[side], score.reverb, side * kStereoSpread);
    score.loop ? wrapTail(mix[side], length) : fadeOut(mix[side]);
  }
  normalise(mix, score.peak);
  return mix;
}

}  // namespace quillori::tools
