#include "server/live/Notifications.hpp"

#include <functional>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "rules/DisplayName.hpp"
#include "rules/PushTexts.hpp"
#include "server/Routes.hpp"
#include "server/Secrets.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

using rules::Action;
using rules::Room;

/// The relay property in which the open tables of a match nudge each other.
constexpr const char* kNudgeProperty = "data";

/// The payload's `ev`.
enum class Event { Invitation = 1, YourTurn = 2, Finished = 3, Chat = 4, Poke = 6, Quit = 7 };

/// What a device has asked for. A device that has not registered, or a game that names no device, has the
/// account's switch, as the last `registerPush` of any of its devices left it, and English.
struct Wish {
  bool enabled = false;
  rules::Language language = rules::Language::English;
};

Wish wishOf(Call& call, const std::string& player, const std::string& device) {
  if (!device.empty()) {
    auto rows = call.db.query("SELECT enabled, language FROM push_devices WHERE token = ? AND player = ?",
                              {device, player});
    if (rows.next()) {
      return {rows.number(0) == 1, rules::languageOf(rows.text(1)).value_or(rules::Language::English)};
    }
  }
  return {call.db.number("SELECT push_enabled FROM players WHERE id = ?", {player}) == 1};
}

bool isOpponentListening(Call& call, const Room& room) {
  return !call.state.mailboxes.devicesOf(room.opponentOf(call.player).playerId).empty();
}

/// Words a notification for the caller's opponent, from the texts of a language and the caller's name.
using Wording = std::function<std::string(const rules::PushTexts&, const std::string& name)>;

/// Words it for each of the opponent's devices that takes notifications, in the language that it reads.
/// `replaces` names what a newer notification of the same kind makes out of date. A device that takes none
/// is told without a message, as the caller's other devices are, so that what it shows of the match does
/// not stand still.
void send(Call& call, const Room& room, Event event, const Wording& wording, const JsonText& data,
          const std::string& replaces = {}) {
  const auto& receiver = room.opponentOf(call.player).playerId;
  // Names stored before they were checked may show nothing, or turn the message around.
  const auto& name = room.player(call.player).displayName;
  const bool isShown = rules::faultOfName(name) == rules::NameFault::None;
  for (const std::string& device : call.state.mailboxes.devicesOf(receiver)) {
    const Wish wish = wishOf(call, receiver, device);
    if (!wish.enabled) {
      const JsonText news = Json{{"ev", event}, {"roomid", room.id}};
      // One place for the match's news, and one for its chat, which crowds out no move.
      call.pushes.push_back({receiver, device, JsonText::object({{"data", news}}),
                             "room " + room.id + (event == Event::Chat ? " chat" : "")});
      continue;
    }
    const rules::PushTexts& texts = rules::pushTextsFor(wish.language);
    const Json message = wording(texts, isShown ? name : std::string(texts.yourOpponent));
    call.pushes.push_back(
        {receiver, device, JsonText::object({{"message", message}, {"data", data}}), replaces});
  }
}

/// Tells the caller's other listening devices that they show a match which has just changed: news without a
/// message, which no switch holds back, since it tells the player nothing new. A newer one about the same
/// match takes its place in a box.
void tellOtherDevices(Call& call, Event event, const Room& room) {
  const JsonText data = Json{{"ev", event}, {"roomid", room.id}};
  const std::string ticket = digestOf(call.request.authorization);
  // Any news of the match has the device look at the room, but news of the chat only at the chat: so it
  // takes a place of its own, and crowds out neither the news of a move nor the opponent's message.
  const std::string replaces = (event == Event::Chat ? "own chat " : "room ") + room.id;
  for (const std::string& device : call.state.mailboxes.devicesBesides(call.player, ticket)) {
    call.pushes.push_back({call.player, device, JsonText::object({{"data", data}}), replaces});
  }
}

/// A wording that names only the sender.
Wording saying(std::string_view rules::PushTexts::*text) {
  return [text](const rules::PushTexts& texts, const std::string& name) {
    return fmt::format(fmt::runtime(texts.*text), name);
  };
}

Wording describe(const rules::LastAction& action) {
  return [action](const rules::PushTexts& texts, const std::string& name) {
    switch (action.kind) {
      case Action::Save: return fmt::format(fmt::runtime(texts.saved), name, action.word);
      case Action::Submit: return fmt::format(fmt::runtime(texts.played), name, action.word, action.amount);
      case Action::Swap:
        return fmt::format(fmt::runtime(action.amount == 1 ? texts.swappedOne : texts.swappedMany), name,
                           action.amount);
      default: return fmt::format(fmt::runtime(texts.passed), name);
    }
  };
}

/// A device names itself by the token that it made up; one that sends none, an older game, is told what its
/// account asks for.
std::string deviceOf(const Call& call) {
  const base::Field token = call.params["token"];
  return token.present() ? token.text(kMaxIdBytes) : std::string();
}

