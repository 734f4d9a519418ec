#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/TextCipher.hpp"
#include "server/Routes.hpp"
#include "server/live/Notifications.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

/// A UTF-8 character takes at most four bytes.
constexpr std::size_t kMaxCharacterBytes = 4;

/// Despite its name, `isUnread` is 0 until the receiver has fetched the message.
Json recordOf(const std::string& receiver, std::int64_t fetched, const std::string& text, std::int64_t time) {
  return {{"receiver", {{"PlayFabId", receiver}, {"isUnread", fetched}}},
          {"text", text},
          {"time", base::Date{std::chrono::sys_seconds(std::chrono::seconds(time))}.text()}};
}

Json recordsWhere(Database& db, const std::string& condition, Database::Values values) {
  auto rows = db.query(
      "SELECT receiver, fetched, text, time FROM chats WHERE " + condition + " ORDER BY time", values);
  Json records = Json::array();
  while (rows.next()) {
    records.push_back(recordOf(rows.text(0), rows.number(1), rows.text(2), rows.number(3)));
  }
  return records;
}

JsonText sendChat(Call& call) {
  rules::Room room = requireRoom(call);
  const auto& settings = call.state.options.settings;
  // The longest message that the chat box takes, as the game enciphers it.
  const auto text = call.params["chat"].text(
      base::TextCipher::encipheredLength(kMaxCharacterBytes * settings.chatCharacters));
  rules::PlayerEntry& receiver = room.opponentOf(call.player);
  // A mark is a random text of the writer's phone, at most as long as one of its own. A message that the
  // writer's phone sends again, days later perhaps, once its kept answer has gone, is the one stored.
  constexpr std::size_t kLongestMark = 64;
  const std::string mark = call.params["mark"].present() ? call.params["mark"].text(kLongestMark) : "";
  if (!mark.empty()) {
    const Json stored =
        recordsWhere(call.db, "room = ? AND receiver = ? AND mark = ?", {room.id, receiver.playerId, mark});
    if (!stored.empty()) return stored.front();
  }
  if (!call.state.chats.take(call.player, call.now)) {
    throw Failure(kTooManyRequests, "you are sending messages too fast: wait a minute");
  }
  // The game takes two messages with the same time for copies of one.
  const auto time = std::max(call.timestamp(),
                             *call.db.number("SELECT max(time) FROM chats WHERE room = ?", {room.id}) + 1);
  call.db.change("INSERT INTO chats (room, time, receiver, text, mark) VALUES (?, ?, ?, ?, ?)",
                 {room.id, time, receiver.playerId, text, mark});
  ++receiver.unreadChats;
  saveRoom(call, room);
  nudgeOfChat(call, room, mark);
  if (isAnnounced(room)) notifyOfChat(call, room);
  return recordOf(receiver.playerId, 0, text, time);
}

/// With `after`, the time of the newest message that the device holds, it answers the caller's messages that
/// came later, whether or not another device of theirs has fetched them; without it, those not yet fetched.
JsonText getUnreadChat(Call& call) {
  rules::Room room = requireRoom(call);
  const std::string unread = "room = ? AND receiver = ? AND NOT fetched";
  Json records;
  if (const auto after = call.params["after"].optionalText()) {
    const auto since = base::Date::parse(*after);
    if (!since) call.params["after"].fail("is not a date");
    const auto seconds = since->time.time_since_epoch().count();
    records =
        recordsWhere(call.db, "room = ? AND receiver = ? AND time > ?", {room.id, call.player, seconds});
  } else {
    records = recordsWhere(call.db, unread, {room.id, call.player});
  }
  if (call.db.change("UPDATE chats SET fetched = 1 WHERE " + unread, {room.id, call.player})) {
    room.player(call.player).unreadChats = 0;
    saveRoom(call, room);
  }
  return records;
}

JsonText getUnreadCount(Call& call) {
  return Json(requireRoom(call).player(call.player).unreadChats);
}

JsonText resumeChatRoom(Call& call) {
  return Json{{"chats", recordsWhere(call.db, "room = ?", {requireRoom(call).id})}};
}

}  // namespace

void addChat(Routes& routes) {
  routes.actions["sendChat"] = sendChat;
  routes.actions["getUnreadChat"] = getUnreadChat;
  routes.actions["getUnreadCount"] = getUnreadCount;
  routes.actions["resumeChatRoom"] = resumeChatRoom;
}

}  // namespace quillori::server
