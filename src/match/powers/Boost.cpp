#include "match/powers/Boost.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Holdings.hpp"
#include "app/Retry.hpp"
#include "match/Mode.hpp"
#include "match/Table.hpp"
#include "match/controls/PopUps.hpp"
#include "match/model/MatchState.hpp"

namespace quillori::match {

using services::Reply;

namespace {

/// A refusal that says that the match is not as the table holds it: it has ended.
bool isOutOfStep(const Reply& reply) {
  return reply.ok() && reply.results()["reason"].present();
}

}  // namespace

void buyBoost(Table& table, services::Action action, std::function<void(bool isPaid)> onAnswer,
              std::function<void()> onGiveUp) {
  App& app = table.app;
  app.engine.setActivityIndicator(true);
  // The boost is this match's alone, online or against the computer: it is named, so that no other match of
  // the account, on this phone or another, can take it or spend it.
  const services::Params params{{"roomid", table.state().room().id}};
  request(app, table.scope,
          {.number = alertNumbers::kBoost,
           .refusedNumber = alertNumbers::kBoostRefused,
           .alert = {.giveUpButton = &data::AlertButtons::cancel, .insistsWithoutReply = true},
           .accepts =
               [](const Reply& reply) {
                 return reply.results()["result"]["isSuccess"].flagOr() || isOutOfStep(reply);
               },
           .keepsCounter = true,
           .onGiveUp =
               [&app, onGiveUp = std::move(onGiveUp)] {
                 app.engine.setActivityIndicator(false);
                 if (onGiveUp) onGiveUp();
               }},
          action, params, [&table, &app, onAnswer = std::move(onAnswer)](const Reply& reply) {
            // Sending it again would be refused again: the table takes the room as the services hold it, and
            // says what became of the match.
            if (isOutOfStep(reply)) {
              app.engine.setActivityIndicator(false);
              onAnswer(false);
              return table.mode().onOutOfStep();
            }
            const base::Field result = reply.results()["result"];
            const bool isPaid = result["isDec"].flagOr();
            // A refusal for too few coins says how many the account has, which another phone may have spent.
            if (const base::Field coins = result["coin"]; coins.present() || isPaid)
              takeBalance(app, table.scope, reply, coins, result["figuresOrder"]);
            app.engine.setActivityIndicator(false);
            onAnswer(isPaid);
            if (!isPaid) table.popUps().showNotEnoughCoin();
          });
}

}  // namespace quillori::match
