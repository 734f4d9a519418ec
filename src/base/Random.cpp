/*
 * Every kind of draw here takes one value from next(), which moves the state on, so the order of
 * calls decides the results.
 */
#include "base/Random.hpp"

#include <cassert>
#include <cmath>
#include <limits>

namespace quillori::base {

// The SplitMix64 generator.
std::uint64_t Random::next() {
  std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

std::size_t Random::below(std::size_t count) {
  assert(count > 0);
  // The remainder's bias is count / 2^64: nothing a game can show.
  return next() % count;
}

int Random::between(int low, int high) {
  assert(low <= high);
  // Counted in 64 bits, as the full int range holds 2^32 values; between(3, 5) adds 0, 1 or 2 to
  // 3.
  const std::int64_t count = std::int64_t{high} - low + 1;
  return static_cast<int>(low + static_cast<std::int64_t>(below(count)));
}

double Random::real(double low, double high) {
  constexpr int kBits = std::numeric_limits<double>::digits;
  return low + (high - low) * std::ldexp(static_cast<double>(next() >> (64 - kBits)), -kBits);
}

}  // namespace quillori::base
