#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/Scope.hpp"

namespace quillori {

class App;

/// A notification's text, cut between two characters if it is too long for the banner.
std::string bannerText(std::string_view message);

/// The strip that slides down from the top of the screen with a notification. Several wait their turn.
class Banner {
 public:
  Banner(engine::Scope& scope, App& app);

  /// News of a room is passed over if that match is open when its turn comes. `roomId` may be empty.
  void show(std::string message, std::string roomId);

 private:
  struct Item {
    std::string message;
    std::string roomId;
  };

  void showNext();
  void hide();
  bool isOnScreen(const std::string& roomId) const;

  engine::Scope& scope_;
  App& app_;
  std::deque<Item> waiting_;
  /// The banner is on screen, or moving.
  bool isShowing_ = false;
  engine::Group group_;
  engine::Text message_;
};

}  // namespace quillori