JsonText registerPush(Call& call) {
  const std::int64_t enabled = call.params["enabled"].flag();
  call.db.change("UPDATE players SET push_enabled = ? WHERE id = ?", {enabled, call.player});
  const std::string device = deviceOf(call);
  if (device.empty()) return Json{{"isSuccess", true}};
  // The language's code as the game gives it; the notifications fall back to English.
  const auto asked = call.params["language"].optionalText();
  const rules::Language language =
      asked ? rules::languageOf(*asked).value_or(rules::Language::English) : rules::Language::English;
  const std::string_view code = rules::codeOf(language);
  // Registering again makes the device the newest of its account, which keeps only its latest few.
  call.db.change("INSERT OR REPLACE INTO push_devices (token, player, enabled, language) VALUES (?, ?, ?, ?)",
                 {device, call.player, enabled, code});
  call.db.change(
      "DELETE FROM push_devices WHERE player = ? AND rowid NOT IN "
      "(SELECT rowid FROM push_devices WHERE player = ? ORDER BY rowid DESC LIMIT ?)",
      {call.player, call.player, static_cast<std::int64_t>(Mailboxes::kMaxDevices)});
  return Json{{"isSuccess", true}};
}

JsonText poll(Call& call) {
  const auto after = call.params["after"].optionalText();
  const std::string device = deviceOf(call);
  const auto [cursor, notifications, missed] = call.state.mailboxes.collect(
      call.player, device, after, digestOf(call.request.authorization), call.now);
  if (after && notifications.empty() && !missed) {
    call.awaitedTopic = Mailboxes::topicOf(call.player);
    Json held = {{"after", *after}};
    if (call.params["token"].present()) held["token"] = device;
    call.heldBody = base::toText(held);
  }
  return JsonText::object({{"cursor", Json(cursor)},
                           {"messages", JsonText::list(notifications)},
                           {"missed", missed ? JsonText(Json(true)) : JsonText()}});
}

/// Tells the tables open on the match, once the change is stored, whether or not their players take
/// notifications.
void nudge(Call& call, const Room& room, const Json& notice) {
  call.afterCommit.push_back([&call, id = room.id, notice = base::toText(notice)] {
    if (call.state.relay.announce(id, kNudgeProperty, notice)) call.news.push_back(Relay::topicOf(id));
  });
}

/// The nudge to fetch the room after a player has changed it.
Json nudgeOfMove(Call& call, const Room& room) {
  return {{"key", "turn"},
          {"turn", room.opponentOf(call.player).playerId},
          {"updater", call.player},
          {"time", call.date().text()}};
}

}  // namespace

void notifyOfTurn(Call& call, const Room& room) {
  // The mover's own table nudges the other tables too, but its nudge is lost when the table closes before its
  // relay is in the room again.
  nudge(call, room, nudgeOfMove(call, room));
  tellOtherDevices(call, Event::YourTurn, room);
  if (room.playerToMove == call.player) return;
  const auto payload = [&](Event event, const JsonText& refresh) {
    return JsonText::object(
        {{"ev", Json(event)}, {"event", refresh}, {"room", listedForm(room, call.date())}});
  };
  if (!isOpponentListening(call, room)) return;
  if (room.opponentOf(call.player).isInvited) {
    send(call, room, Event::Invitation, saying(&rules::PushTexts::invitation),
         payload(Event::Invitation, {}));
  } else if (room.lastAction.kind == Action::Finish) {
    send(call, room, Event::Finished,
         saying(room.completed ? &rules::PushTexts::finishedCompleted : &rules::PushTexts::finishedLastTurn),
         payload(Event::Finished, Json(2)));
  } else {
    send(call, room, Event::YourTurn, describe(room.lastAction), payload(Event::YourTurn, Json(1)));
  }
}

void nudgeOfChat(Call& call, const Room& room, const std::string& mark) {
  // A table open on the match hears of it at once, whether or not its player takes notifications, also when
  // the writer left their table before the answer came and so sent the relay no nudge of their own. The
  // writer's mark lets the writing phone know the nudge for its own.
  nudge(call, room,
        {{"key", "chat"},
         {"sender", call.player},
         {"mark", mark},
         {"updater", call.player},
         {"time", call.date().text()}});
}

void notifyOfChat(Call& call, const Room& room) {
  // Only the newest count of a match's unread messages matters, so a burst of chat fills one place in a box
  // and crowds out no news of a move.
  const std::string replaces = "chat " + room.id;
  tellOtherDevices(call, Event::Chat, room);
  if (!isOpponentListening(call, room)) return;
  const auto unread = std::to_string(room.opponentOf(call.player).unreadChats);
  send(call, room, Event::Chat, saying(&rules::PushTexts::chat),
       Json{{"ev", Event::Chat}, {"roomid", room.id}, {"ur", unread}}, replaces);
}

void notifyOfPoke(Call& call, const Room& room) {
  tellOtherDevices(call, Event::Poke, room);
  if (!isOpponentListening(call, room)) return;
  send(call, room, Event::Poke, saying(&rules::PushTexts::poke),
       Json{{"ev", Event::Poke}, {"roomid", room.id}});
}

void notifyOfQuitting(Call& call, const Room& room) {
  // A table open on the match hears of it at once, whether or not its player takes notifications: the
  // relay's nudge to fetch the room, which a declining player, in the lobby, cannot send.
  nudge(call, room, nudgeOfMove(call, room));
  tellOtherDevices(call, Event::Quit, room);
  if (!isOpponentListening(call, room)) return;
  send(call, room, Event::Quit,
       saying(room.rejected ? &rules::PushTexts::declined : &rules::PushTexts::resigned),
       Json{{"ev", Event::Quit}, {"roomid", room.id}});
}

void notifyOfAcceptance(Call& call, const Room& room) {
  tellOtherDevices(call, Event::YourTurn, room);
}

void addPush(Routes& routes) {
  routes.actions["registerPush"] = registerPush;
  routes.calls["/push/poll"] = {poll};
}

}  // namespace quillori::server
