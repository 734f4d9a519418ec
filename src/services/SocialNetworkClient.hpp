#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scope.hpp"

namespace quillori::services {

struct SocialProfile {
  /// Empty when the network left it out, as the other two may be.
  std::string id;
  std::string name;
  std::string email;
};

struct SocialFriend {
  std::string id;
  std::string name;
  /// Whether they play the game. Only the list of invitable friends tells.
  bool installed = false;
};

struct FriendsPage {
  std::vector<SocialFriend> friends;
  bool hasPaging = false;
  /// The address of the following page; empty on the last.
  std::string next;
};

/// What the network said. There is no value when no reply came, or when the reply was an error or unreadable.
template <class Value>
struct GraphReply {
  bool arrived = false;
  std::optional<Value> value;
};

/// Reads profiles and friends from the social network. Its addresses hold access tokens: never log them.
class SocialNetworkClient {
 public:
  template <class Value>
  using Listener = std::function<void(const GraphReply<Value>&)>;

  /// `base` is the network's address with the version of its interface. Requests end with the scope.
  SocialNetworkClient(engine::Scope& scope, std::string base) : scope_(scope), base_(std::move(base)) {}

  void fetchSocialProfile(std::string_view token, Listener<SocialProfile> listener) const;
  /// The first page of the friends who play.
  void getPlayedFriends(std::string_view id, std::string_view token, Listener<FriendsPage> listener) const;
  /// The first page of all the friends of the token's owner, as many as the network gives in one.
  void getInvitableFriends(std::string_view token, Listener<FriendsPage> listener) const;
  void getPage(const std::string& url, Listener<FriendsPage> listener) const;

  /// Only the player's own picture is asked for with a token.
  std::string pictureUrl(std::string_view id, std::string_view token = {}) const;

 private:
  engine::Scope& scope_;
  std::string base_;
};

}  // namespace quillori::services
