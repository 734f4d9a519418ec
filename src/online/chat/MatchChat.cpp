#include "online/chat/MatchChat.hpp"

#include <algorithm>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"
#include "data/layout/MatchChat.hpp"
#include "online/chat/ChatBubbles.hpp"
#include "online/chat/ChatLog.hpp"
#include "services/Call.hpp"

namespace quillori {

using base::Field;
using services::Action;
using services::Reply;

class MatchChat::View : public ChatReader {
 public:
  View(engine::Scope& scope, App& app, const engine::Group& parent, ChatOutbox& outbox)
      : scope_(scope),
        app_(app),
        outbox_(outbox),
        roomId_(app.room.value().id),
        started_(app.room.value().started),
        isHistoryHeld_(app.player.selection.matchEntry == MatchEntry::New),
        log_(app.settings.chatPassPhrase),
        root_(scope.group(parent, {.visible = false})),
        bubbles_(app, root_) {
    widgets::createBackground(app, root_, data::MATCHCHAT::BG.on(app.metrics.isNotched)).toBack();
    app.headerBar->setChatDraft("");
    outbox_.attend(*this);
    // The view itself may outlive the game's modules by a moment; its scope closes before they go.
    scope.onClose([this] { outbox_.leave(*this); });
    askQuietly(Action::GetUnreadCount, [this](const Field& count) {
      if (count.integer() > 0) getChat();
    });
  }
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  const std::string& roomId() const override { return roomId_; }

  void takeStored(const Field& record) override {
    isSending_ = false;
    log_.insert(record);
    refresh();
  }

  void giveBack(const std::string& text) override {
    isSending_ = false;
    const std::string typedSince = app_.headerBar->chatDraft();
    app_.headerBar->setChatDraft(typedSince.empty() ? text : text + " " + typedSince);
  }

  void show(ChatOptions options, std::function<void()> onBack) {
    canSend_ = options.canSend;
    isSending_ = false;
    app_.navigator().enter(GameState::MatchChat);
    app_.headerBar->setGroup(scope_, HeaderGroup::MatchChat,
                             {.onBack = std::move(onBack), .onSend = [this] { sendChat(); }});
    showTextField(true);
    app_.headerBar->showSendButton(canSend_);
    root_.setVisible(true);
    bubbles_.show(log_.shownChats());
    bubbles_.scrollToEnd();
    setUnread(0);
  }

  void hide() {
    if (!root_.visible()) return;
    root_.setVisible(false);
    app_.engine.dismissKeyboard();
    app_.onlineMatch->afterChatHide();
  }

  void showTextField(bool shown) const { app_.headerBar->showChatBox(shown && canSend_); }

  void resumeChat() { fetchHistory({.number = alertNumbers::kChat}); }

  /// The player has written on another device: only the history holds what they sent. It asks quietly, for
  /// the table may be all that shows.
  void getOwnChat(std::string_view noticeMark) {
    if (!noticeMark.empty() && outbox_.isOwnMark(noticeMark)) return;
    fetchHistory({.endsSilently = true});
  }

  /// Asks for what came after the newest message to the player held here, so that a message that another
  /// device of the player has fetched comes to this one too. A device that holds none gets them all, of which
  /// those that the history has brought meanwhile stay where they are. News is what no device had fetched,
  /// and, once the history is here, a message to the player that this device did not hold: another device
  /// of the player may have fetched it first, but not shown it here.
  void getChat() {
    // Only the messages to this player count: one that it sends meanwhile may be newer than one it is sent.
    base::Date after = started_;
    for (const ChatMessage& message : log_.chats()) {
      if (message.receiver == app_.playerId()) after = std::max(after, message.time);
    }
    askQuietly(Action::GetUnreadChat, {{"after", after.text()}}, [this](const Field& records) {
      int fresh = 0;
      for (const Field& record : records.list()) {
        const bool isHeld = log_.holds(record);
        if (isHeld || log_.insert(record)) fresh += isNews(record, !isHeld) ? 1 : 0;
      }
      takeNews(fresh);
    });
  }

