#include "game/Wiring.hpp"

#include "account/uAccountMenu.hpp"
#include "app/App.hpp"
#include "bot/BotScreen.hpp"
#include "progress/Achievements.hpp"

namespace quillori {

void wireGame(App& app) {
  app.wire<uAccountMenu>(app.accountMenu);
  app.wire<match::BotScreen>(app.botGameplay);
  app.wire<Achievements>(app.achievements);
}

}  // namespace quillori
