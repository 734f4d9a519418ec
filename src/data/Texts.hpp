#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "data/AlertTexts.hpp"
#include "data/ScreenTexts.hpp"
#include "rules/Language.hpp"

namespace quillori::data {

namespace HEADERBAR {
/// The titles that the header bar can show, each named for the screen that shows it; the achievements screen
/// shows the one of its tab. The store's stays last.
enum class Title {
  Achievements,
  BackgroundSelect,
  MatchChat,
  Credits,
  EarnCoin,
  FriendList,
  LanguageDownload,
  Leaderboard,
  MostWins,
  MatchLanguage,
  AppLanguage,
  CreateGame,
  SearchFriend,
  SettingsMenu,
  SinglePlayer,
  Statistics,
  Store,
};
}  // namespace HEADERBAR

/// Entries under their own numbers, which start at 1 and may have gaps. Asking for a number that is not there
/// throws std::out_of_range.
template <typename Entry>
struct Numbered {
  Numbered(std::initializer_list<std::pair<const int, Entry>> list) : entries(list) {}

  const Entry& operator[](int number) const { return entries.at(number); }

  std::map<int, Entry> entries;
};

struct AchievementTexts {
  std::string TITLE;
  std::string DESC;
};

/// What Vaku says in the tutorial, page by page. A line should stay under about 110 letters, or the balloon
/// has to set it small. The match itself is always played in English.
struct TutorialLines {
  std::string_view welcome;
  std::string_view opponentsRow;
  std::string_view ownRow;
  std::string_view followFinger;
  std::string_view submitWord;
  std::string_view pointsKept;
  std::string_view hostSaved;
  std::string_view stealWord;
  std::string_view saveStolenWord;
  std::string_view savedWordsScore;
  std::string_view hostSubmitted;
  std::string_view powers;
  std::string_view eyeOfGod;
  std::string_view wordOfGod;
  std::string_view callOfGod;
  std::string_view shieldOfGod;
  std::string_view rowShielded;
  std::string_view nothingToSteal;
  std::string_view finish;
  std::string_view quillori;
};

/// All that the game says, in one language: the screens' texts, the titles, texts and buttons of its
/// alerts, and the tutorial's lines.
struct Texts {
  /// Why a login or a sign-up failed: the back-end's English text for the code, or a general one.
  const std::string& loginRefusal(int errorCode) const;

  ScreenTexts TEXT;

  /// One line or two.
  std::map<HEADERBAR::Title, Paragraph> TOPTITLETEXT;
  /// By the numbers of data::achievements.
  Numbered<AchievementTexts> ACHIEVEMENTS;

  AlertTitles titles;
  AlertButtons buttons;
  AlertMessages messages;

  TutorialLines tutorial;
};

/// The language in which the game speaks for this choice of application language: English for a language
/// whose texts are still to come.
rules::Language spokenLanguage(rules::Language language);

/// The texts of an application language: those of its spokenLanguage(). They are built at first use
/// and last as long as the program.
const Texts& textsFor(rules::Language language);

}  // namespace quillori::data
