#include "match/powers/Boost.hpp"

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Retry.hpp"
#include "match/Table.hpp"
#include "match/controls/PopUps.hpp"

namespace quillori::match {

using services::Reply;

void buyBoost(Table& table, services::Action action, std::function<void(bool isPaid)> onAnswer,
              std::function<void()> onGiveUp) {
  App& app = table.app;
  app.engine.setActivityIndicator(true);
  request(app, table.scope,
          {.number = 122,
           .refusedNumber = 121,
           .alert = {.giveUpButton = &data::AlertButtons::cancel, .insistsWithoutReply = true},
           .accepts = [](const Reply& reply) { return reply.results()["result"]["isSuccess"].flagOr(); },
           .keepsCounter = true,
           .onGiveUp =
               [&app, onGiveUp = std::move(onGiveUp)] {
                 app.engine.setActivityIndicator(false);
                 if (onGiveUp) onGiveUp();
               }},
          action, {}, [&table, &app, onAnswer = std::move(onAnswer)](const Reply& reply) {
            const base::Field result = reply.results()["result"];
            const bool isPaid = result["isDec"].flagOr();
            if (isPaid) {
              app.player.coins = result["coin"].integer({.min = 0});
              app.headerBar->setCoins(app.player.coins);
            }
            app.engine.setActivityIndicator(false);
            onAnswer(isPaid);
            if (!isPaid) table.popUps().showNotEnoughCoin();
          });
}

}  // namespace quillori::match
