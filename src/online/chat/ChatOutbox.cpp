#include "online/chat/ChatOutbox.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Journal.hpp"
#include "app/Nudges.hpp"
#include "app/Settings.hpp"
#include "data/Texts.hpp"
#include "services/Reply.hpp"

namespace quillori {
namespace {

using base::Field;

std::string joined(const std::string& earlier, const std::string& later) {
  if (earlier.empty()) return later;
  return later.empty() ? earlier : earlier + " " + later;
}

/// What a message written into the journal says: its room, its enciphered words and its mark.
std::string paramOf(const Debt& debt, const char* name) {
  try {
    const base::Json body = base::parseJson(debt.body);
    return Field(body, "chat message")["_params"][name].textOr("");
  } catch (const base::JsonError&) {
    return "";
  }
}

}  // namespace

ChatOutbox::ChatOutbox(App& app) : app_(app), cipher_(app.settings.chatPassPhrase) {}

bool ChatOutbox::send(const std::string& roomId, const std::string& text) {
  Journal& journal = *app_.journal;
  // The words of a message given up, sent again unchanged, go under its key: only its answer may have been
  // lost. Other words take the place of what was given up.
  bool isAgain = false;
  for (const Debt& debt : journal.messagesOf(roomId)) {
    if (!debt.held) continue;
    if (!isAgain && textOf(debt) == text) {
      isAgain = true;
      journal.hold(debt.key, false);
    } else {
      journal.forget(debt.key);
    }
  }
  if (!isAgain) {
    // The services nudge the match's tables with the message's mark, which this phone knows for its own.
    const std::string mark = services::uniqueText();
    const auto written =
        journal.write(Owed::ChatMessage, services::Action::SendChat,
                      {{"roomid", roomId}, {"chat", cipher_.encipher(text)}, {"mark", mark}}, roomId);
    if (!written) return false;
    sentMarks_.push_back(mark);
  }
  if (!isSending(roomId)) sendNext(roomId);
  return true;
}

bool ChatOutbox::isOwnMark(std::string_view mark) const {
  return std::ranges::find(sentMarks_, mark) != sentMarks_.end();
}

void ChatOutbox::attend(ChatReader& reader) {
  reader_ = &reader;
  const auto given = givenBack_.find(reader.roomId());
  if (given == givenBack_.end()) return;
  const std::string text = given->second;
  givenBack_.erase(given);
  reader.giveBack(text);
}

void ChatOutbox::leave(const ChatReader& reader) {
  if (reader_ == &reader) reader_ = nullptr;
}

void ChatOutbox::clear() {
  sending_.clear();
  givenBack_.clear();
  sentMarks_.clear();
  reader_ = nullptr;
}

// The sending goes on while the account stays signed in, whatever the player does meanwhile; it gives up
// only when the player does at its alert, or when it meets no connection, which the player is told of.
void ChatOutbox::sendNext(const std::string& roomId) {
  std::vector<Debt> owed = app_.journal->messagesOf(roomId);
  std::erase_if(owed, [](const Debt& debt) { return debt.held; });
  if (owed.empty()) {
    sending_.erase(roomId);
    return;
  }
  sending_.insert(roomId);
  const Debt& next = owed.front();
  const auto onGiveUp = [this, roomId, key = next.key, text = textOf(next)] { giveUp(roomId, key, text); };
  app_.journal->pay(app_.session,
                    {.alert = {.title = &data::AlertTitles::sendError,
                               .message = &data::AlertMessages::notDelivered,
                               .giveUpButton = &data::AlertButtons::cancel},
                     .onExhausted =
                         [onGiveUp](bool online) {
                           if (!online) onGiveUp();
                         },
                     .onGiveUp = onGiveUp},
                    next, [this, roomId, mark = paramOf(next, "mark")](const services::Reply& reply) {
                      const Field record = reply.results();
                      // An answer that cannot be read is none: the message goes again under its key.
                      if (!cipher_.read(record)) record.fail("is no chat message that this phone can read");
                      onStored(roomId, record, mark);
                      sendNext(roomId);
                    });
}

void ChatOutbox::onStored(const std::string& roomId, const Field& record, const std::string& mark) {
  // Only the match's own table tells its relay room; the services nudge the tables themselves too.
  if (reader_ == nullptr || reader_->roomId() != roomId) return;
  reader_->takeStored(record);
  lastNotice_ = std::max(app_.engine.wallTime(), lastNotice_ + 1);
  sendChatNotice(app_, lastNotice_, mark);
}

// What was given up goes back to the chat box, and so does the rest of the match's messages, which would
// otherwise go after a message that the player may write anew. The one on its way may have been answered
// with a refusal, which the journal no longer keeps.
void ChatOutbox::giveUp(const std::string& roomId, const std::string& key, const std::string& onItsWay) {
  sending_.erase(roomId);
  const std::vector<Debt> owed = app_.journal->messagesOf(roomId);
  std::string text = std::ranges::find(owed, key, &Debt::key) == owed.end() ? onItsWay : "";
  for (const Debt& debt : owed) {
    if (debt.held) continue;
    text = joined(text, textOf(debt));
    app_.journal->hold(debt.key);
  }
  if (text.empty()) return;
  if (reader_ != nullptr && reader_->roomId() == roomId) return reader_->giveBack(text);
  givenBack_[roomId] = joined(givenBack_[roomId], text);
}

std::string ChatOutbox::textOf(const Debt& debt) const {
  return cipher_.decipher(paramOf(debt, "chat")).value_or("");
}

}  // namespace quillori
