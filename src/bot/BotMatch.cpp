/*
 * Puts the computer match on screen, answers a refresh without a request, and decides where a lost
 * connection leads.
 */
#include "bot/BotMatch.hpp"

#include "app/Loading.hpp"
#include "app/screens/NewGame.hpp"
#include "bot/BotMode.hpp"

namespace quillori::match {

void BotMatch::show(int background) {
  open<BotMode>(background);
}

// The match lives on the device, so there is nothing to fetch.
void BotMatch::manualRefresh() {
  app_.loadingOverlay->setLoadingProgress(100);
  if (table_) table_->scope.after(500ms, [this] { app_.loadingOverlay->hide(); });
}

void BotMatch::recover(FromTag from) {
  // Hiding the intro changes the tag, so this case goes back to the lobby instead of reaching
  // noInternet.
  if (from == FromTag::None && app_.matchIntro->isShown()) {
    app_.matchIntro->hide();
    from = FromTag::NoInternetConnection;
  }
  if (from == FromTag::NoInternetConnection) return backToLobby(from);
  noInternet(from == FromTag::None ? FromTag::NoInternetConnection : from);
}

}  // namespace quillori::match
