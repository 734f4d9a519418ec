#include "online/chat/ChatLog.hpp"

#include <algorithm>

#include "base/Utf8.hpp"
#include "rules/RoomJson.hpp"

namespace quillori {

bool ChatLog::insert(const base::Field& record) {
  const std::optional<ChatMessage> message = read(record);
  if (!message) return false;
  chats_.push_back(*message);
  return true;
}

bool ChatLog::holds(const base::Field& record) const {
  const std::optional<ChatMessage> message = read(record);
  return message && std::ranges::find(chats_, *message) != chats_.end();
}

// A copy has the time and the receiver of the message, and its words too: two messages sent within one
// second are both shown. A fetch answered late may bring older messages after newer ones, so the back-end's
// times give the order, and messages of one second keep the order of their last copies.
std::vector<ChatMessage> ChatLog::shownChats() const {
  std::vector<ChatMessage> shown;
  for (auto message = chats_.begin(); message != chats_.end(); ++message) {
    if (std::find(std::next(message), chats_.end(), *message) == chats_.end()) shown.push_back(*message);
  }
  std::ranges::stable_sort(shown, {}, &ChatMessage::time);
  return shown;
}

std::optional<ChatMessage> ChatLog::read(const base::Field& record) const {
  try {
    const std::optional<std::string> text = cipher_.decipher(record["text"].text());
    // Another pass phrase sometimes deciphers to noise, which is hardly ever UTF-8.
    if (!text || !base::isValidUtf8(*text)) return std::nullopt;
    return ChatMessage{record["receiver"]["PlayFabId"].text(), *text, rules::readDate(record["time"])};
  } catch (const base::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace quillori
