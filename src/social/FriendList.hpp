#pragma once

#include <vector>

#include "app/screens/Social.hpp"
#include "engine/Showing.hpp"
#include "services/SocialNetworkClient.hpp"
#include "services/SocialPlugin.hpp"

namespace quillori {

/// Gathers the friends who play, page by page, and lists them. Tapping one starts a match.
class FriendList : public FriendListScreen {
 public:
  FriendList(App& app, services::SocialPlugin& plugin);

  void show() override;
  void hide() override;
  void backKey() override;
  void showTextField(bool shown) override;
  void recover(FromTag from) override;

 private:
  using Friends = std::vector<services::SocialFriend>;
  class View;

  void followPages(Friends friends, const services::FriendsPage& page);
  void showFriends(const Friends& friends);
  void leaveWithoutFriends();

  services::SocialPlugin& plugin_;
  engine::Scope listing_;
  engine::Showing<View> view_;
};

}  // namespace quillori
