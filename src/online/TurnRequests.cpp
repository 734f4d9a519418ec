#include "online/TurnRequests.hpp"

#include <nlohmann/json.hpp>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"
#include "match/Table.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/WordPanel.hpp"
#include "online/MatchStart.hpp"
#include "online/OnlineMode.hpp"
#include "online/RoomReload.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::match {

using rules::Action;
using services::Params;
using services::Reply;

namespace {

/// On the wire the player's own row is the second.
Params slotOf(int column) {
  return {{"a", 2}, {"b", column + 1}};
}

Params paramsOf(const rules::TurnRequest& turn) {
  Params params{{"room", rules::roomToText(turn.room)}};
  if (turn.savedColumn) params.emplace_back("arrangedIndex", slotOf(*turn.savedColumn));
  if (turn.submittedColumn) params.emplace_back("submitIndex", slotOf(*turn.submittedColumn));
  if (turn.finishes) params.emplace_back("finishGame", 1);
  return params;
}

/// An answer that the back-end sends when it has no room to show, whatever became of the word.
bool hasNoRoom(const Reply& reply) {
  return reply.ok() && !reply.results()["result"].present();
}

bool isAccepted(const Reply& reply) {
  return reply.results()["isSucces"].json() == true;
}

/// The boost for which the back-end refused a turn: the player held none for the match.
RoomReload::MissingBoost missingBoostOf(const Reply& reply) {
  const base::Field boost = reply.results()["missingBoost"];
  if (!boost.present()) return RoomReload::MissingBoost::None;
  return boost.text() == "swap" ? RoomReload::MissingBoost::SuperSwap : RoomReload::MissingBoost::Charge;
}

void countWord(App& app, const rules::Pile& word) {
  app.player.lastWordValue = rules::wordValue(word);
  app.achievementChecks->checkAchievement(data::achievements::kWordPointStart);
  app.player.lastWordLength = static_cast<int>(word.size());
  app.achievementChecks->checkAchievement(data::achievements::kWordLetterStart);
}

void countWildCards(App& app, const rules::Pile& word) {
  for (const rules::Card& card : word) {
    // A wild card counts once it stands for a letter.
    if (!card.isWild || card.letter == rules::kWildLetter) continue;
    ++app.player.wildCardsUsed;
    app.achievementChecks->checkAchievement(data::achievements::kUseQuilCard);
  }
}

}  // namespace

void countPlayedTurn(App& app, const rules::Room& room) {
  const rules::PlayerEntry& me = room.player(app.playerId());
  if (me.hasFinished) {
    app.player.matchScore = me.score;
    app.achievementChecks->checkAchievement(data::achievements::kScoreStart);
  }
  if (room.playerToMove != app.playerId() && room.opponentOf(app.playerId()).announcements.steal == 1) {
    ++app.player.steals;
    app.achievementChecks->checkAchievement(data::achievements::kStealStart);
  }
}

TurnRequests::TurnRequests(Table& table, OnlineMode& mode)
    : table_(table), mode_(mode), request_(table.scope.child()) {}

void TurnRequests::send(const Turn& turn) {
  App& app = table_.app;
  request_.close();
  if (turn.action == Action::Submit) {
    countWord(app, turn.word);
  } else if (turn.action != Action::Finish) {
    app.retryCount = 0;
  }
  Site site = siteOf(turn.action);
  site.accepts = [this, action = turn.action](const Reply& reply) {
    return (action == Action::Submit && hasNoRoom(reply)) || isAnswer(reply);
  };
  request(app, request_, std::move(site),
          turn.action == Action::SuperSwap ? services::Action::EndTurnSuperSwap : services::Action::EndTurn,
          paramsOf(turn.request), [this, turn, known = table_.state().room().lastMove](const Reply& reply) {
            onReply(turn, reply, known);
          });
}

void TurnRequests::callOff() {
  request_.close();
  table_.turns().giveUp();
}

Site TurnRequests::siteOf(Action action) {
  const auto giveUpOffline = [this](bool online) {
    if (!online) table_.turns().giveUp();
  };
  if (action == Action::Submit)
    return {.number = alertNumbers::kSubmit,
            .refusedNumber = alertNumbers::kSubmitRefused,
            .onExhausted = giveUpOffline};
  if (action == Action::Finish) {
    return {.number = alertNumbers::kFinish,
            .refusedNumber = alertNumbers::kFinishRefused,
            .tag = FromTag::FinishGameNoInternetConnection,
            .onExhausted = giveUpOffline};
  }
  // This alert's button sends nothing again. The turn may have been played all the same.
  return {.number = alertNumbers::kTurn,
          .refusedNumber = alertNumbers::kTurnRefused,
          .alert = {.title = kSendFailed.title,
                    .message = kSendFailed.message,
                    .retryButton = &data::AlertButtons::ok},
          .onExhausted = [this](bool) { table_.turns().giveUp(); },
          .onRetry =
              [this] {
                request_.close();
                mode_.reload().catchUp();
              }};
}

/// A refusal is an answer too when its room is not as the table holds it: the match has gone on without this
/// table, is over, waits on the opponent, or is another than the table's (the back-end went back to an
/// earlier copy, and a move was played in place of the one that the table saw); or when the player holds no
/// longer the boost that the turn spends. Sending the turn again would never help.
bool TurnRequests::isAnswer(const Reply& reply) const {
  if (isAccepted(reply) || missingBoostOf(reply) != RoomReload::MissingBoost::None) return true;
  const rules::Room room = readOwnRoom(table_.app, reply.results()["result"]);
  return !room.isOpen() || room.playerToMove != table_.app.playerId() ||
         room.lastMove != table_.state().room().lastMove;
}

void TurnRequests::onReply(const Turn& turn, const Reply& reply, const base::Date& knownWhenSent) {
  if (turn.action == Action::Submit && hasNoRoom(reply)) return keepRoom(turn);
  const rules::Room room = readOwnRoom(table_.app, reply.results()["result"]);
  // The table takes the room as the back-end holds it, and says why the turn was not played.
  if (!isAccepted(reply)) {
    table_.turns().giveUp();
    return mode_.reload().offer({room, knownWhenSent, /*isRefusal=*/true, missingBoostOf(reply)});
  }
  // So does a turn that was played although the table gave it up meanwhile, when the player answered a lost
  // connection.
  if (!table_.turns().isSending()) {
    table_.turns().giveUp();
    return mode_.reload().offer({room, knownWhenSent});
  }
  if (turn.action == Action::Submit) countWildCards(table_.app, turn.word);
  countPlayedTurn(table_.app, room);
  mode_.relay().oweTurnNotice();
  table_.turns().accept(room, [this] { mode_.relay().payTurnNotice(); });
}

/// The player still sees the word they made, and with it what it is worth. The table stays as it was, and
/// the word can be played again.
void TurnRequests::keepRoom(const Turn& turn) {
  table_.turns().giveUp();
  table_.wordPanel().show(rules::wordOf(turn.word), rules::wordValue(turn.word), [] {});
}

}  // namespace quillori::match
