#pragma once

#include "app/screens/Match.hpp"
#include "engine/Showing.hpp"
#include "online/chat/ChatOutbox.hpp"

namespace quillori {

/// The chat of an online match. The back-end stores its messages, which only the two games can read; a nudge
/// through the relay tells the other side to fetch them.
class MatchChat : public MatchChatScreen {
 public:
  explicit MatchChat(App& app);

  void init(const engine::Group& parent) override;
  void show(ChatOptions options) override;
  void hide() override;
  void backKey() override;
  void resumeChat() override;
  void getChat() override;
  void getOwnChat(std::string_view noticeMark) override;
  void destroyChat() override { view_.close(); }
  void showTextField(bool shown) override;
  void onSignOut() override;

 private:
  class View;
  ChatOutbox outbox_;
  engine::Showing<View> view_;
};

}  // namespace quillori
