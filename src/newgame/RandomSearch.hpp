#pragma once

#include <optional>

#include "app/Invitable.hpp"
#include "app/Retry.hpp"

namespace quillori {

/// The search for a random opponent, behind the loading overlay. It ends in a new match, on the create-game
/// screen, or for a player at the free game limit in the lobby.
class RandomSearch {
 public:
  RandomSearch(engine::Scope& scope, App& app);

 private:
  Site siteFor(int number);
  void search();
  void onSearchReply(const services::Reply& reply);
  void askToLookAgain();
  void onInvitableAnswer(Invitable answer);
  void giveUp();

  engine::Scope& scope_;
  App& app_;
  /// Heeded when the pending request ends, and no longer once an opponent has been found.
  bool isCancelled_ = false;
};

}  // namespace quillori
