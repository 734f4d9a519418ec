#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/TextRecord.hpp"
#include "rules/Language.hpp"

namespace quillori::data {

// Sentence pieces. A screen joins them to names, words and numbers as they are, so they carry their own
// blanks.

/// What the opponent did, as the match announces it.
struct LastActionPieces {
  std::string passed;     // name | passed
  std::string saved;      // name + saved | word
  std::string submitted;  // name + submitted | word
  std::string point;      // 1 + point
  std::string points;     // n + points
  std::string card;       // 1 + card
  std::string cards;      // n + cards
  std::string swapped;    // name | swapped + n + cards
  std::string finished;   // name | finished | finishedWith + n + points
  std::string finishedWith;
  std::string waitingFor;  // waitingFor + name | toFinish
  std::string toFinish;
  std::string superSwapped;  // name | superSwapped | superSwappedOn + n + cards
  std::string superSwappedOn;
};

/// The three lines of a game's row in the lobby.
struct TurnInfoPieces {
  TextRecord playingWith;  // playingWith + name; its size and width serve all three lines
  std::string invitedBy;   // invitedBy | name
  std::string lastMove;    // lastMove + age
  std::string minutes;     // n + minutes
  std::string passed;
  std::string saved;      // saved + word
  std::string submitted;  // submitted + word
  std::string swapped;    // swapped + n + cards
  std::string youFinished;
  std::string opponentFinished;  // name + opponentFinished
  std::string superSwapped;      // superSwapped + n + cards
  std::string days;              // n + days
  std::string weeks;             // n + weeks
  std::string hours;             // n + hours + n + minutes
};

/// A completed game's row: the result before the opponent's name, and the words before the two scores.
struct CompletedPieces {
  std::string won;
  std::string lost;
  std::string drawn;
  std::string score;
};

/// The toast shown while a turn is being sent.
struct SavingTexts {
  std::string savedWord;
  std::string turn;
  std::string swap;
  std::string submitting;
};

/// The header's info box during a match.
struct TurnStatusTexts {
  std::string yourTurn;
  std::string waiting;  // waiting | forOpponent
  std::string forOpponent;
  std::string finished;
};

/// The banner of a player who was robbed: beforeName + name + afterName | word | afterWord.
struct StolenPieces {
  std::string beforeName;
  std::string afterName;
  std::string afterWord;
};

/// A match's reward: before + n + coins, or before + 1 + coin.
struct RewardPieces {
  std::string before;
  std::string coins;
  std::string coin;
};

/// A leaderboard row's second line: before + value + after.
struct BoardValuePieces {
  TextRecord before;  // its width serves the whole line, and the name above it
  std::string after;
};

/// The shield's notice: its name, and what it does this turn.
struct ShieldNoticeTexts {
  TextRecord title;
  TextRecord info;
};

/// The remarks of a match's end: under a new high score, and over the share buttons.
struct EndingRemarks {
  TextRecord highScore;
  TextRecord share;
};

/// The premium bar: the title, two lines below it of what Premium brings, and two above the button.
struct PremiumBarTexts {
  TextRecord title;
  Lines<2> benefits;
  Lines<2> offer;
};

/// A pack's mark in the store: the line on its ribbon, and the word on its seal.
struct PackMark {
  TextRecord ribbon;
  TextRecord seal;
};

/// The friend list's tabs: the friends who play, and inviting others.
struct FriendTabs {
  TextRecord friends;
  TextRecord invite;
};

/// A caption with a value beside it.
struct ValueCaption {
  TextRecord caption;
  float valueWidth = 0;
};

/// A balloon's first line is its title. A page with one balloon leaves the second empty.
struct HelpPageTexts {
  Lines<2> TITLE;
  Paragraph FIRSTBALLOON;
  Paragraph SECONDBALLOON;
};

/// The words that the help pages lay out as cards, with the points of this language.
struct HelpExamples {
  rules::Language language;
  /// Of three letters.
  std::string word;
  /// A word of four letters, and what it becomes on top of one more.
  std::string taken;
  std::string grown;
  /// A row without a loose letter.
  std::array<std::string, 7> row;
};

struct OfferTexts {
  Paragraph TITLE;
  Paragraph INFO;
};

/// The premium pop-up: a balloon saying that this is the free version, and what Premium adds.
struct UpgradeTexts {
  Lines<2> FREEVERSION;
  Lines<3> PREMIUMBENEFITS;
};

/// The sheets that stand in for the store and the advertising networks.
struct StandInTexts {
  /// On every sheet.
  std::string notice;
  std::string purchase;
  std::string noCharge;
  std::string buy;
  std::string appPage;
  std::string appPageInfo;
  std::string install;
  std::string advertisement;
  std::string slogan;
  std::string watchToEnd;
  std::string skip;
  /// The device's question before an application may read its identity, and its two answers.
  std::string phoneQuestion;
  std::string allow;
  std::string deny;
};

struct PowerTexts {
  TextRecord TITLE;
  std::string INFO;
  /// The price.
  std::string COINT;
  /// The name on the power's switch where it is not the title, which breaks there after its first word.
  std::string CAPTION;
};

/// The settings' switches, and the two lines beside the restore button.
struct SettingsSwitchTexts {
  TextRecord effects;
  TextRecord music;
  TextRecord notifications;
  Lines<2> restore;
};

/// The captions of the settings' buttons.
struct SettingsButtonTexts {
  TextRecord language;
  TextRecord signOut;
  TextRecord credits;
  TextRecord support;
  TextRecord linkSocial;
};

/// The sign-in, sign-up and forgotten-password forms.
struct AccountFormTexts {
  /// Each of the first two is its form's title and the caption of its button.
  TextRecord signIn;
  TextRecord signUp;
  TextRecord newPassword;
  TextRecord forgot;
  TextRecord sendCode;
  TextRecord savePassword;

