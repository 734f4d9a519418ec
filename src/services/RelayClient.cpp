#include "services/RelayClient.hpp"

#include <utility>

namespace quillori::services {
namespace {

/// Players only meet within a region, so everyone uses the same.
constexpr const char* kRegion = "EU";
/// Both players tried to create the room at the same moment.
constexpr int kRoomAlreadyExists = 32766;
/// The relay no longer knows this member: it has to join again.
constexpr int kNotInRoom = 1081;
/// A posting without an answer is sent again this many times, a little later each time; what is still
/// owed then goes again on the next joining.
constexpr int kPostingTries = 5;
constexpr auto kPostingPause = 1s;
/// Replies that say the server could not take the request now, rather than that it refuses it.
constexpr int kTooManyRequests = 429;
constexpr int kFirstServerError = 500;

/// A server too busy or failing has answered nothing, and what met it goes again like what met no reply.
bool isAnswered(const std::optional<Reply>& reply) {
  return reply && reply->code != kTooManyRequests && reply->code < kFirstServerError;
}

}  // namespace

RelayClient::RelayClient(engine::Scope& owner, Backend& backend, RelayHooks hooks)
    : backend_(backend), hooks_(std::move(hooks)), outboxScope_(owner.child()), stepScope_(owner.child()) {}

void RelayClient::connect() {
  // A failure passes through Error to Disconnected at once, so the state is never found at Error here.
  if (state_ != RelayState::Uninitialised && state_ != RelayState::Disconnected) return;
  if (hooks_.ticket().empty()) return;
  stepScope_.close();
  connectToRegion();
}

bool RelayClient::isConnected() const {
  return state_ == RelayState::Connected;
}

void RelayClient::joinRoom(const std::string& roomId) {
  if (roomId != wantedRoom_) {
    owed_.clear();
    wantedRoom_ = roomId;
  }
  if (state_ == RelayState::Uninitialised) return connect();
  if (!isConnected() || roomId == roomId_) return;
  // What was asked for on the way in is this room's.
  auto owed = std::exchange(owed_, {});
  leave();
  wantedRoom_ = roomId;
  owed_ = std::move(owed);
  roomId_ = roomId;
  join();
}

void RelayClient::setProperty(const std::string& name, const std::string& value,
                              std::function<void()> onAnswered) {
  notices_.emplace_back(RelayProperties{{name, value}});
  if (wantedRoom_.empty()) return;
  Owed& owed = owed_[name];
  owed.value = value;
  if (onAnswered) owed.onAnswered.push_back(std::move(onAnswered));
  if (state_ == RelayState::InRoom && roomId_ == wantedRoom_) {
    post(roomCall("/relay/set", {{"name", name}, {"value", value}}), name);
  }
}

void RelayClient::leaveRoom() {
  if (roomId_.empty()) return;
  leave();
  if (state_ != RelayState::InRoom) return;
  enter(RelayState::Disconnected);
  reconnect();
}

void RelayClient::disconnect() {
  leave();
  backoff_.reset();
  if (state_ != RelayState::Uninitialised) enter(RelayState::Uninitialised);
}

void RelayClient::pump() {
  // What the hooks cause waits for the next pump, so a hook that answers every notice cannot hang the game.
  for (auto due = notices_.size(); due > 0 && !notices_.empty(); --due) {
    const auto notice = std::move(notices_.front());
    notices_.pop_front();
    if (const auto* state = std::get_if<RelayState>(&notice)) {
      reported_ = *state;
      hooks_.onStateChange(*state);
    } else {
      hooks_.onPropertiesChange(std::get<RelayProperties>(notice));
    }
  }
}

void RelayClient::enter(RelayState state) {
  state_ = state;
  notices_.emplace_back(state);
}

void RelayClient::chooseRegion() {
  ask(Call("/relay/regions", {}, hooks_.ticket()), [this](const Reply&) {
    hooks_.storeRegion(kRegion);
    connectTo(kRegion);
  });
}

void RelayClient::connectToRegion() {
  enter(RelayState::Connecting);
  const std::string region = hooks_.region();
  if (region.empty()) return chooseRegion();
  connectTo(region);
}

void RelayClient::connectTo(const std::string& region) {
  ask(Call("/relay/connect", {{"region", region}}, hooks_.ticket()),
      [this](const Reply&) { enter(RelayState::Connected); });
}

void RelayClient::reconnect() {
  if (hooks_.ticket().empty()) return disconnect();
  connectToRegion();
}

void RelayClient::join() {
  const auto onRefusal = [this](const Reply& reply) {
    if (reply.errorCode == kRoomAlreadyExists) {
      // The other player has just made the room, so it can be joined at once. Should the refusal come again,
      // the attempts are paced, or they would follow one another without end.
      const bool isFirst = !std::exchange(isJoinRefused_, true);
      stepScope_.after(isFirst ? 0ms : backoff_.next(), [this] { join(); });
    } else if (reply.errorCode == kNotAuthenticated) {
      fail();
    } else {
      roomId_.clear();
    }
  };
  ask(
      Call("/relay/join", {{"roomid", roomId_}}, hooks_.ticket()),
      [this](const Reply& reply) { welcome(reply); }, onRefusal);
}

void RelayClient::welcome(const Reply& reply) {
  member_ = reply.data()["member"].text();
  isJoinRefused_ = false;
  enter(RelayState::InRoom);
  announce(reply.data()["properties"]);
  if (roomId_ == wantedRoom_) postOwed();
  poll(0);
}

void RelayClient::postOwed() {
  for (const auto& [name, owed] : owed_) {
    post(roomCall("/relay/set", {{"name", name}, {"value", owed.value}}), name);
  }
}

void RelayClient::poll(std::int64_t cursor) {
  Call call = roomCall("/relay/poll", {{"after", cursor}});
  call.longPoll = true;
  ask(call, [this](const Reply& reply) {
    // Only an answered poll proves the connection: two devices of one player turn each other out on joining.
    backoff_.reset();
    for (const base::Field& event : reply.data()["events"].listOrEmpty()) {
      announce(event["properties"]);
    }
    poll(reply.data()["cursor"].largeInteger());
  });
}

void RelayClient::announce(const base::Field& properties) {
  if (!properties.present()) return;
  RelayProperties changed;
  for (const auto& [name, value] : properties.members()) {
    changed[name] = value.text();
  }
  if (!changed.empty()) notices_.emplace_back(std::move(changed));
}

void RelayClient::leave() {
  stepScope_.close();
  isJoinRefused_ = false;
  // What is still owed goes no further; what is posted already still reaches the room.
  wantedRoom_.clear();
  owed_.clear();
  if (!member_.empty()) post(roomCall("/relay/leave", {}));
  roomId_.clear();
  member_.clear();
  // Undelivered nudges are about this room, and the next screen would take them for its own.
  std::erase_if(notices_, [](const auto& notice) { return std::holds_alternative<RelayProperties>(notice); });
}

void RelayClient::fail() {
  roomId_.clear();
  member_.clear();
  enter(RelayState::Error);
  enter(RelayState::Disconnected);
  stepScope_.after(backoff_.next(), [this] { reconnect(); });
}

// A ticket lasts only so long, and a game left open at a match outlives it. The connection is broken all the
// same, and the sign-in, once through, ends the pause before it is tried again.
void RelayClient::signInAgain() {
  if (!hooks_.signInAgain || std::exchange(hasSignedInAgain_, true)) return;
  const bool isSigningIn = hooks_.signInAgain([this] {
    if (state_ != RelayState::Disconnected) return;
    stepScope_.close();
    backoff_.reset();
    reconnect();
  });
  if (!isSigningIn) hasSignedInAgain_ = false;
}

/// No reply, one that cannot be read, and a refusal without a handler all count as a broken connection.
void RelayClient::ask(const Call& call, Step onSuccess, Step onRefusal) {
  backend_.send(stepScope_, call, [this, onSuccess, onRefusal](const std::optional<Reply>& reply) {
    if (reply && reply->ok()) hasSignedInAgain_ = false;
    if (reply && reply->errorCode == kNotAuthenticated) signInAgain();
    const Step& step = reply && reply->ok() ? onSuccess : onRefusal;
    if (!reply || !step) return fail();
    try {
      step(*reply);
    } catch (const base::JsonError&) {
      fail();
    }
  });
}

Call RelayClient::roomCall(std::string path, Params params) const {
  params.emplace_back("roomid", roomId_);
  params.emplace_back("member", member_);
  return Call(std::move(path), params, hooks_.ticket());
}

void RelayClient::post(Call call, std::string property) {
  std::string value = property.empty() ? "" : owed_.at(property).value;
  outbox_.push_back(
      {.call = std::move(call), .property = std::move(property), .value = std::move(value), .room = roomId_});
  if (!sending_.active()) sendOldest();
}

void RelayClient::sendOldest() {
  if (outbox_.empty() || sending_.active()) return;
  Posting& posting = outbox_.front();
  ++posting.tries;
  // A ticket renewed since the posting was made; the leaving at a sign-out keeps the one it was made with.
  if (std::string ticket = hooks_.ticket(); !ticket.empty()) posting.call.ticket = std::move(ticket);
  sending_ = backend_.send(outboxScope_, posting.call,
                           [this](const std::optional<Reply>& reply) { afterPosting(reply); });
}

void RelayClient::afterPosting(const std::optional<Reply>& reply) {
  Posting posting = outbox_.front();
  if (!isAnswered(reply) && posting.tries < kPostingTries) {
    sending_ = outboxScope_.after(kPostingPause * posting.tries, [this] {
      sending_ = {};
      sendOldest();
    });
    return;
  }
  outbox_.pop_front();
  const auto owed = owed_.find(posting.property);
  const bool isOwedHere = owed != owed_.end() && posting.room == wantedRoom_;
  if (reply && reply->ok() && isOwedHere && owed->second.value == posting.value) {
    const auto onAnswered = std::move(owed->second.onAnswered);
    owed_.erase(owed);
    for (const auto& callback : onAnswered) {
      callback();
    }
  } else if (reply && reply->errorCode == kNotAuthenticated) {
    signInAgain();
  } else if (reply && reply->errorCode == kNotInRoom && isOwedHere && state_ == RelayState::InRoom &&
             posting.room == roomId_) {
    // The relay has let this member go: joining again brings what is owed.
    fail();
  }
  sending_ = {};
  sendOldest();
}

}  // namespace quillori::services
