/*
 * Holds the texts of each playable language to one shape, with English as the yardstick. The
 * parameterised tests run once for each language and compare list lengths, blanks at the joints of
 * sentences, and figures in the wording with the achievement limits and coin amounts. The plain
 * tests at the end check which table a language gets and how the credits close.
 */
#include <gmock/gmock.h>

#include "data/Achievements.hpp"
#include "data/Texts.hpp"
#include "rules/Coins.hpp"

namespace quillori::data {
namespace {

using rules::Language;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// The lengths of the lists that the compiler does not hold to one length.
std::vector<std::size_t> lineCounts(const Texts& texts) {
  // Lengths are appended in one fixed order without labels, so two results can be compared only
  // position by position. A help page with balloons of 3 and 2 lines adds 3, 2.
  std::vector<std::size_t> counts;
  for (const auto& [title, lines] : texts.TOPTITLETEXT) {
    counts.push_back(lines.size());
  }
  for (const Paragraph& lines : texts.TEXT.BTNBOTTOM) {
    counts.push_back(lines.size());
  }
  for (const Paragraph& lines : texts.TEXT.TABSACHIEVEMENTS) {
    counts.push_back(lines.size());
  }
  for (const HelpPageTexts& page : texts.TEXT.HELPPAGE) {
    counts.insert(counts.end(), {page.FIRSTBALLOON.size(), page.SECONDBALLOON.size()});
  }
  for (const OfferTexts& offer : texts.TEXT.OFFER) {
    counts.insert(counts.end(), {offer.TITLE.size(), offer.INFO.size()});
  }
  return counts;
}

class EveryLanguage : public testing::TestWithParam<Language> {
 protected:
  // Both members refer to the tables that textsFor hands out and do not copy them.
  const Texts& texts = textsFor(GetParam());
  const Texts& english = textsFor(Language::English);
};

// The language code becomes the suffix of the test's name, so a failure shows its language.
// GoogleTest needs these suffixes to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Texts, EveryLanguage, testing::ValuesIn(rules::kPlayableLanguages),
                         [](const auto& test) { return std::string(rules::codeOf(test.param)); });

TEST_P(EveryLanguage, HasEveryHeaderTitleAndTheSameLines) {
  // Store's value plus one is the number of titles as long as the enumerators count up from zero
  // and Store stays the last.
  EXPECT_EQ(texts.TOPTITLETEXT.size(), static_cast<std::size_t>(HEADERBAR::Title::Store) + 1);
  EXPECT_EQ(lineCounts(texts), lineCounts(english));
}

TEST_P(EveryLanguage, SentencePiecesCarryTheirOwnBlanks) {
  const ScreenTexts& t = texts.TEXT;
  // These pieces follow a name or number directly, so one without its leading blank would run into
  // it, as in 3points.
  for (const std::string& afterValue :
       {texts.messages.cannotShare.after, texts.messages.checkSharing.after, texts.messages.opponentResigned,
        texts.messages.opponentDeclined, t.ISTHINKING, t.LASTACTION.saved, t.LASTACTION.submitted,
        t.LASTACTION.point, t.LASTACTION.points, t.LASTACTION.card, t.LASTACTION.cards,
        t.INFOBARTURN.opponentFinished, t.STEALFOROPPONENT.afterName, t.YOUGOTCOINS.coin, t.YOUGOTCOINS.coins,
        t.COINSPACK.text}) {
    EXPECT_THAT(afterValue, StartsWith(" "));
  }
  // The other side of the joint: a value follows these pieces, so their blank has to come last.
  for (const std::string& beforeValue : {texts.messages.cannotShare.before,
                                         texts.messages.checkSharing.before,
                                         t.HUSH,
                                         t.LASTACTION.swapped,
                                         t.LASTACTION.finishedWith,
                                         t.LASTACTION.waitingFor,
                                         t.LASTACTION.superSwappedOn,
                                         t.INFOBARTURN.playingWith.text,
                                         t.INFOBARTURN.lastMove,
                                         t.INFOBARTURN.hours,
                                         t.INFOBARTURN.saved,
                                         t.INFOBARTURN.submitted,
                                         t.INFOBARTURN.swapped,
                                         t.INFOBARTURN.superSwapped,
                                         t.COMPLETED.won,
                                         t.COMPLETED.lost,
                                         t.COMPLETED.drawn,
                                         t.COMPLETED.score,
                                         t.YOUGOTCOINS.before,
                                         t.BARFAVFRIENDS.text,
                                         t.STATSBEGINPLAY.text}) {
    EXPECT_THAT(beforeValue, EndsWith(" "));
  }
}

TEST_P(EveryLanguage, DescribesEachAchievementWithItsLimit) {
  // The loop walks the texts, so without this count an achievement that has no words would go
  // unnoticed.
  ASSERT_EQ(texts.ACHIEVEMENTS.entries.size(), achievements::kList.size());
  for (const auto& [number, words] : texts.ACHIEVEMENTS.entries) {
    const int limit = achievement(number).LIMIT;
    // A limit of 1 may be worded without a figure. For higher ones the blanks on both sides
    // matter: a limit of 10 is searched as 10 between blanks, which a text saying 100 does not
    // contain.
    if (limit > 1) {
      EXPECT_THAT(words.DESC, HasSubstr(" " + std::to_string(limit) + " ")) << number;
    }
  }
}

TEST_P(EveryLanguage, QuotesWhatTheServerChargesAndPays) {
  namespace coins = rules::coins;
  EXPECT_EQ(texts.TEXT.TEXTPOWERS[2].COINT, std::to_string(coins::priceOf(rules::Power::Word)));
  // The order has to match the entries of EARNCOIN, as the loop pairs reward and text by index.
  const std::array rewards{coins::kFollow, coins::kRecommend, coins::kInvitedFriend, coins::kRewardedVideo};
  for (std::size_t way = 0; way < rewards.size(); ++way) {
    EXPECT_THAT(texts.TEXT.EARNCOIN.at(way)[1].text, HasSubstr(std::to_string(rewards[way])));
  }
}

TEST_P(EveryLanguage, ExplainsAFailedLogin) {
  // This refusal is expected in English whatever the language, while 1010 gets the language's own
  // general message.
  EXPECT_EQ(texts.loginRefusal(1003), "Invalid Username Or Password");
  EXPECT_EQ(texts.loginRefusal(1010), texts.messages.loginFailed);
}

TEST(Texts, FollowTheLanguageAndFallBackToEnglish) {
  EXPECT_EQ(textsFor(Language::English).titles.requestFailed, "Request Data Failed");
  EXPECT_EQ(textsFor(Language::Dutch).titles.requestFailed, "Verzoek tot data mislukt");
  EXPECT_EQ(textsFor(Language::Swedish).titles.requestFailed, "Server problem");
  EXPECT_EQ(textsFor(Language::Indonesian).titles.requestFailed, "Permintaan Data Gagal");
  // Comparing addresses shows that French is given the English table itself, not an equal copy.
  EXPECT_EQ(&textsFor(Language::French), &textsFor(Language::English));
}

TEST(Texts, TheCreditsEndWithTheThanksAndTwoEmptyLines) {
  const CreditsEntry& last = textsFor(Language::Dutch).TEXT.CREDITS.back();
  EXPECT_EQ(last.TITLE.text, "Special Thanks");
  EXPECT_EQ(last.TITLE.size, 19);
  // Ends the test before the indexes below could reach past a shorter list.
  ASSERT_EQ(last.NAME.size(), 7U);
  // The joined string is empty only when both lines are.
  EXPECT_EQ(last.NAME[5].text + last.NAME[6].text, "");
  EXPECT_EQ(last.NAME[0].width, 235);
}

}  // namespace
}  // namespace quillori::data
