#include "services/PushClient.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Engine.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::services {
namespace {

struct Notification {
  std::string message;
  PushData data;
};

struct Delivery {
  std::string cursor;
  std::vector<base::Field> messages;
  bool missed = false;
};

std::optional<Delivery> deliveryIn(const std::optional<Reply>& reply) try {
  if (!reply || !reply->ok()) return std::nullopt;
  const base::Field data = reply->data();
  return Delivery{data["cursor"].text(), data["messages"].listOrEmpty(), data["missed"].flagOr(false)};
} catch (const base::JsonError&) {
  return std::nullopt;
}

/// The value that a number on the wire stands for, or `unknown` for a number that stands for none.
template <typename Value, std::size_t Count>
Value valueOf(int number, const std::array<Value, Count>& values, Value unknown) {
  const auto found = std::ranges::find(values, number, [](Value value) { return static_cast<int>(value); });
  return found == values.end() ? unknown : *found;
}

PushEvent eventOf(int number) {
  using enum PushEvent;
  constexpr std::array kEvents{Invitation, YourTurn, OpponentFinished, Chat,        OpenMatch,
                               Poke,       Resigned, RoomRefiled,      RoomReturned};
  return valueOf(number, kEvents, None);
}

PushRefresh refreshOf(int number) {
  using enum PushRefresh;
  return valueOf(number, std::array{Turn, OpponentFinished}, None);
}

PushData readPushData(const base::Field& field) {
  PushData data{.kind = eventOf(field["ev"].integerOr(0)),
                .roomId = field["roomid"].textOr(),
                .unreadChats = field["ur"].integerOr(0),
                .refresh = refreshOf(field["event"].integerOr(0))};
  if (field["room"].present()) {
    data.room = rules::readRoom(field["room"]);
    data.roomId = data.room->id;
  }
  return data;
}

std::optional<Notification> readNotification(const base::Field& field, const engine::Engine& engine) try {
  // News without a message only brings what the device shows up to date.
  return Notification{field["message"].textOr(), readPushData(field["data"])};
} catch (const base::JsonError& error) {
  engine.log(std::string("A notification was dropped: ") + error.what());
  return std::nullopt;
}

}  // namespace

PushClient::PushClient(engine::Scope& owner, Backend& backend, PushHooks hooks, std::string token)
    : backend_(backend), hooks_(std::move(hooks)), token_(std::move(token)), scope_(owner.child()) {}

void PushClient::registerForNotifications() {
  scope_.close();
  backoff_.reset();
  if (cursor_) deliverIds();
  poll();
}

void PushClient::unregister() {
  scope_.close();
  cursor_.reset();
}

void PushClient::poll() {
  const std::string ticket = hooks_.ticket();
  if (ticket.empty()) return unregister();
  // The token names the device, whose news no other device of the account takes away.
  Params body{{"token", token_}};
  if (cursor_) body.emplace_back("after", *cursor_);
  Call call("/push/poll", body, ticket);
  call.longPoll = cursor_.has_value();
  call.whileSuspended = true;
  backend_.send(scope_, call, [this](const std::optional<Reply>& reply) { receive(reply); });
}

void PushClient::receive(const std::optional<Reply>& reply) {
  const auto delivery = deliveryIn(reply);
  if (!delivery) {
    if (reply && reply->errorCode == kNotAuthenticated) signInAgain();
    scope_.after(backoff_.next(), [this] { poll(); });
    return;
  }
  hasSignedInAgain_ = false;
  if (!cursor_) deliverIds();
  cursor_ = delivery->cursor;
  backoff_.reset();
  // The next poll goes out first, so that a hook that throws does not end the listening.
  poll();

  const engine::Engine& engine = scope_.engine();
  if (delivery->missed) hooks_.onMissed();
  for (const base::Field& message : delivery->messages) {
    const bool signedOut = !cursor_;
    if (signedOut) return;
    if (const auto notification = readNotification(message, engine)) {
      hooks_.onNotification(notification->message, notification->data, !engine.suspended());
    }
  }
}

// A ticket lasts only so long, and a game left open outlives it; the sign-in, once through, ends the pause.
void PushClient::signInAgain() {
  // A resume signs in again anyway.
  if (!hooks_.signInAgain || scope_.engine().suspended() || std::exchange(hasSignedInAgain_, true)) return;
  const bool isSigningIn = hooks_.signInAgain([this] {
    if (!cursor_) return;
    scope_.close();
    backoff_.reset();
    poll();
  });
  if (!isSigningIn) hasSignedInAgain_ = false;
}

void PushClient::deliverIds() {
  scope_.after(0ms, [this] { hooks_.onIdsAvailable(pushId_, token_); });
}

}  // namespace quillori::services
