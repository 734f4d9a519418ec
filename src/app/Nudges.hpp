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
  /// Drawn afresh for each notice, so that the device that sent it knows it again, and so that two notices
  /// of one account in one second differ.
  std::string mark;
};

using Nudge = std::variant<std::monostate, TurnNotice, ChatNotice>;

/// `onAnswered` is called once the relay has taken the notice for the room.
void sendTurnNotice(App& app, const std::string& opponentId, std::function<void()> onAnswered = {});
/// The relay passes a value on only when it has changed, so each notice needs a `time` and a `mark` of its
/// own: the account's other devices may write within the same second.
void sendChatNotice(App& app, std::time_t time, const std::string& mark);

/// Nothing when the properties hold no notice, or one that cannot be read.
Nudge readNudge(const services::RelayProperties& changed);

}  // namespace quillori
