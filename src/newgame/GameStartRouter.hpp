#pragma once

#include "app/screens/NewGame.hpp"
#include "engine/Showing.hpp"

namespace quillori {

class RandomSearch;

/// Notes in the player's selection what kind of match is coming, and hands over to the background picker or
/// straight to the match.
class GameStartRouter : public GameStart {
 public:
  explicit GameStartRouter(App& app);

  void newRandomGame() override;
  void newGameAgainstOpponent() override;
  void newBotGame(rules::Level level) override;
  void resumeOnlineGame() override;

 private:
  void prepare(MatchEntry entry, OpponentFrom from);

  engine::Showing<RandomSearch> search_;
};

}  // namespace quillori
