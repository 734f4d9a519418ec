/*
 * Passes what the screens ask of the header bar on to a showing that lives from show() to hide().
 * While it is closed, requests to change its contents are dropped, and the chat draft reads as
 * empty. The handlers are held here, outside the showing, so a screen can register them before the
 * bar opens.
 */
#include "app/HeaderBar.hpp"

#include "app/App.hpp"
#include "app/HeaderLayout.hpp"
#include "data/layout/HeaderBar.hpp"

namespace quillori {
namespace {

/// The share of the bar's picture that is on the screen.
constexpr float kVisibleShare = 0.4F;

/// Long words are set smaller than the other lines.
float wordScale(std::string_view word) {
  // size() counts bytes: up to 11 keep the full size, 12 to 15 get 0.75, and 16 or more get 0.5.
  if (word.size() > 15) return 0.5F;
  return word.size() > 11 ? 0.75F : 1;
}

}  // namespace

HeaderBar::HeaderBar(App& app) : Module(app), bar_(app.scope) {}

void HeaderBar::show() {
  bar_.open(app_, handlers_);
  // Must follow open(), since setCoins() ignores a closed bar.
  setCoins(app_.player.coins);
}

void HeaderBar::hide() {
  bar_.close();
}

void HeaderBar::updateLanguage() {
  // The texts are switched even with the bar closed, and before an open one is reworded.
  app_.followAppLanguage();
  if (bar_) bar_->reword();
}

void HeaderBar::setGroup(engine::Scope& owner, HeaderGroup group, HeaderHandlers handlers) {
  handlers_ = std::move(handlers);
  // The number tells registrations apart. If screen A registers as 1 and screen B as 2 before A's
  // scope closes, 1 no longer matches and B's handlers stay. Without it, A's late closing would
  // clear them.
  owner.onClose([this, registration = ++registration_] {
    if (registration == registration_) handlers_ = {};
  });
  if (bar_) bar_->prepareForGroup(group);
}

void HeaderBar::setTitle(data::HEADERBAR::Title title) {
  if (bar_) bar_->showTitle(title);
}

bool HeaderBar::answers() const {
  if (!bar_) return false;
  // When set, this handler decides alone, and onBack is not looked at.
  if (handlers_.accepts) return handlers_.accepts();
  // A screen that takes its buttons at once has applied its group when it has a way back.
  return handlers_.onBack != nullptr;
}

float HeaderBar::getHeight() const {
  // Does not depend on the bar being open, so bottom() and screenArea() leave room for it either
  // way.
  return kVisibleShare * data::HEADERBAR::BG.H + app_.metrics.topInset;
}

float HeaderBar::bottom() const {
  return app_.engine.device().screenBox().top + getHeight();
}

engine::Box HeaderBar::screenArea() const {
  const engine::Box screen = app_.engine.device().screenBox();
  return {screen.left, bottom(), screen.right, screen.bottom - app_.metrics.bottomInset};
}

void HeaderBar::setCoins(int coins) {
  if (!bar_) return;
  // Reached only with the bar open; show() catches up from the player's record.
  coins_ = coins;
  bar_->showCoins(coins);
}

void HeaderBar::showFlyingCoin(engine::Point from) {
  if (bar_) bar_->flyCoin(from);
}

void HeaderBar::hideFlyingCoin() {
  if (bar_) bar_->hideFlyingCoin();
}

void HeaderBar::setInfo(std::string_view first, std::string_view second, std::string_view third) {
  if (bar_) bar_->showInfo({first, second, third}, 1);
}

void HeaderBar::setWordInfo(std::string_view word, int value) {
  const std::string points = std::to_string(value) + app_.texts().TEXT.LASTACTION.points;
  if (bar_) bar_->showInfo({word, points}, wordScale(word));
}

void HeaderBar::showSearchField(bool shown) {
  // The focus is checked before the field is hidden, and the keyboard stays up if another field is
  // using it.
  if (!shown && getSearchField().focused()) app_.engine.dismissKeyboard();
  if (bar_) bar_->showSearchField(shown);
}

engine::TextField HeaderBar::getSearchField() const {
  return bar_ ? bar_->searchField() : engine::TextField();
}

void HeaderBar::showUnreadCount(std::optional<int> count) {
  if (!bar_) return;
  // No count hides the badge in any state, whereas a count outside an online match leaves the
  // badge as it was.
  if (!count) return bar_->hideBadge();
  if (app_.navigator().state() == GameState::OnlineMatch) bar_->showBadge(*count);
}

std::string HeaderBar::chatDraft() const {
  return bar_ ? bar_->chatBox().text() : "";
}

void HeaderBar::setChatDraft(std::string_view text) {
  if (bar_) bar_->chatBox().setText(text);
}

void HeaderBar::showChatBox(bool shown) {
  if (!bar_) return;
  // Unlike the search field, hiding this box dismisses the keyboard whichever field has the focus.
  if (!shown) app_.engine.dismissKeyboard();
  bar_->chatBox().setVisible(shown);
}

void HeaderBar::showSendButton(bool shown) {
  if (bar_) bar_->send().setVisible(shown);
}

}  // namespace quillori
