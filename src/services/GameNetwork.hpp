#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillori::services {

struct GameNetworkPlayer {
  std::string playerId;
  std::string alias;
  /// The path of the photo.
  std::string picture;
};

/// The platform's own network of players. Its answers come later, in any order. Only GameNetworkFriends,
/// which nothing starts yet, asks it anything; both are kept on purpose.
class GameNetwork {
 public:
  virtual ~GameNetwork() = default;

  virtual void login(std::function<void(bool loggedIn)> listener) = 0;
  virtual void loadFriends(std::function<void(const std::vector<std::string>& playerIds)> listener) = 0;
  virtual void loadPlayerPhoto(const std::string& playerId,
                               std::function<void(const GameNetworkPlayer&)> listener) = 0;
};

}  // namespace quillori::services
