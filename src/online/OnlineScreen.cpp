#include "online/OnlineScreen.hpp"

#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "match/board/WordCheck.hpp"
#include "match/controls/Plates.hpp"
#include "online/OnlineMode.hpp"

namespace quillori::match {

namespace {

constexpr auto kOfferAfterChat = 800ms;

}  // namespace

void OnlineScreen::show(int /*backGround*/) {
  open<OnlineMode>();
}

void OnlineScreen::resetHeader() {
  ScoredScreen::resetHeader();
  if (!isSetUp()) return;
  app_.header->ShowChatNotifNumber(app_.chatNotif);
  mode().relay().onUncovered();
}

void OnlineScreen::manualRefresh() {
  // A rematch has taken the table down, and its way on takes the loading overlay down too.
  if (!table_) return;
  if (!isSetUp()) return app_.loading1->hide();
  mode().manualRefresh();
}

void OnlineScreen::HideAnimInfoWhenGoToChat() {
  if (isSetUp()) mode().HideAnimInfoWhenGoToChat();
}

void OnlineScreen::afterChatHide() {
  if (app_.gameState == GameState::GamePlayChat) app_.enter(GameState::GamePlay);
  resetHeader();
  if (!isSetUp()) return;
  // The plates and the header say again how the match stands.
  table_->plates().refreshStat();
  table_->wordCheck().showHeaderLine();
  table_->superCharge().ShowSuperChargeAnim(kOfferAfterChat);
}

void OnlineScreen::onPhotonStateChange(services::RelayState state) {
  if (isSetUp()) mode().relay().onPhotonStateChange(state);
}

void OnlineScreen::onPhotonPropertiesChange(const services::RelayProperties& changed) {
  if (isSetUp()) mode().relay().onPhotonPropertiesChange(changed);
}

void OnlineScreen::onMatchNews(const std::string& roomid) {
  if (isSetUp() && table_->state().room().id == roomid) mode().reload().expectChange();
}

OnlineMode& OnlineScreen::mode() const {
  return static_cast<OnlineMode&>(table_->mode());
}

}  // namespace quillori::match
