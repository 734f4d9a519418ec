#include "match/powers/PowerUse.hpp"

#include <algorithm>
#include <memory>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Holdings.hpp"
#include "app/Journal.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "data/Constants.hpp"
#include "data/Texts.hpp"
#include "match/Table.hpp"
#include "match/board/Dealer.hpp"
#include "match/board/Hand.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/controls/PopUps.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/ShieldNotice.hpp"
#include "match/powers/PowerBar.hpp"
#include "rules/BestWordSearch.hpp"
#include "rules/Dictionary.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::match {

using rules::Power;

namespace {

Slot slotOf(const rules::WordUnit& unit) {
  return {unit.canBegin() ? Side::Own : Side::Opponent, unit.column};
}

}  // namespace

void PowerUse::useSelectedPower(Power power) {
  App& app = table_.app;
  const MatchState& state = table_.state();
  if (!rules::factsOf(power).isUsableOutOfTurn && !state.isPlayersTurn()) return;
  if (table_.mode().usePower(power)) return;
  if (power == Power::Word && state.board().blankSlotCount() > 0)
    return table_.popUps().showNoSpecialAction();

  app.analytics->report(rules::factsOf(power).event);
  app.engine.setActivityIndicator(true);
  isUnderWay_ = true;
  // The coins may have been taken although the reply was lost, so the use is owed until it is answered, and
  // the next use of the power in the room goes under its key, whenever that is and whatever happened in
  // between; the server answers a repeat as it did the first time, and charges nothing again.
  // The alert keeps the request until the table closes, so the blocker is let go by hand.
  const auto blocker = std::make_shared<Hold>(table_.gates.boardTouches.hold());
  app.journal->pay(
      table_.scope,
      {.number = alertNumbers::kPowerUse,
       .refusedNumber = alertNumbers::kPowerUseRefused,
       .alert = {.giveUpButton = &data::AlertButtons::cancel},
       // Without a connection the table is given back by the alert's recovery.
       .onExhausted = [this](bool online) { isUnderWay_ = online; },
       .onGiveUp =
           [this, &app, blocker] {
             isUnderWay_ = false;
             blocker->reset();
             app.engine.setActivityIndicator(false);
           }},
      Owed::PowerUse, action(), paramsOf(power),
      [this, &app, power, blocker](const services::Reply& reply) {
        const Hold hold = std::exchange(*blocker, {});
        app.engine.setActivityIndicator(false);
        isUnderWay_ = false;
        // A refusal says that the room is not as the table holds it (the power was used already, it is not
        // the player's turn, or the match is over), unless the table shows an obstacle itself: two called
        // cards wait already.
        const bool isCallBlocked =
            power == Power::Call &&
            std::ranges::all_of(table_.state().me().effects.calledCards, &std::optional<int>::has_value);
        try {
          if (reply.results()["reason"].present()) {
            // A refused call carries the balance, which another phone of the account may have spent.
            if (const base::Field coins = reply.results()["result"]["coin"]; coins.present())
              takeBalance(app, table_.scope, reply, coins, reply.results()["result"]["figuresOrder"]);
            if (!isCallBlocked) {
              table_.powerBar().close();
              return table_.mode().onOutOfStep();
            }
            // The refusal may also be for a match that ended, or a turn played on another phone, since the
            // table last heard.
            table_.mode().onPossiblyOutOfStep();
          }
          onReply(power, reply);
        } catch (const base::JsonError&) {
          // The reply is no answer, and the use is asked for again.
          isUnderWay_ = true;
          *blocker = hold;
          throw;
        }
      },
      state.room().id);
}

bool PowerUse::isOwed(Power power) const {
  return table_.app.journal->isOwed(Owed::PowerUse, action(), paramsOf(power), table_.state().room().id);
}

services::Action PowerUse::action() const {
  return isRoomOnDevice() ? services::Action::UseSpecialPowerOnDevice : services::Action::UseSpecialPower;
}

services::Params PowerUse::paramsOf(Power power) const {
  return {{"idx", rules::numberOf(power)}, {"roomid", table_.state().room().id}};
}

bool PowerUse::isRoomOnDevice() const {
  return table_.mode().traits().isRoomOnDevice;
}

PowerUse::Receipt PowerUse::readReceipt(Power power, const base::Field& result) const {
  const MatchState& state = table_.state();
  const int coins = result["coin"].integer({.min = 0});
  const FiguresOrder order = readFiguresOrder(result["figuresOrder"]);
  if (isRoomOnDevice()) {
    return {.coins = coins,
            .usesLeft = std::max(0, state.me().powerUses[power] - 1),
            .calledCard = rules::nextCalledCard(state.room()),
            .coinsOrder = order};
  }

  Receipt receipt{.coins = coins, .usesLeft = result["isLeft"].integer({.min = 0}), .coinsOrder = order};
  if (const base::Field card = result["quilCard"]; card.present()) {
    receipt.calledCard = rules::readCard(card);
    // The opponent's two called cards are the most that the table can have missed.
    if (receipt.calledCard->index > std::ssize(state.room().cards) + 2)
      card.fail("must follow the deck's last card");
  }
  // The table makes the power's change itself, so the room stamped for it is the one the table shows, unless
  // something else has changed it since.
  const base::Field previous = result["previousMove"];
  if (previous.present() && rules::readDate(previous) == state.room().lastMove) {
    receipt.lastMove = rules::readDate(result["lastMove"]);
  }
  return receipt;
}

