#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Date.hpp"
#include "base/Json.hpp"
#include "base/TextCipher.hpp"

namespace quillori {

struct ChatMessage {
  std::string receiver;
  std::string text;
  base::Date time;

  bool operator==(const ChatMessage&) const = default;
};

/// The messages of one match, however often the back-end hands one over. It also keeps the cipher in which
/// they travel.
class ChatLog {
 public:
  explicit ChatLog(std::string_view passPhrase) : cipher_(passPhrase) {}

  std::string encipher(std::string_view text) const { return cipher_.encipher(text); }
  std::optional<std::string> decipher(std::string_view stored) const { return cipher_.decipher(stored); }
  /// Takes in a chat record. False, and nothing is kept, when it cannot be read or deciphered.
  bool insert(const base::Field& record);
  const std::vector<ChatMessage>& chats() const { return chats_; }
  /// Whether a copy of the record's message is here already.
  bool holds(const base::Field& record) const;
  /// What the list shows: each message once, in the order of their times.
  std::vector<ChatMessage> shownChats() const;
  /// The record's message, or nothing when it cannot be read or deciphered.
  std::optional<ChatMessage> read(const base::Field& record) const;

 private:
  base::TextCipher cipher_;
  std::vector<ChatMessage> chats_;
};

}  // namespace quillori
