/*
 * Sets the font size and width of a set of texts and leaves the wording alone. sized() is the way
 * in: it takes the texts by value, passes their TEXT through one function per area of the game,
 * then sizes the top titles by their number of lines and returns the result. The area functions
 * are little more than tables of numbers; the fit() overloads bring lists, nested lists and labels
 * down to single records. No record is set by two areas, so the order of the areas is free.
 */
#include <ranges>

#include "data/texts/Wording.hpp"

namespace quillori::data::texts {
namespace {

// A struct of its own lets the tables below write {size, width} in braces and lets the overloads
// tell one pair from two.
struct Fit {
  float size;
  float width;
};

void fit(TextRecord& record, Fit to) {
  record.size = to.size;
  record.width = to.width;
}

/// Every record of a list, or of a list of lists.
void fit(std::ranges::range auto& records, Fit to) {
  // The reference matters, since a copy would take the numbers and be lost. For a list of lists
  // the inner call comes back to this overload, until it reaches single records.
  for (auto& record : records) {
    fit(record, to);
  }
}

/// A label whose first line differs from the rest.
void fit(std::ranges::range auto& lines, Fit first, Fit rest) {
  // The whole label gets the rest's numbers first and the first line is then overwritten; the
  // other way round, the first line would lose its own. With {16, 176} and {11, 176}, a label of
  // three lines ends up with sizes 16, 11 and 11.
  fit(lines, rest);
  // An empty label has no front() to touch.
  if (!lines.empty()) fit(lines.front(), first);
}

/// A list of such labels.
void fitEach(std::ranges::range auto& labels, Fit first, Fit rest) {
  // Calling the overload above on a list of labels would compile too, but would give the whole
  // first label the first line's size. Going label by label keeps the difference within each one.
  for (auto& lines : labels) {
    fit(lines, first, rest);
  }
}

void fitShell(ScreenTexts& t) {
  fit(t.BTNOK, {18, 76});
  fit(t.BTNCANCEL, {17, 78});
  fit(t.BTNCLOSEACHIEVEMENTS, {17, 90});
  // The list holds pointers, so that the numbers land in the texts themselves and not in copies.
  for (auto* label : {&t.ACCNTTUTOR, &t.ACCNTSOCIAL, &t.ACCNTGUEST, &t.ACCNTNEW, &t.ACCNTLOGIN}) {
    fit(*label, {16, 176}, {11, 176});
  }
  AccountFormTexts& form = t.ACCNTFORM;
  for (auto* caption : {&form.signIn, &form.signUp, &form.newPassword, &form.sendCode, &form.savePassword}) {
    fit(*caption, {19, 160});
  }
  for (auto* label :
       {&form.forgot, &form.username, &form.email, &form.password, &form.passwordAgain, &form.code}) {
    fit(*label, {14, 230});
  }
  fit(t.TOPBTNNEWGAME, {16, 82});
  fit(t.BTNSEND, {14, 44});
  fit(t.PUSHNOTIFTITLE, {20, 200});
  fit(t.PUSHNOTIFINFO, {13, 176});
  fit(t.BTNOKPUSHNOTIF, {18, 76});
}

void fitLobby(ScreenTexts& t) {
  for (auto* label : {&t.BTNFREECOIN, &t.BTNPREMIUM, &t.BTNALREADYPREMIUM}) {
    fit(*label, {13, 56});
  }
  fit(t.BTNMENUSHOP, {16, 56});
  // Only the size drops after the first line, from 20 to 13; the width stays the same.
  for (auto* label : {&t.BTNSINGLEPLAYER, &t.BTNTUTORIAL, &t.BTNCREATENEWGAME}) {
    fit(*label, {20, 210}, {13, 210});
  }
  fit(t.RBNYOURTURN, {19, 170});
  fit(t.RIBBONOPPONENTTURN, {12, 170});
  fit(t.RBNCOMPLETEDGAMES, {12, 170});
  fit(t.BTNACCEPT, {14, 78});
  fit(t.BTNDECLINE, {14, 78});
  fit(t.BTNPOKE, {12, 44});
  fit(t.INFOBARTURN.playingWith, {13, 170});
  fit(t.BARFAVFRIENDS, {13, 170});
  fit(t.RIBBONLIKE, {13, 88});
  fit(t.RIBBONMICROBLOG, {13, 88});
  fit(t.BTNRATEUS, {18, 150});
  // A row holds a caption, which is a record, and the width of its value, which is a plain number
  // that fit() does not reach.
  for (ValueCaption& row : t.BESTLONGEST) {
    fit(row.caption, {15, 116});
    row.valueWidth = 140;
  }
  fit(t.BTNSETTING, {18, 150});
  fit(t.RATEBAR, {17, 236});
  fit(t.RATEYES, {14, 88});
  fit(t.RATENOTNOW, {14, 88});
  fit(t.DICTIONARYDOWNLOAD, {16, 164});
}

void fitTable(ScreenTexts& t) {
  fit(t.BTNSUBMIT, {11, 38});
  fit(t.BTNBOTTOM, {10, 40});
  fit(t.BTNSAVEWORD, {10, 40});
  fit(t.BTNFINISH, {16, 100});
  fit(t.BTNNEXTMATCH, {16, 106});
  fit(t.CARDSLEFT, {11, 56});
  fit(t.WORDNOTFOUND, {19, 214});
  fit(t.NOCOIN, {16, 224});
  fit(t.BTNGOTOSHOP, {17, 118});
}

void fitPowers(ScreenTexts& t) {
  for (PowerTexts& power : t.TEXTPOWERS) {
    fit(power.TITLE, {19, 170});
  }
  fit(t.BTNSPECIALPOWER, {15, 62});
  fit(t.NOTAVAILABLE, {11, 70});
  fit(t.NOSPECIALPOW, {15, 224});
  fit(t.RIBBONSUPERCHARGE, {20, 190});
  fit(t.INFOCHARGE, {14, 244});
  fit(t.BTNYESCHARGE, {14, 88});
  fit(t.BTNNOCHARGE, {15, 88});
  fit(t.INFOSWAP, {17, 260}, {13, 260});
  fit(t.BTNSWAP, {17, 78});
  fit(t.BTNSUPERSWAP, {17, 104});
}

void fitAnnouncements(ScreenTexts& t) {
  fit(t.STEALFORPLAYER, {20, 290});
  fit(t.SHIELDOFGOD.title, {22, 220});
  fit(t.SHIELDOFGOD.info, {16, 250});
  fit(t.QUILLORI, {28, 300});
  fit(t.BANNERRIBBON, {27, 200});
  fit(t.CLICKHERE, {17, 156});
  fit(t.OPPONENTQUILLORI, {13, 240});
  fit(t.ENDOTHERTEXT.highScore, {17, 180});
  fit(t.ENDOTHERTEXT.share, {14, 220});
  fit(t.ENDBTNREMATCH, {15, 66});
  fit(t.ENDBTNLOBBY, {13, 66});
  fit(t.ENDBTNADDFRIEND, {13, 66});
  fit(t.FRIENDADDED, {14, 66});
}

void fitHelp(ScreenTexts& t) {
  // One row per help page, with the widths of its first and second balloon. The page at index 1,
  // for example, gets 150 and 140.
  constexpr std::array<std::array<float, 2>, 5> kBalloonWidths{
      {{104, 136}, {150, 140}, {166, 166}, {216, 0}, {132, 0}}};
  for (std::size_t i = 0; i < t.HELPPAGE.size(); ++i) {
    // at() throws std::out_of_range when there are more pages than rows, so a new page needs a new
    // row.
    const auto [first, second] = kBalloonWidths.at(i);
    fit(t.HELPPAGE[i].TITLE, {19, 230}, {14, 230});
    fit(t.HELPPAGE[i].FIRSTBALLOON, {18, first}, {12, first});
    fit(t.HELPPAGE[i].SECONDBALLOON, {18, second}, {12, second});
  }
  // The buttons pictured in the help have records of their own, so resizing one here leaves the
  // button on the table as it is.
  fit(t.BTNSUBMITHELP, {11, 38});
  fit(t.BTNSAVEWORDHELP, {10, 40});
  fit(t.BTNBOTTOMONHELP, {8, 29});
  fit(t.BTNSUBMITONFINISHHELP, {8, 27});
  fit(t.BTNFINISHHELP, {12, 76});
}

void fitStore(ScreenTexts& t) {
  for (OfferTexts& offer : t.OFFER) {
    fit(offer.TITLE, {22, 210});
    fit(offer.INFO, {15, 240});
  }
  fit(t.ADSUPGRADE.FREEVERSION, {15, 160});
  fit(t.ADSUPGRADE.PREMIUMBENEFITS, {16, 240});
  fit(t.PREMIUMBAR.title, {22, 220});
  fit(t.PREMIUMBAR.benefits, {14, 256});
  fit(t.PREMIUMBAR.offer, {14, 256});
  fit(t.BUYNOWREDBTN, {15, 80});
  fit(t.BUYNOWCOINS, {17, 84});
  fit(t.BUYNOWSINGLES, {15, 72});
  fit(t.SHOPSINGLES, {18, 126});
  fit(t.ORBUYPACKAGE, {16, 280});
  fit(t.COINDOUBLERTITLE, {19, 170});
  fit(t.COINDOUBLER, {13, 118});
  fit(t.COINSPACK, {16, 120});
  // The ribbon and the seal of a mark are separate texts with separate room: 80 wide against 26.
  for (PackMark* mark : {&t.RIBBONMOSTPOPULAR, &t.RIBBONBESTDEAL}) {
    fit(mark->ribbon, {12, 80});
    fit(mark->seal, {11, 26});
  }
  fit(t.GETFREECOINS, {18, 180});
  fitEach(t.EARNCOIN, {17, 170}, {12, 170});
}

void fitMenus(ScreenTexts& t) {
  fitEach(t.CREATEBTN, {16, 82}, {11, 82});
  fit(t.RIBBONFAVFRIENDS, {18, 180});
  fit(t.FRIENDTABS.friends, {17, 96});
  fit(t.FRIENDTABS.invite, {17, 96});
  fitEach(t.SINGLEMODE, {22, 168}, {14, 168});
  fit(t.LANGCOMINGSOON, {12, 70});
  // Here the lines differ in width and not in size: 34 for the first, 46 for the others.
  fit(t.LANGDOWNLOADNOW, {9, 34}, {9, 46});
  SettingsSwitchTexts& switches = t.SETTINGBAR;
  for (auto* label : {&switches.effects, &switches.music, &switches.notifications}) {
    fit(*label, {18, 180});
  }
  fit(switches.restore, {18, 180});
  SettingsButtonTexts& buttons = t.BTNONSETTINGS;
  for (auto* caption :
       {&buttons.language, &buttons.signOut, &buttons.credits, &buttons.support, &buttons.linkSocial}) {
    fit(*caption, {18, 180});
  }
  // The same numbers go to each line of an entry's names, however many there are.
  for (CreditsEntry& entry : t.CREDITS) {
    fit(entry.TITLE, {19, 235});
    fit(entry.NAME, {14, 235});
  }
}

void fitProgress(ScreenTexts& t) {
  fit(t.STATSBEGINPLAY, {14, 200});
  fit(t.STATSCOUNTER, {13, 84});
  fit(t.STATSRIBBON, {14, 160});
  fit(t.STATSBTNSETTING, {18, 150});
  fit(t.TABSACHIEVEMENTS, {13, 84});
  fit(t.RIBBONACHIEVEMENT, {19, 190});
  fit(t.BARTEXTACHIEVEMENT.before, {12, 170});
  fit(t.BTNSHOWMORE, {16, 116});
}

}  // namespace

Texts sized(Texts texts) {
  // A new area function has to be added to this list, or its records keep the numbers they came
  // with.
  for (auto* fitArea : {fitShell, fitLobby, fitTable, fitPowers, fitAnnouncements, fitHelp, fitStore,
                        fitMenus, fitProgress}) {
    fitArea(texts.TEXT);
  }
  for (auto& [title, lines] : texts.TOPTITLETEXT) {
    // A title of one line gets size 20. With two lines or more it gets 14, at the same width of
    // 150.
    fit(lines, {lines.size() == 1 ? 20.F : 14.F, 150});
  }
  return texts;
}

}  // namespace quillori::data::texts
