#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/Random.hpp"

struct evp_cipher_ctx_st;

namespace quillori::server {

/// ChaCha20's key stream under one 256-bit key, as draws of 64 bits. What it gives away tells nothing of the
/// key, and so nothing of what it will give next.
class KeyStream final : public base::Random {
 public:
  using Key = std::array<unsigned char, 32>;

  explicit KeyStream(const Key& key);
  ~KeyStream() override;

  /// The stream's next eight bytes, the first of them lowest.
  std::uint64_t next() override;

 private:
  struct Free {
    void operator()(evp_cipher_ctx_st* cipher) const;
  };

  static constexpr std::size_t kBlockBytes = 512;

  std::unique_ptr<evp_cipher_ctx_st, Free> cipher_;
  std::array<unsigned char, kBlockBytes> block_{};
  std::size_t used_ = block_.size();
};

/// 256 bits from the system's cryptographic source. Throws std::runtime_error when it has none to give.
KeyStream::Key systemKey();

/// Where the services' decks, shuffles and random opponents come from.
///
/// Without a seed, every deal, shuffle or pick gets a stream of its own under a fresh key from the system's
/// cryptographic source: a player who sees every card of one room learns nothing of the cards still closed,
/// nor of any other room's. A seed instead gives the game's own replayable generator, for tests.
class Chance {
 public:
  explicit Chance(std::optional<std::uint64_t> seed);

  /// The generator for one deal, shuffle or pick. It serves until the next call.
  base::Random& fresh();

 private:
  std::optional<base::Random> seeded_;
  std::optional<KeyStream> stream_;
};

}  // namespace quillori::server
