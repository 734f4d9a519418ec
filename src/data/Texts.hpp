#pragma once

#include <array>
#include <map>
#include <string>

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

using MessageList = Numbered<std::string>;

struct AchievementTexts {
  std::string TITLE;
  std::string DESC;
};

/// All that the game says, in one language: the screens' texts, and the titles, texts and buttons of its
/// alerts.
struct Texts {
  /// Why a login or a sign-up failed: the back-end's English text for the code, or a general one.
  const std::string& playfabErrorMessage(int errorCode) const;

  ScreenTexts TEXT;

  /// One line or two.
  std::map<HEADER::Title, Paragraph> TOPTITLETEXT;
  /// By the numbers of IDX.
  Numbered<AchievementTexts> ACHIEVEMENTS;

  MessageList ERROR_TITLE;
  MessageList ERROR_MSG;
  /// 1 OK, 2 retry, 3 no, 4 cancel, 5 yes, 6 close, 7 back.
  MessageList ERROR_BTN;
  MessageList NOTIF_TITLE;
  MessageList NOTIF_MSG;
  /// The game limit's refusals: 4 for the player, 5 for the opponent.
  MessageList MSG;
};

/// The texts of an application language; English for a language that has none. They are built at first use
/// and last as long as the program.
const Texts& textsFor(rules::Language language);

}  // namespace quillori::data
