#pragma once

#include "services/Backend.hpp"
#include "services/Backoff.hpp"
#include "services/Push.hpp"

namespace quillori::services {

/// Push as `quillori-server` offers it: one long poll after another, with growing pauses while they fail.
class PushClient final : public Push {
 public:
  /// All traffic ends with `owner`. `token` names the device to the service, the same from start to start.
  PushClient(engine::Scope& owner, Backend& backend, PushHooks hooks, std::string token);

  void registerForNotifications() override;
  void unregister() override;

 private:
  void poll();
  void receive(const std::optional<Reply>& reply);
  void deliverIds();
  void signInAgain();

  Backend& backend_;
  PushHooks hooks_;
  std::string pushId_ = uniqueText();
  std::string token_;
  /// How far the notifications have been received; absent until the service has been reached.
  std::optional<std::string> cursor_;
  Backoff backoff_;
  /// A sign-in has been asked for since the last delivery, so a refused ticket is not a reason to ask again.
  bool hasSignedInAgain_ = false;
  engine::Scope scope_;
};

}  // namespace quillori::services
