#pragma once

#include <functional>

#include "engine/Scope.hpp"
#include "match/Mode.hpp"
#include "rules/DeviceReferee.hpp"
#include "rules/Knowledge.hpp"
#include "rules/Level.hpp"
#include "services/Call.hpp"

namespace quillori::match {

/// A match against the computer. Its room and its referee live on the device; the back-end only has to nod to
/// the start of the match and to each of the player's turns but the finish.
class BotMode : public Mode {
 public:
  /// A gate's alert numbers: with no reply, refused, and answered but not accepted.
  struct GateNumbers {
    int unanswered;
    int refused;
    int unsuccessful;
  };

  /// A new match against `App::opponent`.
  BotMode(Table& table, int background);

  void start() override;
  void send(Turn turn) override;
  void resign() override;
  void onOpponentsTurn() override { startBot(); }
  void onBack() override;
  void rematch() override { rematchBot(); }
  void onLaidOut() override;
  void onClose() override;

 protected:
  /// Readies the computer's words in the match's language.
  BotMode(Table& table, std::string_view botId, rules::Language language);

  /// The room of the match, between the turns.
  rules::DeviceReferee referee_;

 private:
  void newGame();
  void leaderboardGate(engine::Scope& scope, GateNumbers numbers, services::Params params,
                       std::function<void()> onPass);
  void accept(const rules::Room& room);
  void reportFinishedWords(rules::Language language, const rules::Row& piles);
  void takeRefereesRoom();
  void startBot();
  void playBotTurn();
  void askToLeave();
  /// What the services hear of the player giving the match up, by the resign button or by leaving it.
  services::Params resignation() const;
  void rematchBot();
  base::Date now() const;

  rules::Level level_;
  int background_ = 0;
  rules::Knowledge knowledge_;
  /// The one wait that leads to the computer's move.
  engine::Task wait_;
  /// The nod to the player's turn that is on its way.
  engine::Scope turnGate_;
};

}  // namespace quillori::match
