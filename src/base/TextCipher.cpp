/*
 * Turns text into base64 cipher text and back through OpenSSL. A pass phrase is hashed into a key
 * and an initialisation vector, which two contexts hold, one for each way. Enciphering runs the
 * forward context and then encodes; deciphering decodes first and then runs the backward one, and
 * a failure in either step gives nothing. Both methods are const yet change the context they use.
 */
#include "base/TextCipher.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace quillori::base {
namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bufferOf(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

std::string toBase64(std::string_view bytes) {
  // Each group of 3 bytes, even a started one, becomes 4 characters: 16 bytes give 18 / 3 * 4 =
  // 24. The zero that EVP_EncodeBlock adds lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(bufferOf(text), bytesOf(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  const int size = EVP_DecodeBlock(bufferOf(bytes), bytesOf(text), static_cast<int>(text.size()));
  // OpenSSL counts the filling as bytes of the result.
  const int filling = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // A failed decode returns -1 and so ends here too. 24 characters ending in "==" decode to 18
  // bytes, of which 16 are kept.
  if (size < filling) return std::nullopt;
  bytes.resize(size - filling);
  return bytes;
}

}  // namespace

/// AES-256-CBC one way. The key schedule is set up once, as a word search runs this many thousands of times.
class TextCipher::Direction {
 public:
  Direction(std::string_view passPhrase, bool enciphers) {
    std::array<unsigned char, SHA512_DIGEST_LENGTH> digest{};
    SHA512(bytesOf(passPhrase), passPhrase.size(), digest.data());
    std::copy_n(digest.begin() + kKeySize, kBlockSize, initialisationVector_.begin());
    if (!context_ ||
        !EVP_CipherInit_ex2(context_.get(), EVP_aes_256_cbc(), digest.data(), nullptr, enciphers, nullptr)) {
      throw std::runtime_error("OpenSSL offers no AES-256-CBC");
    }
  }

  std::optional<std::string> run(std::string_view input) {
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes in give 32 out.
    std::string output(input.size() + kBlockSize, '\0');
    int body = 0;
    int tail = 0;
    EVP_CIPHER_CTX* context = context_.get();
    // Passing no cipher and no key keeps the key schedule; setting the vector again restarts the
    // chain, so no result depends on the text before it.
    if (!EVP_CipherInit_ex2(context, nullptr, nullptr, initialisationVector_.data(), kSameDirection,
                            nullptr) ||
        !EVP_CipherUpdate(context, bufferOf(output), &body, bytesOf(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(context, bufferOf(output) + body, &tail)) {
      return std::nullopt;
    }
    output.resize(body + tail);
    return output;
  }

 private:
  static constexpr int kSameDirection = -1;

  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context_{EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free};
  std::array<unsigned char, kBlockSize> initialisationVector_{};
};

TextCipher::TextCipher(std::string_view passPhrase)
    : forward_(std::make_unique<Direction>(passPhrase, true)),
      backward_(std::make_unique<Direction>(passPhrase, false)) {}

// These are defined here because deleting a Direction needs its complete type.
TextCipher::TextCipher(TextCipher&&) noexcept = default;
TextCipher& TextCipher::operator=(TextCipher&&) noexcept = default;
TextCipher::~TextCipher() = default;

std::string TextCipher::encipher(std::string_view text) const {
  // If OpenSSL fails, value() throws std::bad_optional_access.
  return toBase64(forward_->run(text).value());
}

std::optional<std::string> TextCipher::decipher(std::string_view stored) const {
  const auto bytes = fromBase64(stored);
  return bytes ? backward_->run(*bytes) : std::nullopt;
}

}  // namespace quillori::base
