#include "game/Wiring.hpp"

#include "account/uAccountMenu.hpp"
#include "app/App.hpp"
#include "bot/BotScreen.hpp"

namespace quillori {

void wireGame(App& app) {
  app.wire<uAccountMenu>(app.accountMenu);
  app.wire<match::BotScreen>(app.botGameplay);
}

}  // namespace quillori
