#include "match/controls/Plates.hpp"

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "data/layout/InGame.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"

namespace quillori::match {

namespace INGAME = data::INGAME;

Plates::Plates(Table& table) : table_(table) {
  const data::Metrics& m = table.app.metrics;
  const auto addPlate = [&](const data::Picture& picture, float x, engine::TextStyle style,
                            std::string_view id) {
    const engine::Group plate =
        table.layers.controls.addGroup({.x = m.HW + x * m.W, .y = table.bottomBar().plateY()});
    lGeneral::createImage(plate, picture);
    style.fitWidth = picture.W - 8;
    return plate.addText("", style, {.id = id});
  };
  const engine::TextStyle name{.font = engine::Font::Regular, .size = data::DEFAULT_FONT.SIZE - 2.5F};
  const engine::TextStyle score{.size = data::DEFAULT_FONT_BOLD.SIZE - 4};
  plates_ = {Plate{addPlate(INGAME::BARNAMEPLATE, -0.185F, name, "txtNamePlayer"),
                   addPlate(INGAME::BARSCOREPLATE, -0.413F, score, "txtScorePlayer")},
             Plate{addPlate(INGAME::BARNAMEPLATE, 0.185F, name, "txtNameOpponent"),
                   addPlate(INGAME::BARSCOREPLATE, 0.413F, score, "txtScoreOpponent")}};
}

std::string Plates::shortName(const rules::PlayerEntry& player) {
  return lGeneral::UTF8ToCharArray(player.DisplayName, 10, lGeneral::Ending::Initial);
}

// The lesson's own seat is named "PLAYER 1"; opened from the create-game screen, it is the player's own.
std::string Plates::playerName() const {
  const App& app = table_.app;
  rules::PlayerEntry me = table_.state().me();
  if (table_.mode().kind() == Mode::Kind::Tutorial && app.sceneBefore == GameState::CreateGame) {
    me.DisplayName = app.Player.authentication.DisplayName;
  }
  return shortName(me);
}

void Plates::refreshStat() {
  plates_[0].name.setText(playerName());
  plates_[1].name.setText(shortName(table_.state().opponent()));
  plates_[0].score.setText(std::to_string(table_.state().me().score));
  // The score achievements follow the player's score in an online match at every refresh.
  if (table_.mode().kind() == Mode::Kind::Online)
    table_.app.Player.Achv_score_point = table_.state().me().score;
  plates_[1].score.setText(std::to_string(table_.state().opponent().score));
}

}  // namespace quillori::match
