/*
 * Turns an instrument file and a score into a headerless file of stereo samples, left before
 * right. A wrong argument count exits with 2, a failure while working with 1.
 */
#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <limits>

#include <fmt/core.h>

#include "sound/Score.hpp"
#include "sound/Synthesiser.hpp"

namespace {

using namespace quillori::tools;

/// Interleaved 16-bit samples, low byte first.
void writePcm(const std::filesystem::path& file, const Stereo& sound) {
  std::ofstream out;
  out.exceptions(std::ios::failbit | std::ios::badbit);
  out.open(file, std::ios::binary);
  for (std::size_t i = 0; i < sound.front().size(); ++i) {
    for (const Samples& channel : sound) {
      // A sample of 0.5 becomes 16384, hexadecimal 4000, written as the bytes 00 and 40.
      const long value = std::lround(channel[i] * std::numeric_limits<std::int16_t>::max());
      out.put(static_cast<char>(value)).put(static_cast<char>(value >> 8));
    }
  }
  // Closing here lets a failed final flush throw; the destructor would swallow it.
  out.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fmt::print(stderr, "usage: quillori-synth INSTRUMENTS.toml SCORE.toml OUTPUT.pcm\n");
    return 2;
  }
  try {
    writePcm(argv[3], synthesise(readScore(argv[2], readInstruments(argv[1]))));
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", argv[2], error.what());
    return 1;
  }
}
