#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillori::base {

/// The cipher of the dictionaries, the save file and the chat: AES-256-CBC with PKCS#7 padding, written as
/// base64. The key is the first 32 bytes of the pass phrase's SHA-512 digest and the initialisation vector
/// the next 16, so a text always gives the same result, which dictionary lookups rely on.
///
/// One object serves one thread at a time.
class TextCipher {
 public:
  explicit TextCipher(std::string_view passPhrase);
  TextCipher(TextCipher&&) noexcept;
  TextCipher& operator=(TextCipher&&) noexcept;
  ~TextCipher();

  std::string encipher(std::string_view text) const;
  /// The length of what `encipher` makes of a text of `bytes` bytes.
  static constexpr std::size_t encipheredLength(std::size_t bytes) {
    return ((bytes / 16 + 1) * 16 + 2) / 3 * 4;
  }

  /// Nothing when `stored` is damaged or was made with another pass phrase. The cipher carries no checksum,
  /// so about one such text in 256 deciphers to noise instead.
  std::optional<std::string> decipher(std::string_view stored) const;

 private:
  class Direction;
  std::unique_ptr<Direction> forward_;
  std::unique_ptr<Direction> backward_;
};

}  // namespace quillori::base
