#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Scope.hpp"
#include "engine/widgets/Button.hpp"
#include "services/SocialNetworkClient.hpp"
#include "services/SocialPlugin.hpp"

namespace quillori {

class App;

/// Lists the player's friends on the stand-in social network, and sends an invitation to those who are
/// ticked.
class FriendPicker {
 public:
  FriendPicker(engine::Scope& scope, App& app, std::string token, services::AppRequest request,
               std::function<void(const services::DialogEvent&)> onEnd);

 private:
  /// Adds a page to those gathered, and asks for the next one until the list is whole or long enough.
  void gather(const services::GraphReply<services::FriendsPage>& reply);
  void list(std::vector<services::SocialFriend> friends);
  void addRow(const engine::Group& parent, const services::SocialFriend& person, float y);
  void toggle(const std::string& id);
  void allowSending(bool allowed);
  void send();
  void end(const services::DialogEvent& event);

  engine::Scope& scope_;
  App& app_;
  const std::string token_;
  const services::AppRequest request_;
  const std::function<void(const services::DialogEvent&)> onEnd_;
  engine::Group body_;
  engine::Text status_;
  engine::Button confirm_;
  std::set<std::string> ticked_;
  std::vector<services::SocialFriend> gathered_;
};

}  // namespace quillori
