#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <variant>
#include <vector>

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
  void setProperty(const std::string& name, const std::string& value,
                   std::function<void()> onAnswered = {}) override;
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
  void postOwed();
  void post(Call call, std::string property = {});
  void sendOldest();
  void afterPosting(const std::optional<Reply>& reply);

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
  /// A value that the other player has not been told of yet, and who waits for it to be.
  struct Owed {
    std::string value;
    std::vector<std::function<void()>> onAnswered;
  };
  /// The room asked for, from joinRoom() to the leaving, also while the connection is broken; and what is
  /// owed to it, by the property's name.
  std::string wantedRoom_;
  std::map<std::string, Owed> owed_;
  struct Posting {
    Call call;
    /// The property set, if it is one.
    std::string property;
    std::string value;
    std::string room;
    int tries = 0;
  };
  /// Sent one at a time, so that a nudge is overtaken neither by the next nor by the leaving.
  std::deque<Posting> outbox_;
  engine::Task sending_;
  Backoff backoff_;
  engine::Scope outboxScope_;
  /// Owns the one request or pause that the connection is waiting for.
  engine::Scope stepScope_;
};

}  // namespace quillori::services
