/*
 * Builds the bar's buttons and counters once, hidden in a common row, and makes them into one
 * group's bar by hiding the whole row and showing that group's choice. The buttons hold no action:
 * they look it up in the shared handlers at the moment of the touch, so a new screen needs no new
 * buttons. A group must be applied before a badge or the search field is shown, since these ask
 * which group or button is in view. A change of language replaces the captions, the title and the
 * chat box.
 */
#include "app/HeaderLayout.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"
#include "data/layout/HeaderBar.hpp"
#include "data/layout/MatchChat.hpp"

namespace quillori {
namespace {

using namespace data::HEADERBAR;
using data::MATCHCHAT::BSEND;
using engine::InputPhase;
using widgets::createImage;

/// The line on which the buttons stand, above the bar's lower edge.
constexpr float kRowHeight = 25;
/// Between elements, and to the screen's edges.
constexpr float kGap = 4;
/// Of the buttons at either end, as a share of the width.
constexpr float kEndButtonX = 0.085F;
constexpr float kSearchFieldWidth = 0.6F;
constexpr float kSearchFieldHeight = 32;
/// From the row down to the player search, which stands just under the bar.
constexpr float kSearchDrop = kRowHeight + 24;
/// The coin on a counter pushes the amount to the right, except in the lobby, where a plus sign follows it.
constexpr float kCoinTextOffset = 9;
constexpr float kInfoScale = 0.8F;
constexpr engine::Color kGreyed{0.7F, 0.7F, 0.7F};

std::optional<Title> titleOf(HeaderGroup group) {
  switch (group) {
    using enum HeaderGroup;
    case Lobby:
    case OnlineMatch:
    case BotMatch:
    case MatchChat: break;
    case Store: return Title::Store;
    case FriendList: return Title::FriendList;
    case SearchFriend: return Title::SearchFriend;
    case BackgroundSelect: return Title::BackgroundSelect;
    case MatchLanguage: return Title::MatchLanguage;
    case LanguageDownload: return Title::LanguageDownload;
    case AppLanguage: return Title::AppLanguage;
    case CreateGame: return Title::CreateGame;
    case EarnCoin: return Title::EarnCoin;
    case Statistics: return Title::Statistics;
    case Achievements: return Title::Leaderboard;
    case Credits: return Title::Credits;
    case SinglePlayer: return Title::SinglePlayer;
    case SettingsMenu: return Title::SettingsMenu;
  }
  return std::nullopt;
}

// The more digits, the smaller the amount is drawn. The limits are tested from the highest down,
// so the first one reached decides: 99,999 keeps full size, 100,000 gets 0.88 and 2,500,000 gets
// 0.77.
float coinScale(int coins) {
  if (coins >= 10'000'000) return 0.66F;
  if (coins >= 1'000'000) return 0.77F;
  return coins >= 100'000 ? 0.88F : 1;
}

void showAll(std::initializer_list<engine::Object> objects) {
  for (const engine::Object& object : objects) {
    object.setVisible(true);
  }
}

}  // namespace

// The calls follow what they measure: the match elements need `back_`, the search needs `chat_`,
// and `reword` comes last because it puts captions on `newGame_` and `send_` and fits the chat box
// between `back_` and `send_`.
HeaderLayout::HeaderLayout(engine::Scope& scope, App& app, const HeaderHandlers& handlers)
    : app_(app), handlers_(handlers), root_(scope.group(app.layers.header, {.id = "header"})) {
  const float bottom = app.headerBar->bottom();
  createImage(root_, BG, {.x = app.metrics.HW, .y = bottom, .anchor = engine::kBottom}).blockTouches();
  row_ = root_.addGroup({.y = bottom - kRowHeight});
  back_ = addButton(BBACK, app.metrics.W * kEndButtonX, &HeaderHandlers::onBack);
  titleBar_ = row_.addGroup({.x = app.metrics.HW, .visible = false, .id = "headerTitle"});
  addLobbyElements();
  addMatchElements();
  storeCounter_ = createImage(row_, BCOINCOUNTERSTORE,
                              {.x = app.metrics.W - kGap - BCOINCOUNTERSTORE.W / 2, .visible = false});
  // One text serves all three counters; `showCounter` moves it to the one in view.
  coinText_ = row_.addText("", {.size = data::kDefaultFont.SIZE - 3}, {.visible = false, .id = "coinText"});
  send_ = addButton(BSEND, app.metrics.W - kGap - BSEND.W / 2, &HeaderHandlers::onSend);
  addSearch();
  reword();
}

// The handler is named by a pointer to member and looked up at the touch, so the button follows
// whatever `handlers_` holds by then. A handler that the screen left empty is skipped, and a
// missing `accepts` counts as yes.
engine::Button HeaderLayout::addButton(const data::ButtonRecord& record, float x,
                                       std::function<void()> HeaderHandlers::*handler,
                                       std::function<void()> HeaderHandlers::*onTouched) {
  const auto act = [this, handler] {
    // A copy, because acting usually registers the next screen's handlers.
    if (const auto action = handlers_.*handler) action();
  };
  const auto accepts = [this] { return !handlers_.accepts || handlers_.accepts(); };
  const auto touched = [this, onTouched, accepts](const engine::Touch& touch) {
    if (touch.phase != engine::Phase::Began || !onTouched || !accepts()) return;
    if (const auto action = handlers_.*onTouched) action();
  };
  return widgets::createButton(app_, row_, record, {.x = x, .visible = false},
                               {.onRelease = act, .accepts = accepts, .onTouch = touched});
}

void HeaderLayout::addLobbyElements() {
  newGame_ = addButton(BNEWGAME, 2 * kGap + BNEWGAME.W / 2, &HeaderHandlers::onNewGame,
                       &HeaderHandlers::onNewGameTouched);
  achievements_ =
      addButton(BLEADERBOARD, app_.metrics.W * (1 - kEndButtonX), &HeaderHandlers::onAchievements);
  statistics_ = addButton(BSTATS, achievements_.x() - BLEADERBOARD.W - kGap, &HeaderHandlers::onStatistics);
  // The mean of the right edge of `newGame_` and the left edge of `statistics_`: with edges at 100
  // and 220, the counter's middle stands at 160.
  const float between = (newGame_.x() + BNEWGAME.W / 2 + statistics_.x() - BSTATS.W / 2) / 2;
  lobbyCounter_ = addButton(BCOINCOUNTER, between, &HeaderHandlers::onCoins);
}

// Works from the right edge inwards: the counter is measured from the chat button, and the info
// box from the counter. `back_` still stands where both matches want it, because no group has
// moved it yet.
void HeaderLayout::addMatchElements() {
  chat_ = addButton(BCHAT, app_.metrics.W * (1 - kEndButtonX), &HeaderHandlers::onChat);
  matchCounter_ = addButton(BCOINCOUNTERMATCH, chat_.x() - (BCHAT.W + BCOINCOUNTERMATCH.W) / 2 - kGap,
                            &HeaderHandlers::onCoins);
  const float between = (back_.x() + BBACK.W / 2 + matchCounter_.x() - BCOINCOUNTERMATCH.W / 2) / 2;
  infoBox_ = row_.addGroup({.x = between, .visible = false, .id = "headerInfo"});
  createImage(infoBox_, BOXINFOROOM);
  for (engine::Text& line : infoLines_) {
    line = infoBox_.addText("", {.fitWidth = BOXINFOROOM.W - 3 * kGap});
  }
  // Belongs to the row and not to the chat button, so hiding the button does not hide the badge
  // with it.
  badge_ = row_.addGroup({.x = chat_.x() + BCHAT.W * 0.4F, .y = -BCHAT.H * 0.35F, .visible = false});
  createImage(badge_, BCHATBADGE);
  badgeCount_ = badge_.addText("", {.size = 13, .fitWidth = BCHATBADGE.W - kGap}, {.id = "chatBadge"});
}

// Makes the chat box anew, since the placeholder is handed over at creation. The draft and the
// visibility are taken from the old box, which is therefore removed last.
void HeaderLayout::addChatBox() {
  const float left = back_.x() + BBACK.W / 2 + kGap;
  const float right = send_.x() - BSEND.W / 2 - kGap;
  data::TextBoxRecord record = data::MATCHCHAT::TBCHAT;
  record.W = right - left;
  // The keyboard's own key only puts the keyboard away: a message goes when the send button is pressed.
  const auto onInput = [this](InputPhase phase, const std::string&) {
    if (phase == InputPhase::Submitted) app_.engine.dismissKeyboard();
  };
  const engine::TextField before = chatBox_;
  chatBox_ = widgets::createTextBox(row_, record,
                                    {.x = (left + right) / 2, .visible = before.visible(), .id = "chatBox"},
                                    {.placeholder = app_.texts().TEXT.CHATTYPEMESSAGE,
                                     .maxLength = app_.settings.chatCharacters,
                                     .onInput = onInput});
  chatBox_.setText(before.text());
  before.remove();
}

void HeaderLayout::addSearch() {
  search_ = addButton(BSEARCH, chat_.x(), &HeaderHandlers::onSearch);
  const auto onInput = [this](InputPhase phase, const std::string& text) {
    if (const auto handler = handlers_.onSearchInput) handler(phase, text);
  };
  searchField_ = engine::TextField::create(
      row_, {.size = {app_.metrics.W * kSearchFieldWidth, kSearchFieldHeight}, .onInput = onInput},
      {.x = app_.metrics.HW, .visible = false, .id = "fieldSearch"});
}

void HeaderLayout::reword() {
  const data::ScreenTexts& t = app_.texts().TEXT;
  newGameCaption_.remove();
  newGameCaption_ = widgets::createLines(newGame_, t.TOPBTNNEWGAME, {.y = -1});
  sendCaption_.remove();
  sendCaption_ = widgets::createLines(send_, t.BTNSEND, {.y = -1});
  addChatBox();
  if (title_) showTitle(*title_);
}

// Starts from an empty row, so nothing of the previous group survives, neither its title nor a
// badge, which has to be shown again afterwards. `group_` is set first because `showTitle` reads
// it.
void HeaderLayout::prepareForGroup(HeaderGroup group) {
  group_ = group;
  title_.reset();
  const bool isMatch = group == HeaderGroup::OnlineMatch || group == HeaderGroup::BotMatch;
  for (const engine::Object& element : row_.children()) {
    element.setVisible(false);
  }
  back_.setVisible(group != HeaderGroup::Lobby);
  back_.setX(isMatch || group == HeaderGroup::MatchChat ? app_.metrics.W * kEndButtonX : BBACKX);
  if (const auto title = titleOf(group)) showTitle(*title);

  if (group == HeaderGroup::Lobby) {
    showAll({newGame_, statistics_, achievements_});
    showCounter(lobbyCounter_);
  } else if (isMatch) {
    showAll({infoBox_, chat_});
    showCounter(matchCounter_);
    chat_.setEnabled(group == HeaderGroup::OnlineMatch);
    // Read back from the button, so the colour has to follow `setEnabled`. Against the computer
    // the button stays in view, grey and disabled.
    chat_.setColor(chat_.enabled() ? engine::kWhite : kGreyed);
  } else if (group == HeaderGroup::MatchChat) {
    showAll({chatBox_, send_});
  } else if (group == HeaderGroup::Store) {
    showCounter(storeCounter_);
  } else if (group == HeaderGroup::FriendList || group == HeaderGroup::SearchFriend) {
    const bool isUnderBar = group == HeaderGroup::SearchFriend;
    // The drop is 25 from the row to the bar's edge and 24 beyond it. On the friends list the
    // search stays in the row, with its field hidden until `showSearchField` asks for it.
    search_.setY(isUnderBar ? kSearchDrop : 0);
    searchField_.setY(search_.y());
    search_.setVisible(true);
    searchField_.setVisible(isUnderBar);
  }
}

void HeaderLayout::showTitle(Title title) {
  title_ = title;
  titleBar_.clear();
  titleBar_.setVisible(true);
  // The title is centred, so its width is twice the distance from the middle to a gap before the
  // store's counter. On a screen 320 wide with a counter 80 wide, the counter begins at 236 and
  // the room is 2 * (236 - 4 - 160) = 144.
  const float room = 2 * (storeCounter_.x() - BCOINCOUNTERSTORE.W / 2 - kGap - app_.metrics.HW);
  titleImage_ = createImage(titleBar_, BARTOPTITLE);
  if (group_ == HeaderGroup::Store) titleImage_.setWidth(std::min(BARTOPTITLE.W, room));
  widgets::createLines(titleBar_, app_.texts().TOPTITLETEXT.at(title), {}, {}, 1);
}

void HeaderLayout::showCounter(const engine::Object& counter) const {
  showAll({counter, coinText_});
  coinText_.setX(counter.x() + (counter == lobbyCounter_ ? 2 : kCoinTextOffset));
}

void HeaderLayout::showCoins(int coins) const {
  coinText_.setText(std::to_string(coins));
  coinText_.setScale(coinScale(coins));
}

// The layer of an earlier coin goes first, so at most one flies. The new one hangs on the root,
// where a change of group does not hide it, and the callback keeps its own copy of the handle, so
// it removes the layer of its own flight.
void HeaderLayout::flyCoin(engine::Point from) {
  coinLayer_.remove();
  coinLayer_ = root_.addGroup();
  // It lands on the counter that the match shows: the lobby's stands elsewhere and is hidden meanwhile.
  const engine::Point counter = matchCounter_.bounds().centre();
  app_.coinFlight->start(
      {from, from + engine::Point{-10, -40}, counter + engine::Point{-10, -50}, counter},
      [layer = coinLayer_] { layer.remove(); }, coinLayer_);
}

// Counts the lines up to the first empty one, so a third line after an empty second is not shown.
// The surplus lines are emptied, or the text of an earlier call would remain.
void HeaderLayout::showInfo(const std::array<std::string_view, 3>& lines, float firstScale) const {
  const int count = lines[1].empty() ? 1 : lines[2].empty() ? 2 : 3;
  const float step = count == 3 ? 12 : 15;
  for (int i = 0; i < std::ssize(infoLines_); ++i) {
    infoLines_[i].setText(i < count ? lines[i] : "");
    infoLines_[i].setFontSize(data::kDefaultFont.SIZE * kInfoScale * (i == 0 ? firstScale : 1));
    // Centres the lines on the box: three stand at -12, 0 and 12, two at -7.5 and 7.5, and a
    // single one at 0.
    infoLines_[i].setY(step * (static_cast<float>(i) - static_cast<float>(count - 1) / 2));
  }
}

void HeaderLayout::showSearchField(bool shown) const {
  if (group_ == HeaderGroup::FriendList) {
    // The field stands on the bar, between the title's lines.
    titleImage_.setVisible(!shown);
  } else if (group_ == HeaderGroup::SearchFriend) {
    search_.setVisible(shown);
  } else {
    return;
  }
  searchField_.setVisible(shown);
}

// A count of 0 or less hides the badge, and so does a hidden chat button; hence the group has to
// be applied first.
void HeaderLayout::showBadge(int count) const {
  badge_.setVisible(count > 0 && chat_.visible());
  badgeCount_.setText(std::to_string(count));
}

void HeaderLayout::hideBadge() const {
  badge_.setVisible(false);
}

}  // namespace quillori
