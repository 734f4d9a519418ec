#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillori::tools {

/// One ingredient of an instrument's sound: a sine wave or a band of noise that dies away.
struct Partial {
  double ratio = 1;  ///< Its frequency, as a multiple of the note's.
  double gain = 1;
  double decay = 1;      ///< Seconds in which it falls by 60 dB.
  double sharpness = 0;  ///< The Q of a band of noise; 0 for a sine wave.
};

/// A struck or blown voice. Times are in seconds.
struct Instrument {
  std::vector<Partial> partials;
  double attack = 0;
  double shimmer = 0;  ///< Beats a second against a twin tuned slightly sharp, as gamelan pairs are.
  double glide = 1;    ///< The multiple of the note's frequency towards which the pitch slides.
  double glideTime = 1;
  double vibrato = 0;  ///< Depth, as a fraction of the frequency.
};

struct Note {
  double time = 0;
  double frequency = 0;
};

/// What one instrument plays.
struct Line {
  Instrument instrument;
  std::vector<Note> notes;
  double gain = 1;
  double pan = 0;  ///< From -1 (left) to 1 (right).
};

/// A piece of music or an effect, as sound/README.md describes it.
struct Score {
  std::vector<Line> lines;
  double length = 0;
  bool loop = false;
  double reverb = 0;
  double peak = 0;  ///< The level of the loudest sample, in dB below full scale.
};

using Instruments = std::map<std::string, Instrument>;

/// Both throw std::runtime_error, saying what is wrong with the file.
Instruments readInstruments(const std::filesystem::path& file);
Score readScore(const std::filesystem::path& file, const Instruments& instruments);

}  // namespace quillori::tools