  TextRecord username;
  TextRecord email;
  TextRecord password;
  TextRecord passwordAgain;
  TextRecord code;

  std::string askEmail;
  std::string askCode;

  std::string incomplete;
  std::string passwordsDiffer;
  std::string badUsername;
  std::string badEmail;
  std::string badPassword;
  std::string badCode;
  std::string usernameTaken;
  std::string emailTaken;
  std::string unknownAccount;
  std::string wrongPassword;
  std::string tooManyTries;
};

/// The sheets that stand in for the social network and for the device's ways of sharing.
struct SocialSheetTexts {
  // The login.
  std::string loginTitle;
  std::string newName;
  std::string name;
  std::string password;
  std::string logIn;
  /// Before a list of the next three.
  std::string asksFor;
  std::string seeFriends;
  std::string seeEmail;
  std::string publish;
  std::string noName;
  /// A name that others could not read as a name, such as one with control characters or piled accents.
  std::string unreadableName;
  std::string shortPassword;
  std::string wrongPassword;
  std::string tooManyTries;
  std::string unreachable;

  // The friend picker.
  std::string pickerTitle;
  std::string loading;
  std::string nobodyToInvite;

  // Posts and mail.
  std::string postTitle;
  std::string shortMessageTitle;
  std::string mailTitle;
  std::string to;
  std::string subject;
  std::string message;
  std::string send;
  std::string noAddress;
  std::string notSent;

  // The rating.
  std::string ratingTitle;
  std::string ratingQuestion;
};

struct CreditsEntry {
  TextRecord TITLE;
  Paragraph NAME;
};

/// The credits, which are English in every language.
std::vector<CreditsEntry> credits();

/// Every caption, label and explanation that a screen draws, in one language.
///
/// To add one, declare it here, word it at the same place in each language's file under texts/ (the build
/// fails until all four have it), and give it its size in texts/Sizes.cpp.
struct ScreenTexts {
  // Buttons that several screens share.
  TextRecord BTNOK;
  TextRecord BTNCANCEL;
  TextRecord BTNCLOSEACHIEVEMENTS;

