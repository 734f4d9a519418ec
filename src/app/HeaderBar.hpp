#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Module.hpp"
#include "data/Texts.hpp"
#include "engine/Showing.hpp"
#include "engine/widgets/TextField.hpp"

namespace quillori {

class HeaderLayout;

/// Which buttons and title the bar shows.
enum class HeaderGroup {
  Lobby,
  /// Also the tutorial's.
  OnlineMatch,
  BotMatch,
  MatchChat,
  Store,
  FriendList,
  SearchFriend,
  BackgroundSelect,
  MatchLanguage,
  /// The match-language picker while a dictionary downloads.
  LanguageDownload,
  AppLanguage,
  CreateGame,
  EarnCoin,
  Statistics,
  Achievements,
  Credits,
  SinglePlayer,
  SettingsMenu,
};

/// What a screen does when the bar's buttons are released. The bar plays their sound.
struct HeaderHandlers {
  /// While this answers false, the buttons neither sound nor act.
  std::function<bool()> accepts;
  std::function<void()> onBack;
  std::function<void()> onNewGame;
  /// As soon as the new-game button is touched, whether or not it is then released on it.
  std::function<void()> onNewGameTouched;
  std::function<void()> onCoins;
  std::function<void()> onStatistics;
  std::function<void()> onAchievements;
  std::function<void()> onChat;
  /// Also for Enter in the chat box.
  std::function<void()> onSend;
  std::function<void()> onSearch;
  std::function<void(engine::InputPhase, const std::string& text)> onSearchInput;
};

/// The strip across the top that all screens share after the sign-in. It decides nothing: each screen names
/// its group and says what the buttons do. While no bar is shown, its setters do nothing.
class HeaderBar : public Module {
 public:
  explicit HeaderBar(App& app);

  /// Builds the bar afresh, bare until a screen applies its group.
  void show();
  void hide();
  /// Binds the texts of the application language, and words the bar anew.
  void updateLanguage();

  /// Applies a group. The handlers are dropped when `owner` closes.
  void setGroup(engine::Scope& owner, HeaderGroup group, HeaderHandlers handlers);
  /// Changes the title alone, for the leaderboards screen's tabs.
  void setTitle(data::HEADERBAR::Title title);
  /// Whether its buttons act when released: a bar is shown, a screen has applied its group, and that screen
  /// accepts them.
  bool answers() const;
  /// What the bar takes from the top of the screen, a notch included.
  float getHeight() const;
  /// The y of its lower edge, below which screens lay themselves out. On a notched phone the screen begins
  /// above y = 0, so this is less than the height.
  float bottom() const;
  /// What is left for a screen: all below the bar and above the home bar of a notched phone.
  engine::Box screenArea() const;

  void setCoins(int coins);
  int coins() const { return coins_; }
  /// Flies a coin to the counter from a point in content coordinates. The match counts the reward up itself.
  void showFlyingCoin(engine::Point from);
  void hideFlyingCoin();

  /// Fills the match's info box with one to three lines.
  void setInfo(std::string_view first, std::string_view second = {}, std::string_view third = {});
  /// Fills it with a pile's word and its value.
  void setWordInfo(std::string_view word, int value);

  /// In the groups that have a search; on the friends list the field takes the title's place. Hiding it also
  /// takes the keyboard away.
  void showSearchField(bool shown);
  engine::TextField getSearchField() const;

  /// A count changes the badge only in the online match, where 0 hides it; no count hides it anywhere.
  void showUnreadCount(std::optional<int> count);
  /// The placeholder is never part of the text.
  std::string chatDraft() const;
  void setChatDraft(std::string_view text);
  void showChatBox(bool shown);
  void showSendButton(bool shown);

 private:
  HeaderHandlers handlers_;
  /// Tells the handlers in force from those that a closing screen registered.
  int registration_ = 0;
  int coins_ = 0;
  engine::Showing<HeaderLayout> bar_;
};

}  // namespace quillori
