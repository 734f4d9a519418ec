#pragma once

#include <cstddef>
#include <cstdint>

namespace quillori::base {

/// The game's source of chance. A seed gives the same draws with every compiler and library, so a run can be
/// replayed anywhere; those draws are not fit for secrets, and the few who need that draw their bits
/// elsewhere by overriding next().
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  virtual ~Random() = default;

  /// A copy would silently repeat the draws.
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  Random(Random&&) = default;
  Random& operator=(Random&&) = default;

  /// 64 random bits.
  virtual std::uint64_t next();

  /// From 0 to `count` - 1. `count` must be positive.
  std::size_t below(std::size_t count);

  /// From `low` to `high`, both included.
  int between(int low, int high);

  /// From `low` up to, but not including, `high`.
  double real(double low = 0, double high = 1);

  bool coinFlip() { return below(2) == 1; }

  /// One element of a list that is not empty.
  template <typename List>
  auto pick(const List& list) {
    return list[below(list.size())];
  }

 protected:
  /// For a generator that draws its bits elsewhere.
  Random() = default;

 private:
  std::uint64_t state_ = 0;
};

}  // namespace quillori::base