  // The account screen.
  Lines<2> ACCNTTUTOR;
  Lines<2> ACCNTSOCIAL;
  Lines<2> ACCNTGUEST;
  Lines<2> ACCNTNEW;
  Lines<2> ACCNTLOGIN;
  AccountFormTexts ACCNTFORM;

  // The header, the overlays and the question about notifications.
  TextRecord TOPBTNNEWGAME;
  TextRecord BTNSEND;
  std::string CHATTYPEMESSAGE;
  /// The computer opponent's thinking sheet: a hush before its name, and that it is thinking after it.
  std::string HUSH;
  std::string ISTHINKING;
  TextRecord PUSHNOTIFTITLE;
  Lines<4> PUSHNOTIFINFO;
  TextRecord BTNOKPUSHNOTIF = BTNOK;

  // The lobby.
  Lines<2> BTNFREECOIN;
  Lines<2> BTNPREMIUM;
  Lines<2> BTNALREADYPREMIUM;
  TextRecord BTNMENUSHOP;
  Lines<2> BTNSINGLEPLAYER;
  Lines<2> BTNTUTORIAL;
  Lines<2> BTNCREATENEWGAME;
  TextRecord RBNYOURTURN;
  Lines<2> RIBBONOPPONENTTURN;
  Lines<2> RBNCOMPLETEDGAMES;
  TextRecord BTNACCEPT;
  TextRecord BTNDECLINE;
  TextRecord BTNPOKE;
  TurnInfoPieces INFOBARTURN;
  CompletedPieces COMPLETED;
  /// Before an opponent's longest word. It opens no quotation mark.
  TextRecord BARFAVFRIENDS;
  Lines<2> RIBBONLIKE;
  Lines<2> RIBBONMICROBLOG;
  TextRecord BTNRATEUS;
  /// The best score, then the longest word.
  std::array<ValueCaption, 2> BESTLONGEST;
  TextRecord BTNSETTING;
  Lines<2> RATEBAR;
  Lines<2> RATEYES;
  Lines<2> RATENOTNOW;
  /// The invitation of the pop-up that offers the missing dictionary.
  Lines<3> DICTIONARYDOWNLOAD;

  // The match table.
  TextRecord BTNSUBMIT;
  /// End turn, undo, swap and resign.
  std::array<Paragraph, 4> BTNBOTTOM;
  Lines<2> BTNSAVEWORD;
  Lines<2> BTNFINISH;
  Lines<2> BTNNEXTMATCH;
  /// Under a count of one, and under any other.
  std::string CARDLEFT;
  TextRecord CARDSLEFT;
  TurnStatusTexts HEADERSTATS;
  SavingTexts SAVINGINFO;
  TextRecord WORDNOTFOUND;
  Lines<2> NOCOIN;
  TextRecord BTNGOTOSHOP;
  /// Said on opening a match that the player has resigned, or declined, on another device.
  std::string YOURESIGNED;
  std::string YOUDECLINED;

  // Powers and boosts.
  /// Shield, Eye, Word and Call of God, by the power's number (rules::numberOf).
  std::array<PowerTexts, 4> TEXTPOWERS;
  TextRecord BTNSPECIALPOWER;
  TextRecord NOTAVAILABLE;
  Lines<2> NOSPECIALPOW;
  TextRecord RIBBONSUPERCHARGE;
  Lines<3> INFOCHARGE;
  Lines<2> BTNYESCHARGE;
  TextRecord BTNNOCHARGE;
  Lines<2> INFOSWAP;
  TextRecord BTNSWAP;
  TextRecord BTNSUPERSWAP;

  // Announcements.
  LastActionPieces LASTACTION;
  StolenPieces STEALFOROPPONENT;
  Lines<3> STEALFORPLAYER;
  std::string GREAT;
  ShieldNoticeTexts SHIELDOFGOD;
  Lines<2> QUILLORI;

