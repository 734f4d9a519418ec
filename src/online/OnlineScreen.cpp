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
  app_.headerBar->showChatNotifNumber(app_.unreadChats);
  mode().relay().onUncovered();
}

void OnlineScreen::manualRefresh() {
  // A rematch has taken the table down, and its way on takes the loading overlay down too.
  if (!table_) return;
  if (!isSetUp()) return app_.loadingOverlay->hide();
  mode().manualRefresh();
}

void OnlineScreen::hideAnimInfoWhenGoToChat() {
  if (isSetUp()) mode().hideAnimInfoWhenGoToChat();
}

void OnlineScreen::afterChatHide() {
  if (app_.gameState == GameState::MatchChat) app_.enter(GameState::Gameplay);
  resetHeader();
  if (!isSetUp()) return;
  // The plates and the header say again how the match stands.
  table_->plates().refreshStat();
  table_->wordCheck().showHeaderLine();
  table_->superCharge().showSuperChargeAnim(kOfferAfterChat);
}

void OnlineScreen::onRelayStateChange(services::RelayState state) {
  if (isSetUp()) mode().relay().onRelayStateChange(state);
}

void OnlineScreen::onRelayPropertiesChange(const services::RelayProperties& changed) {
  if (isSetUp()) mode().relay().onRelayPropertiesChange(changed);
}

void OnlineScreen::onMatchNews(const std::string& roomid) {
  if (isSetUp() && table_->state().room().id == roomid) mode().reload().expectChange();
}

OnlineMode& OnlineScreen::mode() const {
  return static_cast<OnlineMode&>(table_->mode());
}

}  // namespace quillori::match
