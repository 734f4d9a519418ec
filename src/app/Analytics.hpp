#pragma once

#include <string_view>

#include "app/Module.hpp"
#include "services/WebAnalytics.hpp"

namespace quillori {

/// Reports what the player does, to the game analytics as design events and to the web analytics as hits.
/// Nothing here can fail or change the course of the game. App::enter() reports screens.
class Analytics : public Module {
 public:
  explicit Analytics(App& app);

  void onStart() override;

  /// The usual report of an action such as "gameplay:help", to both services, with the player's id.
  void report(std::string_view action);

  /// A design event alone: `id`, a colon and the player's id. Nothing is sent while there is no player.
  void playerEvent(std::string_view id);
  /// A design event with just this id.
  void designEvent(std::string_view id);
  /// A web event alone.
  void logEvent(std::string_view category, std::string_view action, std::string_view label);
  /// A screen view of the current state.
  void logScreenName();
  /// An error that nothing handled.
  void reportError(std::string_view message);

 private:
  services::WebAnalytics web_;
};

}  // namespace quillori
