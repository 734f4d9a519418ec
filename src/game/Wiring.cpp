#include "game/Wiring.hpp"

#include "account/uAccountMenu.hpp"
#include "account/uPlayfabAccount.hpp"
#include "app/App.hpp"
#include "bot/BotScreen.hpp"
#include "progress/Achievements.hpp"
#include "lobby/Notifications.hpp"
#include "lobby/uMainScreen.hpp"

namespace quillori {

void wireGame(App& app) {
  app.wire<uAccountMenu>(app.accountMenu);
  app.wire<uMainScreen>(app.mainScreen);
  app.wire<Notifications>(app.push);
  app.wire<uPlayfabAccount>(app.playfabAccount);
  app.wire<match::BotScreen>(app.botGameplay);
  app.wire<Achievements>(app.achievements);
}

}  // namespace quillori
