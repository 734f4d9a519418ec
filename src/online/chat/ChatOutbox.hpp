#pragma once

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.hpp"
#include "online/chat/ChatLog.hpp"

namespace quillori {

class App;
struct Debt;

/// The open chat of a match, as the outbox sees it.
class ChatReader {
 public:
  virtual ~ChatReader() = default;
  virtual const std::string& roomId() const = 0;
  /// The services have stored one of the player's messages.
  virtual void takeStored(const base::Field& record) = 0;
  /// Messages given up, their words in the order in which they were written.
  virtual void giveBack(const std::string& text) = 0;
};

/// The player's messages that the services have not stored yet. Each is written into the journal before it
/// leaves, and goes under its key until the services answer it or the player gives it up, whether its chat
/// is open or not: across a leave of the table while the account stays signed in, and by the journal's own
/// sending across a close and a sign-out. The services store a match's messages in the order in which they
/// come, so one goes only once those written before it in that match are answered. A message given up goes
/// back to its match's chat box, at once or when that chat opens next, and the same words sent again go
/// under the same key.
class ChatOutbox {
 public:
  explicit ChatOutbox(App& app);

  /// Sends a message after those of its match that are still on their way. False, and nothing goes, when
  /// the journal holds as many messages as it can.
  bool send(const std::string& roomId, const std::string& text);
  /// Whether a chat notice with this mark was sent from this device.
  bool isOwnMark(std::string_view mark) const;

  /// The chat of a match has opened, and takes what was given back meanwhile; or it has gone.
  void attend(ChatReader& reader);
  void leave(const ChatReader& reader);
  /// The account is signing out: what it owes stays in the journal, which sends it.
  void clear();

 private:
  bool isSending(std::string_view roomId) const { return sending_.contains(roomId); }
  void sendNext(const std::string& roomId);
  void onStored(const std::string& roomId, const base::Field& record, const std::string& mark);
  void giveUp(const std::string& roomId, const std::string& key, const std::string& onItsWay);
  std::string textOf(const Debt& debt) const;

  App& app_;
  /// Enciphers what goes and reads what the services stored; it keeps no message.
  ChatLog cipher_;
  std::set<std::string, std::less<>> sending_;
  /// The words given up in matches whose chat was not open, for the next time it is.
  std::map<std::string, std::string, std::less<>> givenBack_;
  ChatReader* reader_ = nullptr;
  /// The marks of the notices that this device has sent, whose echoes fetch nothing.
  std::vector<std::string> sentMarks_;
  std::time_t lastNotice_ = 0;
};

}  // namespace quillori
