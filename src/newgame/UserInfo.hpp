#pragma once

#include "app/State.hpp"
#include "base/Json.hpp"
#include "engine/Scope.hpp"

namespace quillori {

class App;

/// Reads the back-end's `UserInfo` of another player, who starts with the default picture.
Opponent readUserInfo(const base::Field& info);

/// Makes a listed player the opponent, with the photo that their row has fetched by now.
void chooseOpponent(App& app, Opponent player);

/// A listed player's round photo in its frame, which is fetched if they have one.
void addPhoto(App& app, engine::Scope& scope, const engine::Group& row, const Opponent& player, float x);

}  // namespace quillori
