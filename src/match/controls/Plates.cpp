/*
 * Lays out four plates along the bottom bar and rewrites their texts from the match state. Only
 * the text objects are kept, with the player's pair at index 0 and the opponent's at index 1, and
 * both refreshStat() and showScore() rely on that order.
 */
#include "match/controls/Plates.hpp"

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "data/layout/Table.hpp"
#include "match/Table.hpp"
#include "match/controls/BottomBar.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

Plates::Plates(Table& table) : table_(table) {
  const data::Metrics& m = table.app.metrics;
  const auto addPlate = [&](const data::Picture& picture, float x, engine::TextStyle style,
                            std::string_view id, std::string_view text) {
    // `x` is a share of the screen's width counted from the middle: on a screen 320 wide, -0.185
    // gives 160 - 59.2 = 100.8.
    const engine::Group plate =
        table.layers.controls.addGroup({.x = m.HW + x * m.W, .y = table.bottomBar().plateY()});
    widgets::createImage(plate, picture);
    // A name wider than its plate is shrunk to leave a unit clear at either end.
    style.fitWidth = picture.W - 2;
    return plate.addText(text, style, {.id = id});
  };
  const engine::TextStyle name{.font = engine::Font::Regular, .size = data::kDefaultFont.SIZE - 2.5F};
  const engine::TextStyle score{.size = data::kDefaultBoldFont.SIZE - 4};
  // Each Plate takes its name text first and its score text second, so the order within the braces
  // matters.
  plates_ = {Plate{addPlate(TABLE::BARNAMEPLATE, -0.185F, name, "txtNamePlayer", "PLAYER 1"),
                   addPlate(TABLE::BARSCOREPLATE, -0.413F, score, "txtScorePlayer", "0")},
             Plate{addPlate(TABLE::BARNAMEPLATE, 0.185F, name, "txtNameOpponent", "PLAYER 2"),
                   addPlate(TABLE::BARSCOREPLATE, 0.413F, score, "txtScoreOpponent", "0")}};
}

std::string Plates::shortName(const rules::PlayerEntry& player) {
  return formats::shortenPlayerName(player.displayName, 10, formats::Ending::Initial);
}

std::string Plates::playerName() const {
  // A copy, because the mode may put another name into it and the match state must keep its own.
  rules::PlayerEntry me = table_.state().me();
  if (std::optional<std::string> name = table_.mode().ownName()) me.displayName = std::move(*name);
  return shortName(me);
}

void Plates::refreshStat() {
  plates_[0].name.setText(playerName());
  plates_[1].name.setText(shortName(table_.state().opponent()));
  // The tutorial writes a score as its moves are told.
  if (table_.mode().traits().isLesson) return;
  showScore(Side::Own, table_.state().me().score);
  // The score achievements follow the player's score in an online match at every refresh.
  if (table_.mode().traits().counts.score) table_.app.player.matchScore = table_.state().me().score;
  showScore(Side::Opponent, table_.state().opponent().score);
}

// Does not look at the mode, so a lesson can write scores here although refreshStat() leaves them
// alone.
void Plates::showScore(Side side, int score) {
  plates_[side == Side::Own ? 0 : 1].score.setText(std::to_string(score));
}

}  // namespace quillori::match
