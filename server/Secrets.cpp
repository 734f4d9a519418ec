/*
 * Makes random tokens and keys with OpenSSL, and turns secrets into digests that can be stored.
 * Random text of every kind comes from one helper, which throws rather than return weak output.
 * Passwords go through scrypt, whose result carries its own cost and salt, so that checking one
 * means computing the whole text again and comparing. Other secrets get a plain or keyed SHA-256.
 */
#include "server/Secrets.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <unistd.h>

namespace quillori::server {
namespace {

constexpr std::size_t kTokenLength = 48;
constexpr std::size_t kSaltLength = 32;
constexpr int kScryptBlockSize = 8;
constexpr int kMaxCost = 20;
// Scrypt needs about 128 * block size * 2^cost bytes: 32 MiB at cost 15 and 1 GiB at 20, the
// highest cost that is checked. The limit must stay above that, or OpenSSL refuses the work.
constexpr std::uint64_t kScryptMemoryLimit = std::uint64_t{2} << 30;
constexpr std::size_t kKeyLength = 64;

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string hexOf(const Digest& digest) {
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

// Each character takes a 32-bit draw, so the remainder is even for 16 characters and, for 10,
// uneven by only about one part in 400 million.
std::string randomText(std::size_t length, std::string_view alphabet) {
  std::vector<std::uint32_t> draws(length);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(draws.data()),
                 static_cast<int>(length * sizeof draws[0])) != 1) {
    throw std::runtime_error("the system has no randomness to give");
  }
  std::string text;
  for (const auto draw : draws) {
    text += alphabet[draw % alphabet.size()];
  }
  return text;
}

// The salt is used as the text it is, not decoded from hexadecimal. It must hold no spaces,
// because passwordMatches splits the result at them.
std::string scrypt(std::string_view password, std::string_view salt, int cost) {
  Digest digest;
  if (EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), std::uint64_t{1} << cost,
                     kScryptBlockSize, 1, kScryptMemoryLimit, digest.data(), digest.size()) != 1) {
    throw std::runtime_error("scrypt failed");
  }
  return fmt::format("scrypt {} {} {}", cost, salt, hexOf(digest));
}

}  // namespace

std::string randomHex(std::size_t length) {
  return randomText(length, "0123456789ABCDEF");
}

// The length must be at least 1, since the first digit is drawn apart from the rest.
std::string randomDigits(std::size_t length) {
  return randomText(1, "123456789") + randomText(length - 1, "0123456789");
}

std::string randomToken() {
  return randomHex(kTokenLength);
}

std::string digestOf(std::string_view secret) {
  Digest digest;
  SHA256(bytesOf(secret), secret.size(), digest.data());
  return hexOf(digest);
}

std::string keyedDigestOf(std::string_view key, std::string_view text) {
  Digest digest;
  unsigned int length = digest.size();
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytesOf(text), text.size(), digest.data(),
           &length) == nullptr) {
    throw std::runtime_error("HMAC failed");
  }
  return hexOf(digest);
}

std::string keyIn(const std::filesystem::path& file) {
  // Made whole beside its place and then linked there, so that a key once read never changes, and a server
  // that stops halfway leaves no part of one.
  if (!std::filesystem::exists(file)) {
    const auto draft = std::filesystem::path(file).concat(".draft");
    const auto key = randomHex(kKeyLength);
    // Truncating clears what an earlier, interrupted attempt may have left in the draft.
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The bytes are synced before the link gives them their final name, so that the name does not
    // reach the disk ahead of its contents.
    const bool isWritten = descriptor >= 0 && write(descriptor, key.data(), key.size()) == std::ssize(key) &&
                           fsync(descriptor) == 0;
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    // Another server on the same folder may have linked its own first; then that one holds.
    if (!isWritten || (link(draft.c_str(), file.c_str()) != 0 && errno != EEXIST)) {
      std::error_code ignored;
      std::filesystem::remove(draft, ignored);
      throw std::filesystem::filesystem_error(
          "cannot keep a key", file, std::error_code(isWritten ? errno : error, std::generic_category()));
    }
    std::filesystem::remove(draft);
  }
  std::string key;
  // Read back even when a key was just made, as another server's may have been linked instead.
  std::ifstream(file) >> key;
  if (key.size() != kKeyLength) {
    throw std::filesystem::filesystem_error("cannot read a whole key", file,
                                            std::make_error_code(std::errc::invalid_argument));
  }
  return key;
}

std::string digestPassword(std::string_view password, int cost) {
  return scrypt(password, randomHex(kSaltLength), cost);
}

bool passwordMatches(std::string_view password, const std::string& digest) {
  std::string scheme, salt;
  int cost = 0;
  // The cost is bounded before it is used, as it sets both the shift and the memory taken. The
  // scheme needs no test of its own: the candidate starts with "scrypt", so any other fails the
  // comparison.
  if (!(std::istringstream(digest) >> scheme >> cost >> salt) || cost < 1 || cost > kMaxCost) return false;
  const auto candidate = scrypt(password, salt, cost);
  // The sizes must agree first, because CRYPTO_memcmp reads that many bytes from both. Its time
  // does not depend on where they differ.
  return candidate.size() == digest.size() &&
         CRYPTO_memcmp(candidate.data(), digest.data(), digest.size()) == 0;
}

}  // namespace quillori::server
