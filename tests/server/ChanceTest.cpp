// The system's source is replaced here through the one interface that OpenSSL offers for it.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <algorithm>
#include <cstring>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "rules/NewRoom.hpp"
#include "server/Chance.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using server::KeyStream;

/// Draws that lie where the key stream's bytes do, the first byte lowest.
std::vector<std::uint64_t> draws(base::Random& random, int count) {
  std::vector<std::uint64_t> drawn;
  std::generate_n(std::back_inserter(drawn), count, [&] { return random.next(); });
  return drawn;
}

std::vector<std::uint64_t> wordsOf(const std::vector<unsigned char>& bytes) {
  std::vector<std::uint64_t> words(bytes.size() / 8);
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
    words[byte / 8] |= std::uint64_t{bytes[byte]} << (8 * (byte % 8));
  }
  return words;
}

std::vector<unsigned char> fromHex(std::string_view hex) {
  std::vector<unsigned char> bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
  }
  return bytes;
}

TEST(KeyStream, IsChaCha20) {
  // The published test vectors of the block function, with the block counter and the nonce at 0.
  KeyStream zeros(KeyStream::Key{});
  const auto stream = draws(zeros, 16);
  EXPECT_EQ(std::vector(stream.begin(), stream.begin() + 8),
            wordsOf(fromHex("76b8e0ada0f13d90405d6ae55386bd28bdd219b8a08ded1aa836efcc8b770dc7"
                            "da41597c5157488d7724e03fb8d84a376a43b8f41518a11cc387b669b2ee6586")));
  EXPECT_EQ(std::vector(stream.begin() + 8, stream.end()),
            wordsOf(fromHex("9f07e7be5551387a98ba977c732d080dcb0f29a048e3656912c6533e32ee7aed"
                            "29b721769ce64e43d57133b074d839d531ed1f28510afb45ace10a1f4b794d6f")));

  KeyStream::Key lastBitSet{};
  lastBitSet.back() = 1;
  KeyStream one(lastBitSet);
  EXPECT_EQ(draws(one, 16)[8], wordsOf(fromHex("3aeb5224ecf84992"))[0]) << "the second block of another key";

  // A stream goes on past what it keeps at hand.
  constexpr int kDraws = 1000;
  std::vector<unsigned char> expected(8 * kDraws), zeroText(expected.size());
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  const std::array<unsigned char, 16> counterAndNonce{};
  int length = 0;
  ASSERT_EQ(EVP_EncryptInit_ex(cipher, EVP_chacha20(), nullptr, lastBitSet.data(), counterAndNonce.data()),
            1);
  ASSERT_EQ(
      EVP_EncryptUpdate(cipher, expected.data(), &length, zeroText.data(), static_cast<int>(zeroText.size())),
      1);
  EVP_CIPHER_CTX_free(cipher);
  KeyStream again(lastBitSet);
  EXPECT_EQ(draws(again, kDraws), wordsOf(expected));
}

TEST(Chance, WithASeedReplaysTheGamesOwnGenerator) {
  server::Chance chance(42);
  base::Random replay(42);
  std::vector<std::uint64_t> drawn;
  for (int deal = 0; deal < 3; ++deal) {
    std::ranges::copy(draws(chance.fresh(), 5), std::back_inserter(drawn));
  }
  EXPECT_EQ(drawn, draws(replay, 15));
}

/// Stands in for the system's cryptographic source while it lives. Every request for 32 bytes, the size of a
/// key, gets `key`; the others get the game's own draws, so that tickets and ids stay distinct.
class SystemSource {
 public:
  explicit SystemSource(const KeyStream::Key& key) : key_(key) {
    current_ = this;
    RAND_set_rand_method(&kMethod);
  }
  ~SystemSource() {
    RAND_set_rand_method(nullptr);
    current_ = nullptr;
  }
  SystemSource(const SystemSource&) = delete;
  SystemSource& operator=(const SystemSource&) = delete;

  int keysGiven() const { return keysGiven_; }

 private:
  static int bytes(unsigned char* out, int count) {
    SystemSource& source = *current_;
    if (count == static_cast<int>(source.key_.size())) {
      ++source.keysGiven_;
      std::ranges::copy(source.key_, out);
    } else {
      std::generate_n(out, count, [&] { return static_cast<unsigned char>(source.filler_.next()); });
    }
    return 1;
  }
  static int status() { return 1; }

  static inline SystemSource* current_ = nullptr;
  static constexpr RAND_METHOD kMethod = {nullptr, bytes, nullptr, nullptr, bytes, status};

  KeyStream::Key key_;
  int keysGiven_ = 0;
  base::Random filler_{1};
};

class UnseededServer : public ServerFixture {
 protected:
  UnseededServer() {
    options.seed.reset();
    restart();
  }
};

std::vector<std::string> lettersOf(const std::vector<rules::Card>& cards) {
  std::vector<std::string> letters;
  std::ranges::transform(cards, std::back_inserter(letters), &rules::Card::letter);
  return letters;
}

TEST_F(UnseededServer, DealsEveryRoomFromAKeyOfItsOwnFromTheSystemsCryptographicSource) {
  KeyStream::Key key;
  std::ranges::copy(fromHex("c0ffee0123456789abcdef00112233445566778899aabbccddeeff0102030405"), key.begin());
  SystemSource source(key);
  const rules::Room first = ann.challenge(bob);
  // A deal and the shuffle of the closed cards as the room is stored.
  EXPECT_EQ(source.keysGiven(), 2);

  // Those 256 bits are all there is to a deck: ChaCha20 under them deals it, and the same bits would deal the
  // same deck to any other room, whatever came before. So one room's cards tell nothing of another's.
  KeyStream stream(key);
  const auto deck = rules::shuffledDeck(first.language, stream);
  EXPECT_EQ(lettersOf({first.cards.begin(), first.cards.begin() + 2 * rules::kColumns}),
            lettersOf({deck.begin(), deck.begin() + 2 * rules::kColumns}));
  const rules::Room second = bob.challenge(ann);
  EXPECT_EQ(source.keysGiven(), 4);
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(lettersOf(second.cards), lettersOf(first.cards));
}

}  // namespace
}  // namespace quillori::test
