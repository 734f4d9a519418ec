#pragma once

#include <cstdint>
#include <deque>
#include <variant>

#include "services/Backend.hpp"
#include "services/Backoff.hpp"
#include "services/Relay.hpp"

namespace quillori::services {

/// The relay as `quillori-server` offers it: plain calls, and a long poll while a room is joined.
class RelayClient final : public Relay {
 public:
  /// All traffic ends with `owner`.
  RelayClient(engine::Scope& owner, Backend& backend, RelayHooks hooks);

  void connect() override;
  bool isConnected() const override;
  void joinRoom(const std::string& roomId) override;
  void setProperty(const std::string& name, const std::string& value) override;
  void leaveRoom() override;
  void disconnect() override;
  RelayState state() const override { return reported_; }
  void pump() override;

 private:
  using Step = std::function<void(const Reply&)>;

  void enter(RelayState state);
  void chooseRegion();
  void connectToRegion();
  void connectTo(const std::string& region);
  void reconnect();
  void join();
  void welcome(const Reply& reply);
  void poll(std::int64_t cursor);
  void announce(const base::Field& properties);
  void leave();
  void fail();
  void signInAgain();
  void ask(const Call& call, Step onSuccess, Step onRefusal = {});
  Call roomCall(std::string path, Params params) const;
  void post(Call call);
  void sendOldest();

  Backend& backend_;
  RelayHooks hooks_;
  /// Where the connection is; `reported_` follows it as the notices are delivered.
  RelayState state_ = RelayState::Uninitialised;
  RelayState reported_ = RelayState::Uninitialised;
  std::deque<std::variant<RelayState, RelayProperties>> notices_;
  /// The room that is joined or asked for, and the relay's name for this client once it is in.
  std::string roomId_;
  std::string member_;
  /// Whether the present room has been refused as one that already exists.
  bool isJoinRefused_ = false;
  /// A sign-in has been asked for since the last accepted reply, so a refused ticket is not taken for a
  /// reason to ask again at once.
  bool hasSignedInAgain_ = false;
  /// Sent one at a time, so that a nudge is overtaken neither by the next nor by the leaving.
  std::deque<Call> outbox_;
  engine::Task sending_;
  Backoff backoff_;
  engine::Scope outboxScope_;
  /// Owns the one request or pause that the connection is waiting for.
  engine::Scope stepScope_;
};

}  // namespace quillori::services
