/*
 * Signs in, asks for the friends' ids, then requests a photo for each id and reports once
 * takePhoto() has counted them all. The login answers under scope_, the rest under its child
 * listing_, so a new load can drop the previous one and keep the sign-in.
 */
#include "social/GameNetworkFriends.hpp"

#include <algorithm>

namespace quillori {

using services::GameNetworkPlayer;

GameNetworkFriends::GameNetworkFriends(engine::Scope& scope, services::GameNetwork& network)
    : scope_(scope.child()), listing_(scope_.child()), network_(network) {}

void GameNetworkFriends::login() {
  network_.login(scope_.guard([this](bool loggedIn) { signedIn_ = loggedIn; }));
}

void GameNetworkFriends::loadFriends(std::function<void()> onLoaded) {
  if (!signedIn_) return;
  // Late photos of an earlier load would otherwise count towards the new one.
  listing_.close();
  onLoaded_ = std::move(onLoaded);
  network_.loadFriends(listing_.guard([this](const std::vector<std::string>& ids) { loadPhotos(ids); }));
}

void GameNetworkFriends::loadPhotos(const std::vector<std::string>& playerIds) {
  friends_.clear();
  photosLoaded_ = 0;
  for (const std::string& id : playerIds) {
    friends_.push_back({.playerId = id});
    network_.loadPlayerPhoto(id,
                             listing_.guard([this](const GameNetworkPlayer& player) { takePhoto(player); }));
  }
  // Without friends no photo will arrive to trigger the report.
  if (friends_.empty()) onLoaded_();
}

void GameNetworkFriends::takePhoto(const GameNetworkPlayer& player) {
  const auto entry = std::ranges::find(friends_, player.playerId, &GameNetworkPlayer::playerId);
  // A player who is not in the list is neither stored nor counted.
  if (entry == friends_.end()) return;
  *entry = player;
  if (++photosLoaded_ == std::ssize(friends_)) onLoaded_();
}

}  // namespace quillori
