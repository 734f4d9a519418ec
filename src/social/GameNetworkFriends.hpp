#pragma once

#include <functional>
#include <vector>

#include "engine/Scope.hpp"
#include "services/GameNetwork.hpp"

namespace quillori {

/// Signs in to the platform's game network and gathers the player's friends there, with their photos.
///
/// No screen, event or timer of the game starts it yet, and only its tests reach it. It is kept on purpose,
/// with services::GameNetwork, as the client on which a list of the game network's friends is to stand.
class GameNetworkFriends {
 public:
  /// Answers that come after the scope has closed are dropped. The network must outlive the client.
  GameNetworkFriends(engine::Scope& scope, services::GameNetwork& network);

  void login();

  /// Does nothing before a sign-in. `onLoaded` is called once every friend has a photo.
  void loadFriends(std::function<void()> onLoaded);
  const std::vector<services::GameNetworkPlayer>& friends() const { return friends_; }
  int photosLoaded() const { return photosLoaded_; }

 private:
  void loadPhotos(const std::vector<std::string>& playerIds);
  void takePhoto(const services::GameNetworkPlayer& player);

  engine::Scope scope_;
  engine::Scope listing_;
  services::GameNetwork& network_;
  bool signedIn_ = false;
  std::vector<services::GameNetworkPlayer> friends_;
  int photosLoaded_ = 0;
  std::function<void()> onLoaded_;
};

}  // namespace quillori
