#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/State.hpp"
#include "engine/Scope.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "services/SocialNetworkClient.hpp"

namespace quillori {

class App;

struct FriendRowsOptions {
  engine::Box area;
  /// Called once, when the photos of the first rows have arrived or failed.
  std::function<void()> onReady;
  /// The friend as an opponent, whose `playerId` is not known yet.
  std::function<void(const Opponent&)> onPick;
};

/// The scrolling list of the friends who play. It fetches their photos five at a time, a page at each
/// gesture that has passed a page still without them.
class FriendRows {
 public:
  FriendRows(engine::Scope& scope, App& app, const engine::Group& parent,
             const std::vector<services::SocialFriend>& friends, FriendRowsOptions options);

  /// Lists only the friends whose names hold this text, from the top.
  void filter(std::string_view typed);
  void setVisible(bool visible) const { list_.setVisible(visible); }

 private:
  enum class Photo { Wanted, Asked, Failed };

  struct Row {
    services::SocialFriend person;
    Opponent opponent;
    engine::Group group;
    engine::Group photoPlace;
    Photo photo = Photo::Wanted;
  };

  void addRow(const services::SocialFriend& person);
  void layOut(std::string_view typed);
  void onDrag(const engine::Touch& touch);
  void requestNextPhotoPage();
  void requestPhotosInView();
  void requestPhoto(int index);

  engine::Scope& scope_;
  App& app_;
  FriendRowsOptions options_;
  engine::ScrollView list_;
  std::vector<Row> rows_;
  /// The places in `rows_` of those that pass the filter.
  std::vector<int> listed_;
  /// By page: whether the photos of the page after it are in.
  std::vector<bool> crossed_;
};

}  // namespace quillori
