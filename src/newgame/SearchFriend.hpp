#pragma once

#include "app/screens/NewGame.hpp"
#include "engine/Showing.hpp"

namespace quillori {

/// The players whose names hold what was typed in the header bar. A tap on one starts a match.
class SearchFriend : public SearchFriendScreen {
 public:
  explicit SearchFriend(App& app);

  void show() override;
  void hide() override;
  void backKey() override;
  void showTextField(bool shown) override;

 private:
  class View;
  engine::Showing<View> view_;
  /// Only the first visit keeps the header bar waiting.
  bool isFirstVisit_ = true;
};

}  // namespace quillori
