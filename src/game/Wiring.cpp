#include "game/Wiring.hpp"

#include "account/uAccountMenu.hpp"
#include "account/uPlayfabAccount.hpp"
#include "app/App.hpp"

namespace quillori {

void wireGame(App& app) {
  app.wire<uAccountMenu>(app.accountMenu);
  app.wire<uPlayfabAccount>(app.playfabAccount);
}

}  // namespace quillori
