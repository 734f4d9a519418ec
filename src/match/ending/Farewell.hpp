#pragma once

#include "engine/Scope.hpp"
#include "match/ending/Result.hpp"
#include "match/ending/Summary.hpp"

namespace quillori::match {

class Table;

/// The second stage of a rewarded match: it fills the summary, pays the reward into the header's counter, and
/// does what the buttons say.
class Farewell {
 public:
  /// `onReady` is called when the ways on are enabled.
  Farewell(engine::Scope& scope, Table& table, const engine::Group& panel, Reward reward,
           std::function<void()> onReady);

 private:
  Summary::Content content() const;
  Summary::Actions actions();
  void saveSharePicture() const;
  void countReward();
  void countUp(int coinsToCome);
  void share(ShareKind kind);
  void rematch();
  void goToLobby();
  void addFavouriteFriends();

  engine::Scope& scope_;
  Table& table_;
  Reward reward_;
  engine::Scope favourite_;
  Summary summary_;
};

}  // namespace quillori::match
