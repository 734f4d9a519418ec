#include "server/live/Notifications.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "rules/DisplayName.hpp"
#include "server/Routes.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

using rules::Action;
using rules::Room;

/// The relay property in which the open tables of a match nudge each other.
constexpr const char* kNudgeProperty = "data";

/// The payload's `ev`.
enum class Event { Invitation = 1, YourTurn = 2, Finished = 3, Chat = 4, Poke = 6, Quit = 7 };

bool isOpponentListening(Call& call, const Room& room) {
  const auto& opponent = room.opponentOf(call.player).PlayFabId;
  return call.state.mailboxes.isListening(opponent) &&
         call.db.number("SELECT push_enabled FROM players WHERE id = ?", {opponent}) == 1;
}

/// `deed` is the message without its subject, the caller's name.
void send(Call& call, const Room& room, std::string_view deed, const JsonText& data) {
  // Names stored before they were checked may show nothing, or turn the message around.
  const auto& name = room.player(call.player).DisplayName;
  const bool isShown = rules::faultOfName(name) == rules::NameFault::None;
  const Json message = fmt::format("{} {}", isShown ? name : "Your opponent", deed);
  call.pushes.push_back(
      {room.opponentOf(call.player).PlayFabId, JsonText::object({{"message", message}, {"data", data}})});
}

std::string describe(const rules::LastAction& action) {
  switch (action.id) {
    case Action::Save: return fmt::format("saved the word {}", action.value);
    case Action::Submit: return fmt::format("played {} for {} points", action.value, action.point);
    case Action::Swap:
      return fmt::format("swapped {} {}", action.point, action.point == 1 ? "card" : "cards");
    default: return "passed";
  }
}

JsonText registerPush(Call& call) {
  call.db.change("UPDATE players SET push_enabled = ? WHERE id = ?",
                 {std::int64_t{call.params["enabled"].flag()}, call.player});
  return Json{{"isSuccess", true}};
}

JsonText poll(Call& call) {
  const auto after = call.params["after"].optionalText();
  const auto [cursor, notifications] = call.state.mailboxes.collect(call.player, after);
  if (after && notifications.empty()) {
    call.awaitedTopic = Mailboxes::topicOf(call.player);
    call.heldBody = rules::toText({{"after", *after}});
  }
  return JsonText::object({{"cursor", Json(cursor)}, {"messages", JsonText::list(notifications)}});
}

}  // namespace

void notifyOfTurn(Call& call, const Room& room) {
  if (room.turn == call.player || !isOpponentListening(call, room)) return;
  const auto payload = [&](Event event, const JsonText& refresh) {
    return JsonText::object(
        {{"ev", Json(event)}, {"event", refresh}, {"room", listedForm(room, call.date())}});
  };
  if (room.opponentOf(call.player).invitation) {
    send(call, room, "challenges you to a game of Quillori!", payload(Event::Invitation, {}));
  } else if (room.lastAction.id == Action::Finish) {
    send(call, room, room.completed ? "has finished. See who won!" : "has finished. One last turn for you!",
         payload(Event::Finished, Json(2)));
  } else {
    send(call, room, describe(room.lastAction) + ". It's your turn!", payload(Event::YourTurn, Json(1)));
  }
}

void notifyOfChat(Call& call, const Room& room) {
  if (!isOpponentListening(call, room)) return;
  const auto unread = std::to_string(room.opponentOf(call.player).unReadChat);
  send(call, room, "sent you a message.", Json{{"ev", Event::Chat}, {"roomid", room.id}, {"ur", unread}});
}

void notifyOfPoke(Call& call, const Room& room) {
  if (!isOpponentListening(call, room)) return;
  send(call, room, "poked you. It's your turn!", Json{{"ev", Event::Poke}, {"roomid", room.id}});
}

void notifyOfQuitting(Call& call, const Room& room) {
  // A table open on the match hears of it at once, whether or not its player takes notifications: the
  // relay's nudge to fetch the room, which a declining player, in the lobby, cannot send.
  const Json nudge = {{"key", "turn"},
                      {"turn", room.opponentOf(call.player).PlayFabId},
                      {"updater", call.player},
                      {"time", call.date().text()}};
  call.afterCommit.push_back([&call, id = room.id, nudge = rules::toText(nudge)] {
    if (call.state.relay.announce(id, kNudgeProperty, nudge)) call.news.push_back(Relay::topicOf(id));
  });
  if (!isOpponentListening(call, room)) return;
  send(call, room, room.rejected ? "declined your invitation." : "resigned.",
       Json{{"ev", Event::Quit}, {"roomid", room.id}});
}

void addPush(Routes& routes) {
  routes.actions["registerPush"] = registerPush;
  routes.calls["/push/poll"] = {poll};
}

}  // namespace quillori::server
