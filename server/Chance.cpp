/*
 * Gives random draws either from one seeded generator that lives on between calls, so that a
 * replay needs the same order of calls, or from a new ChaCha20 stream that takes the last one's
 * place at each call to Chance::fresh.
 */
#include "server/Chance.hpp"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace quillori::server {

KeyStream::KeyStream(const Key& key) : cipher_(EVP_CIPHER_CTX_new()) {
  // Each key deals one stream, so its counter and nonce may start at 0.
  constexpr std::array<unsigned char, 16> kCounterAndNonce{};
  if (!cipher_ ||
      EVP_EncryptInit_ex(cipher_.get(), EVP_chacha20(), nullptr, key.data(), kCounterAndNonce.data()) != 1) {
    throw std::runtime_error("ChaCha20 cannot be set up");
  }
}

KeyStream::~KeyStream() = default;

void KeyStream::Free::operator()(evp_cipher_ctx_st* cipher) const {
  EVP_CIPHER_CTX_free(cipher);
}

std::uint64_t KeyStream::next() {
  // used_ starts at the end of the block, so the first draw fills it. 512 bytes then serve 64
  // draws of eight, with none split between two blocks.
  if (used_ == block_.size()) {
    // The cipher's output for a text of zeros is its key stream.
    static constexpr std::array<unsigned char, kBlockBytes> kZeros{};
    int length = 0;
    if (EVP_EncryptUpdate(cipher_.get(), block_.data(), &length, kZeros.data(), kZeros.size()) != 1 ||
        length != static_cast<int>(block_.size())) {
      throw std::runtime_error("ChaCha20 has failed");
    }
    used_ = 0;
  }
  std::uint64_t bits = 0;
  for (int byte = 0; byte < 8; ++byte) {
    // Bytes 01 02 followed by six zeros give 0x0201, or 513, whatever the machine's byte order.
    bits |= std::uint64_t{block_[used_++]} << (8 * byte);
  }
  return bits;
}

KeyStream::Key systemKey() {
  KeyStream::Key key;
  if (RAND_priv_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    throw std::runtime_error("the system has no randomness to give");
  }
  return key;
}

Chance::Chance(std::optional<std::uint64_t> seed) {
  if (seed) seeded_.emplace(*seed);
}

base::Random& Chance::fresh() {
  if (seeded_) return *seeded_;
  return stream_.emplace(systemKey());
}

}  // namespace quillori::server
