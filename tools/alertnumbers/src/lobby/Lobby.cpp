#include "app/AlertNumbers.hpp"

namespace quillori {

// The register's own names, used once each: {.number = alertNumbers::kForgotten} is a comment, not a use.
void Lobby::load() {
  retry(app_, full_, {.number = alertNumbers::kLobbyLoad}, send);
  request(app_, light_, {.number = alertNumbers::kLobbyRooms, .refusedNumber = alertNumbers::kMenuRooms},
          send);
  request(app_, light_, {.number = alertNumbers::kFriendList}, send);
  request(app_, light_, {.number = alertNumbers::kFavourites, .refusedNumber = alertNumbers::kChat}, send);
  request(app_, light_, {.number = alertNumbers::kStore}, send);
  request(app_, light_, {.number = alertNumbers::kStore}, send);
  request(app_, light_, {.number = alertNumbers::kRooms}, send);
  request(app_, light_, {.number = 12, .refusedNumber = 13}, send);
  app_.session.alert({title, "27 - " + message});
  using namespace alertNumbers;
}

}  // namespace quillori
