#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Scope.hpp"
#include "engine/widgets/Button.hpp"
#include "engine/widgets/TextField.hpp"
#include "services/Reply.hpp"
#include "services/SocialPlugin.hpp"

namespace quillori {

class App;

/// Asks for a name and a password on the stand-in social network, where a new name is registered on the spot.
/// It stays open, saying what is wrong, until the login succeeds or is cancelled.
class LoginSheet {
 public:
  using Listener = std::function<void(const std::optional<std::string>& token)>;

  LoginSheet(engine::Scope& scope, App& app, services::Permissions permissions, Listener onEnd);

 private:
  void submit();
  void onReply(const std::optional<services::Reply>& reply);
  void end(const std::optional<std::string>& token);

  engine::Scope& scope_;
  App& app_;
  Listener onEnd_;
  engine::TextField name_;
  engine::TextField password_;
  engine::Text problem_;
  engine::Button confirm_;
};

}  // namespace quillori
