#pragma once

#include <functional>
#include <string>

#include "app/State.hpp"
#include "engine/Scope.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori {

class App;

/// The panel of favourite friends. It fetches them itself, and removes one when the player asks for that.
class FavouriteList {
 public:
  using Choice = std::function<void(const Opponent&)>;

  /// `panel` is an empty group at the panel's centre.
  FavouriteList(App& app, engine::Scope& scope, const engine::Group& panel, Choice onChoose);

 private:
  struct Favourite {
    Opponent player;
    std::string longestWord;
  };

  void requestFavouriteFriends();
  void createFavouriteFriends(const base::Field& results);
  void addRow(const Favourite& favourite, float y);
  void addFavouritePhoto(const engine::Group& row, const Opponent& player, const engine::Object& unFriend);
  void askUnFriend(const std::string& playerId);
  void unFriend(const std::string& playerId);

  App& app_;
  engine::Scope& scope_;
  Choice onChoose_;
  engine::ScrollView list_;
};

}  // namespace quillori
