#include "online/chat/ChatLog.hpp"

#include <algorithm>

#include "rules/RoomJson.hpp"
#include "rules/Utf8.hpp"

namespace quillori {

bool ChatLog::insertChat(const rules::Field& record) {
  const std::optional<ChatMessage> message = read(record);
  if (!message) return false;
  if (std::ranges::find(chats_, *message) == chats_.end()) {
    chats_.insert(std::ranges::upper_bound(chats_, message->time, {}, &ChatMessage::time), *message);
  }
  return true;
}

std::optional<ChatMessage> ChatLog::read(const rules::Field& record) const {
  try {
    const std::optional<std::string> text = cipher_.decipher(record["text"].text());
    // Another pass phrase sometimes deciphers to noise, which is hardly ever UTF-8.
    if (!text || !rules::isValidUtf8(*text)) return std::nullopt;
    return ChatMessage{record["receiver"]["PlayFabId"].text(), *text, rules::readDate(record["time"])};
  } catch (const rules::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace quillori
