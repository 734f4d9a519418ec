#include "online/OnlineMatch.hpp"

#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "match/board/WordCheck.hpp"
#include "match/controls/Plates.hpp"
#include "online/OnlineMode.hpp"

namespace quillori::match {

namespace {

constexpr auto kOfferAfterChat = 800ms;

}  // namespace

void OnlineMatch::show(int /*background*/) {
  open<OnlineMode>();
}

void OnlineMatch::resetHeader() {
  ScoredScreen::resetHeader();
  if (!isSetUp()) return;
  app_.headerBar->showUnreadCount(app_.unreadChats);
  mode().relay().onUncovered();
}

void OnlineMatch::manualRefresh() {
  // A rematch has taken the table down, and its way on takes the loading overlay down too.
  if (!table_) return;
  if (!isSetUp()) return app_.loadingOverlay->hide();
  mode().manualRefresh();
}

void OnlineMatch::hideAnnouncements() {
  if (isSetUp()) mode().hideAnnouncements();
}

void OnlineMatch::afterChatHide() {
  if (app_.navigator().state() == GameState::MatchChat) app_.navigator().enter(GameState::OnlineMatch);
  resetHeader();
  if (!isSetUp()) return;
  // The plates and the header say again how the match stands.
  table_->plates().refreshStat();
  table_->wordCheck().showHeaderLine();
  table_->superCharge().showOffer(kOfferAfterChat);
}

void OnlineMatch::onRelayStateChange(services::RelayState state) {
  if (isSetUp()) mode().relay().onRelayStateChange(state);
}

void OnlineMatch::onRelayPropertiesChange(const services::RelayProperties& changed) {
  if (isSetUp()) mode().relay().onRelayPropertiesChange(changed);
}

void OnlineMatch::onMatchNews(const std::string& roomId) {
  if (isSetUp() && table_->state().room().id == roomId) mode().reload().expectChange();
}

// The relay may bring the same message: the chat counts and shows each once, however often it is fetched.
void OnlineMatch::onChatNews(const std::string& roomId) {
  if (isSetUp() && table_->state().room().id == roomId) app_.matchChat->getChat();
}

void OnlineMatch::onOwnChatNews(const std::string& roomId) {
  if (isSetUp() && table_->state().room().id == roomId) app_.matchChat->getOwnChat();
}

OnlineMode& OnlineMatch::mode() const {
  return static_cast<OnlineMode&>(table_->mode());
}

void OnlineMatch::recover(FromTag from) {
  if (from == FromTag::NoInternetConnection) return backToLobby(from);
  noInternet(from);
}

}  // namespace quillori::match