void PowerUse::onReply(Power power, const services::Reply& reply) {
  const base::Field result = reply.results()["result"];
  // An answer that says nothing leaves the panel open for another try; only the computer's wild card has
  // nothing but the coins to go by, so there it sold nothing.
  if (!result.present()) {
    if (isRoomOnDevice() && power == Power::Call) table_.popUps().showNotEnoughCoin();
    return;
  }
  if (!result["isDec"].flagOr()) {
    // The refusal says how many coins the account has, which another phone may have spent.
    if (const base::Field coins = result["coin"]; coins.present())
      takeBalance(table_.app, table_.scope, reply, coins, result["figuresOrder"]);
    return table_.popUps().showNotEnoughCoin();
  }
  const Receipt receipt = readReceipt(power, result);
  if (power == Power::Call && !receipt.calledCard) {
    const data::Texts& t = table_.app.texts();
    return notify(t.titles.gameName, t.messages.noQuilCard);
  }
  apply(power, receipt, reply);
}

void PowerUse::apply(Power power, const Receipt& receipt, const services::Reply& reply) {
  rules::PlayerEntry& me = table_.state().me();
  table_.powerBar().close();
  takeBalance(table_.app, table_.scope, reply, receipt.coins, receipt.coinsOrder);
  // Uses only ever go down, so a replayed answer, whose count is that of its first time, takes none back.
  me.powerUses[power] = reply.replayed ? std::min(me.powerUses[power], receipt.usesLeft) : receipt.usesLeft;
  if (receipt.lastMove) table_.state().room().lastMove = *receipt.lastMove;

  switch (power) {
    case Power::Shield: me.effects.shield = rules::kShieldTurns; return table_.shieldNotice().showNotice();
    case Power::Eye: return table_.letterGrid().showLetterCounts();
    case Power::Word: return startWordOfGod();
    case Power::Call: return table_.dealer().addCalledCard(*receipt.calledCard);
  }
}

void PowerUse::startWordOfGod() {
  table_.rooms().resetArrangement();
  // The table is free again once the board is back; the indicator turns until the word is found.
  table_.app.engine.setActivityIndicator(true);
  isUnderWay_ = true;
  table_.scope.after(data::kRetryDelay, [this] { searchWordOfGod(); });
}

void PowerUse::searchWordOfGod() {
  const MatchState& state = table_.state();
  // The header is told the balance again as the word is sought: what it showed may have been taken over
  // meanwhile, and the balance itself has the last word if the player bought coins in between.
  table_.app.headerBar->setCoins(table_.app.player.coins);
  // Meanwhile the player may have ended the turn, or moved cards that the word would be laid over.
  isUnderWay_ = false;
  if (!state.isPlayersTurn() || !state.room().isOpen() || table_.turns().isSending()) {
    table_.app.engine.setActivityIndicator(false);
    return;
  }
  if (state.board().isMadeAction() || !state.board().selectedDeck().empty())
    table_.rooms().resetArrangement();
  busy_ = table_.gates.fetchedRooms.hold();
  rules::WordUnits word;
  try {
    word =
        rules::bestWordSearch::wordOfGod(rules::wordUnits(state.opponent(), state.me()), table_.dictionary());
  } catch (const rules::DictionaryError& error) {
    table_.app.engine.log(error.what());
  }
  table_.app.engine.setActivityIndicator(false);
  if (word.size() >= 2) return arrangeWordOfGod(word);
  busy_.reset();
  const data::Texts& t = table_.app.texts();
  notify(t.titles.wordOfGod, t.messages.noWordForGods);
}

void PowerUse::arrangeWordOfGod(const rules::WordUnits& units, std::size_t next) {
  Board& board = table_.state().board();
  board.lift(slotOf(units[next]));
  board.drop(units.front().column);
  if (next == 1 && units.front().isWild) board.chooseLetter(units.front().letter);
  if (units[next].isWild) board.chooseLetter(units[next].letter);

  if (next + 1 == units.size()) return table_.hand().afterMove();
  table_.hand().settle(
      [this, units, next, hold = table_.gates.boardTouches.hold()] { arrangeWordOfGod(units, next + 1); });
}

void PowerUse::notify(std::string_view title, std::string_view message) const {
  notices::show(table_.app, table_.scope, title, message);
}

}  // namespace quillori::match