 private:
  /// Every message so far, in the order in which they were sent, which this list then shows. Each copy is
  /// kept, so that the history's order wins over the order of arrival.
  void fetchHistory(Site site) {
    request(app_, scope_, site, Action::ResumeChatRoom, {{"roomid", roomId_}}, [this](const Reply& reply) {
      int fresh = 0;
      for (const Field& record : reply.results()["chats"].listOrEmpty()) {
        const bool isHeld = log_.holds(record);
        if (log_.insert(record)) fresh += isNews(record, !isHeld) ? 1 : 0;
      }
      isHistoryHeld_ = true;
      takeNews(fresh);
    });
  }

  /// Whether a record just taken in is news to the player: a message to them that no device had fetched, or,
  /// once the history is here, one that this device did not hold, since another device of the player may
  /// have fetched it first but not shown it here. Whichever fetch brings it first, it is news once.
  /// Despite its name, `isUnread` is 0 for a message that is fetched for the first time.
  bool isNews(const Field& record, bool isNewHere) {
    const Field receiver = record["receiver"];
    if (receiver["PlayFabId"].text() != app_.playerId()) return false;
    if (!(isNewHere && isHistoryHeld_) && receiver["isUnread"].integerOr(0) != 0) return false;
    const std::optional<ChatMessage> message = log_.read(record);
    if (!message || std::ranges::find(told_, *message) != told_.end()) return false;
    told_.push_back(*message);
    return true;
  }

  /// The badge counts what came while the chat was not on show.
  void takeNews(int fresh) {
    if (fresh > 0 && !root_.visible()) setUnread(unread_ + fresh);
    refresh();
  }

  /// The listener hears nothing of a request that keeps failing: the next nudge or pull asks again.
  void askQuietly(Action action, std::function<void(const Field& results)> listener) {
    askQuietly(action, {}, std::move(listener));
  }

  void askQuietly(Action action, services::Params params,
                  std::function<void(const Field& results)> listener) {
    params.emplace_back("roomid", roomId_);
    request(app_, scope_, {.endsSilently = true}, action, params,
            [listener = std::move(listener)](const Reply& reply) { listener(reply.results()); });
  }

  /// Send does nothing while the message sent since the chat opened is on its way. One sent meanwhile, in a
  /// chat opened again, goes after those of the match that are still on their way.
  void sendChat() {
    const std::string text = app_.headerBar->chatDraft();
    if (text.empty() || isSending_) return;
    isSending_ = true;
    app_.headerBar->setChatDraft("");
    app_.engine.dismissKeyboard();
    if (outbox_.send(roomId_, text)) return;
    // So many are on their way already that this one waits with the player.
    giveBack(text);
    const data::Texts& texts = app_.texts();
    notices::show(app_, scope_, texts.titles.sendError, texts.messages.notDelivered);
  }

  /// Bubbles are made only while they can be seen.
  void refresh() {
    if (root_.visible()) bubbles_.show(log_.shownChats());
  }

  void setUnread(int count) {
    unread_ = app_.unreadChats = count;
    app_.headerBar->showUnreadCount(count);
  }

  engine::Scope& scope_;
  App& app_;
  ChatOutbox& outbox_;
  std::string roomId_;
  /// Where a device that holds no message begins to ask.
  base::Date started_;
  /// Whether the messages from before this table opened are here: a new match has none.
  bool isHistoryHeld_;
  ChatLog log_;
  /// The messages to the player that have been news once.
  std::vector<ChatMessage> told_;
  engine::Group root_;
  ChatBubbles bubbles_;
  bool canSend_ = true;
  int unread_ = 0;
  bool isSending_ = false;
};

MatchChat::MatchChat(App& app) : MatchChatScreen(app), outbox_(app), view_(app.scope) {}

void MatchChat::init(const engine::Group& parent) {
  view_.open(app_, parent, outbox_);
}

void MatchChat::onSignOut() {
  outbox_.clear();
}

void MatchChat::show(ChatOptions options) {
  if (view_) view_->show(options, [this] { backKey(); });
}

void MatchChat::hide() {
  if (view_) view_->hide();
}

void MatchChat::backKey() {
  hide();
}

void MatchChat::resumeChat() {
  if (view_) view_->resumeChat();
}

void MatchChat::getChat() {
  if (view_) view_->getChat();
}

void MatchChat::getOwnChat(std::string_view noticeTime) {
  if (view_) view_->getOwnChat(noticeTime);
}

void MatchChat::showTextField(bool shown) {
  if (view_) view_->showTextField(shown);
}

}  // namespace quillori
