#pragma once

#include <vector>

#include "engine/widgets/ScrollView.hpp"
#include "online/chat/ChatLog.hpp"

namespace quillori {

class App;

/// The chat's scrolling list of speech bubbles: the opponent's on the left and the player's on the right,
/// each beside its sender's picture.
class ChatBubbles {
 public:
  /// Fills the screen below the header bar.
  ChatBubbles(const App& app, const engine::Group& parent);

  /// Brings the list in line with these messages, and scrolls to its end if any is new.
  void show(const std::vector<ChatMessage>& chats);
  /// Scrolls to the latest message.
  void scrollToEnd() const;

 private:
  void append(const ChatMessage& message);

  const App& app_;
  engine::ScrollView list_;
  std::vector<ChatMessage> shown_;
  float listHeight_ = 0;
};

}  // namespace quillori
