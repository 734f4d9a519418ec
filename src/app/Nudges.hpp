#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <variant>

#include "services/Relay.hpp"

// What the two open screens of an online match tell each other through the relay. A nudge carries no game
// data: whoever gets one asks the back-end.
namespace quillori {

class App;

struct TurnNotice {
  /// Who should fetch the room.
  std::string recipient;
  /// Who sent it, having moved or resigned.
  std::string sender;
};

struct ChatNotice {
  std::string sender;
  /// As `noticeTime` writes it.
  std::string time;
};

using Nudge = std::variant<std::monostate, TurnNotice, ChatNotice>;

/// `onAnswered` is called once the relay has taken the notice for the room.
void sendTurnNotice(App& app, const std::string& opponentId, std::function<void()> onAnswered = {});
/// The relay passes a value on only when it has changed, so each notice needs a `time` of its own.
void sendChatNotice(App& app, std::time_t time);
/// How a notice names its time.
std::string noticeTime(std::time_t time);

/// Nothing when the properties hold no notice, or one that cannot be read.
Nudge readNudge(const services::RelayProperties& changed);

}  // namespace quillori
