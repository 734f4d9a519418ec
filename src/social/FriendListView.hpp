#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Scope.hpp"

namespace quillori {

class App;

/// A plain scrolling list of friends with their pictures, which fills the screen.
///
/// No screen shows it yet, and only its tests reach it. It is kept on purpose, as the view on which a list of
/// the social network's friends with their pictures is to stand.
class FriendListView {
 public:
  struct Friend {
    std::string id;
    std::string name;
    std::string pictureUrl;
  };
  using PickListener = std::function<void(const std::string& id, const std::string& name)>;

  explicit FriendListView(App& app);

  /// Replaces the list on show. Without friends it leaves none.
  void show(const engine::Group& parent, const std::vector<Friend>& friends, const PickListener& onPick);
  void close() { scope_.close(); }

 private:
  void loadPicture(const engine::Group& place, const std::string& url, int number);

  App& app_;
  engine::Scope scope_;
};

}  // namespace quillori
