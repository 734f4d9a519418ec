#pragma once

#include <array>
#include <map>
#include <string>

#include "data/AlertTexts.hpp"
#include "data/ScreenTexts.hpp"
#include "rules/Language.hpp"

namespace quillori::data {

namespace HEADER {
/// The titles that the header can show.
enum Title {
  IDXACHIEVEMENT,
  IDXBACKGROUND,
  IDXCHAT,
  IDXCREDITS,
  IDXEARNCOIN,
  IDXFACEBOOK,
  IDXFLAGDOWNLOAD,
  IDXGAMECENTER,
  IDXHIGHSCORE,
  IDXLANGUAGE,
  IDXLANGUAGEAPP,
  IDXNEWGAME,
  IDXPLAYFAB,
  IDXSETTING,
  IDXSINGLEPLAYER,
  IDXSTATISTIC,
  IDXSTORE,
};
}  // namespace HEADER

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

/// All that the game says, in one language: the screens' texts, and the titles, texts and buttons of its
/// alerts.
struct Texts {
  /// Why a login or a sign-up failed: the back-end's English text for the code, or a general one.
  const std::string& loginRefusal(int errorCode) const;

  ScreenTexts TEXT;

  /// One line or two.
  std::map<HEADER::Title, Paragraph> TOPTITLETEXT;
  /// By the numbers of IDX.
  Numbered<AchievementTexts> ACHIEVEMENTS;

  AlertTitles titles;
  AlertButtons buttons;
  AlertMessages messages;
};

/// The texts of an application language; English for a language that has none. They are built at first use
/// and last as long as the program.
const Texts& textsFor(rules::Language language);

}  // namespace quillori::data
