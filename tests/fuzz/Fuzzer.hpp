#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Json.hpp"
#include "base/Random.hpp"

namespace quillori::test {

/// Turns good input into nearly good input, which gets further into a reader than noise does.
class Fuzzer {
 public:
  /// Calls `round` so many times, each with the next seed, or for $QUILLORI_FUZZ_SECONDS. It stops at the
  /// first round that fails and names its seed; $QUILLORI_FUZZ_SEED starts from there.
  static void run(int rounds, const std::function<void(Fuzzer&)>& round);

  base::Random& random() { return random_; }

  /// A few values replaced, shifted, dropped or doubled, also inside texts that are JSON themselves.
  base::Json mutated(base::Json document);
  /// A few bytes changed, or pieces cut out or repeated.
  std::string garbled(std::string text);
  /// JSON text that is mostly mutated, and now and then garbled.
  std::string damaged(const std::string& text);

  /// The input that was made last, for the message of a failure.
  const std::string& latest() const { return latest_; }

 private:
  explicit Fuzzer(std::uint64_t seed) : random_(seed) {}

  int changeCount();
  base::Json& somewhereIn(base::Json& value);
  void change(base::Json& document);
  void reshape(base::Json& container);
  void alter(base::Json& leaf);
  void garble(std::string& text);

  base::Random random_;
  std::string latest_;
  int inputs_ = 0;
};

}  // namespace quillori::test
