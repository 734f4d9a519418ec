#include "game/Wiring.hpp"

#include "account/uAccountMenu.hpp"
#include "app/App.hpp"

namespace quillori {

void wireGame(App& app) {
  app.wire<uAccountMenu>(app.accountMenu);
}

}  // namespace quillori
