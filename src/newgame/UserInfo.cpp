/*
 * Turns the back-end's record of a player into an Opponent, makes one the App's opponent and draws
 * a player's framed photo in a list row.
 */
#include "newgame/UserInfo.hpp"

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Portrait.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/Lobby.hpp"

namespace quillori {

Opponent readUserInfo(const base::Field& info) {
  // The player's id is read without a fallback, while a missing name becomes kNoName and a social
  // id may be absent.
  return {.playerId = info["PlayFabId"].text(),
          .socialId = info["FacebookInfo"]["FacebookId"].textOr(),
          .name = info["TitleInfo"]["DisplayName"].textOr(formats::kNoName)};
}

void chooseOpponent(App& app, Opponent player) {
  player.picture = storedPortrait(app, player.playerId);
  app.opponent = std::move(player);
}

void addPhoto(App& app, engine::Scope& scope, const engine::Group& row, const Opponent& player, float x) {
  constexpr engine::Size kPhoto{46, 46};
  widgets::createImage(row, data::DEFAULT::PHOTOFRAME, {.x = x});
  createPortrait(app, scope, row, {player.playerId, player.socialId}, kPhoto, {.x = x, .id = "photoFriend"})
      .setMask({data::LOBBY::MASKPHOTO.IMG, kPhoto});
}

}  // namespace quillori