  // The end of a match.
  /// Won, lost and drawn.
  Lines<3> BANNERRIBBON;
  TextRecord CLICKHERE;
  TextRecord OPPONENTQUILLORI;
  EndingRemarks ENDOTHERTEXT;
  RewardPieces YOUGOTCOINS;
  TextRecord ENDBTNREMATCH;
  Lines<2> ENDBTNLOBBY;
  Lines<2> ENDBTNADDFRIEND;
  TextRecord FRIENDADDED;

  // The help pages, and the captions of the buttons pictured on them.
  std::array<HelpPageTexts, 5> HELPPAGE;
  HelpExamples HELPEXAMPLES;
  TextRecord BTNSUBMITHELP = BTNSUBMIT;
  Lines<2> BTNSAVEWORDHELP = BTNSAVEWORD;
  std::array<Paragraph, 4> BTNBOTTOMONHELP = BTNBOTTOM;
  /// On the page about finishing: over each pile of the row, and the button that finishes.
  TextRecord BTNSUBMITONFINISHHELP = BTNSUBMIT;
  Lines<2> BTNFINISHHELP = BTNFINISH;

  // Offers and the store.
  /// In the order of TABLE::OFFER.
  std::array<OfferTexts, 6> OFFER;
  UpgradeTexts ADSUPGRADE;
  PremiumBarTexts PREMIUMBAR;
  TextRecord BUYNOWREDBTN;
  TextRecord BUYNOWCOINS = BUYNOWREDBTN;
  TextRecord BUYNOWSINGLES = BUYNOWREDBTN;
  /// No advertising, all backgrounds, a hundred games.
  Lines<3> SHOPSINGLES;
  Lines<2> ORBUYPACKAGE;
  TextRecord COINDOUBLERTITLE;
  Lines<2> COINDOUBLER;
  /// After a pack's number of coins.
  TextRecord COINSPACK;
  PackMark RIBBONMOSTPOPULAR;
  PackMark RIBBONBESTDEAL;
  TextRecord GETFREECOINS;
  /// A name and an explanation, in the order of EARNCOIN::SOCIAL.
  std::array<Lines<2>, 4> EARNCOIN;
  std::string NOTHINGTORESTORE;
  StandInTexts STANDIN;

  // Starting a game.
  /// A title and two lines, in the order of CREATEGAME::BUTTON.
  std::array<Lines<3>, 4> CREATEBTN;
  TextRecord RIBBONFAVFRIENDS;
  std::string NOINVITEFRIENDS;
  FriendTabs FRIENDTABS;
  SocialSheetTexts SOCIALSHEET;
  /// A name and two lines, by level.
  std::array<Lines<3>, 3> SINGLEMODE;
  TextRecord LANGCOMINGSOON;
  Lines<2> LANGDOWNLOADNOW;

  // The settings.
  SettingsSwitchTexts SETTINGBAR;
  SettingsButtonTexts BTNONSETTINGS;
  std::vector<CreditsEntry> CREDITS = credits();

  // Statistics, leaderboards and achievements.
  /// Before the day on which the player joined.
  TextRecord STATSBEGINPLAY;
  std::array<std::string, 12> MONTHS;
  /// In the order of STATISTICS::ICON.
  Lines<3> STATSCOUNTER;
  /// The highest-scoring word, then the longest.
  Lines<2> STATSRIBBON;
  TextRecord STATSBTNSETTING = BTNSETTING;
  /// The tabs from left to right: most wins, best scores, achievements.
  std::array<Paragraph, 3> TABSACHIEVEMENTS;
  /// The panels: best scores, most wins, achievements.
  Lines<3> RIBBONACHIEVEMENT;
  BoardValuePieces BARTEXTACHIEVEMENT;
  TextRecord BTNSHOWMORE;
};

}  // namespace quillori::data
