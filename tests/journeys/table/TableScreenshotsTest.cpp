#include "TableJourney.hpp"
#include "engine/core/Shapes.hpp"
#include "journeys/powers/PowerSteps.hpp"
#include "match/board/BoardGeometry.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"
#include "rules/Coins.hpp"
#include "rules/Language.hpp"

namespace quillori::test {
namespace {

using match::LetterGrid;
using rules::Power;

// A pause before a picture chooses the moment that it shows: partway through the deal, the glow's pulse, the
// burst or the finish button's shine.
using TableScreenshots = Journey;

constexpr RoomSketch kMidGame{
    .own = "P L A ? WORD SILENT E", .opponent = "B QUILT N ED GAME M U", .calledCards = 1};
constexpr std::string_view kBack = "obj_cardback.png";
constexpr std::string_view kLifted = "obj_cardfront_blue.png";

TEST_F(TableScreenshots, Turns) {
  forEachLook([this] {
    Phone& phone = guest();
    const data::Texts& t = phone.t();
    TablePlayer player(phone, phone.app);
    const auto shown = [&](std::string_view name) { return phone.sight().named(name).size(); };
    player.chooseComputerMatch(rules::Level::Easy);
    phone.wait(790ms);
    phone.screenshot("table-deal");
    // The cards leave 100 ms apart from 100 ms on, land in 250 ms and take 100 more to show their faces: by
    // now the first four have turned, and the other ten still show their backs.
    EXPECT_EQ(shown(kBack), 10U);

    player.startComputerMatch(kMidGame);
    phone.screenshot("table");
    EXPECT_TRUE(phone.sees(t.TEXT.HEADERSTATS.yourTurn));
    EXPECT_TRUE(phone.reads(t.TEXT.BTNBOTTOM[0][0].text));
    const int column = player.spell("PLAN");
    phone.wait(500ms);
    phone.press(player.pointOf(theirs(3)));
    phone.moveTo(player.pointOf(own(1)) + engine::Point{20, -40}, 300ms);
    phone.screenshot("table-drag");
    EXPECT_EQ(shown(kLifted), 2U);
    EXPECT_TRUE(phone.sees("ED"));
    phone.moveTo(player.pointOf(own(column)));
    phone.release();
    // The header names the whole word once the pile has landed.
    phone.waitFor("PLANED");
    phone.waitFor([&] { return phone.find("cardbacklight").alpha() > 0.9F; });
    phone.screenshot("table-word");
    EXPECT_TRUE(phone.sees("PLANED"));
    EXPECT_TRUE(phone.reads(t.TEXT.BTNSAVEWORD[0].text));
    EXPECT_FALSE(phone.reads(t.TEXT.BTNBOTTOM[0][0].text));
    EXPECT_TRUE(phone.canReach(match::WordCheck::submitId(column)));
    const int score = player.state().me().score;
    player.submit(column);
    phone.wait(650ms);
    phone.screenshot("table-burst");
    phone.waitFor([&] { return player.state().me().score != score; });
    // The word's points summed, times its six cards.
    int points = 0;
    for (const std::string_view letter : {"P", "L", "A", "N", "E", "D"}) {
      points += *rules::pointsOf(player.room().language, letter);
    }
    EXPECT_EQ(player.state().me().score - score, points * 6) << "PLANED";

    player.startComputerMatch({.own = "CAT - DOG S - O G", .opponent = "B - R E - LU -", .deck = ""});
    phone.wait(2500ms);
    phone.screenshot("table-finish");
    EXPECT_TRUE(phone.canReach("btnFinishGame"));
    EXPECT_FALSE(phone.sees("txtCardCount"));
    EXPECT_TRUE(phone.sees("butt_endturngrey.png"));
  });
}

TEST_F(TableScreenshots, LetterGridAndRefusals) {
  forEachLook([this] {
    Phone& phone = guest();
    const data::Texts& t = phone.t();
    PowerPlayer player(phone);
    player.startComputerMatch(kMidGame);
    player.drag(own(3), 2);
    phone.screenshot("table-letter-choice");
    // Every letter of the alphabet to choose from, and no counts.
    EXPECT_EQ(phone.sight().named("cardTextRemain").size(), 0U);
    EXPECT_TRUE(phone.sees(LetterGrid::cellId("A")) && phone.sees(LetterGrid::cellId("Z")));
    player.chooseLetter("Q");
    player.save();
    phone.waitFor(t.TEXT.WORDNOTFOUND.text);
    waitForTableButtons(phone, player);
    phone.screenshot("table-word-not-found");
    EXPECT_TRUE(phone.reads(t.TEXT.WORDNOTFOUND.text));
    player.press("btnOKWordNotFound");
    phone.tap("btnUndo");
    player.waitForTurn();

    // The wild card stands alone again, which the Word of God will not work around.
    player.use(Power::Word);
    phone.waitFor(t.TEXT.NOSPECIALPOW[0].text);
    waitForTableButtons(phone, player);
    phone.screenshot("table-no-special-action");
    EXPECT_TRUE(phone.reads(t.TEXT.NOSPECIALPOW[0].text));
    player.press("btnHideNoSpecialAction");

    world().sql("UPDATE players SET coins = " + std::to_string(rules::coins::priceOf(Power::Eye) - 1));
    player.use(Power::Eye);
    phone.waitFor(t.TEXT.NOCOIN[0].text);
    waitForTableButtons(phone, player);
    phone.screenshot("table-not-enough-coins");
    EXPECT_TRUE(phone.reads(t.TEXT.NOCOIN[0].text));
    EXPECT_TRUE(phone.canReach("btnGoToShop"));
    player.press("btnHideNotEnoughCoin");

    // Of the cards still to be dealt, two are an E and none is a Z.
    world().sql("UPDATE players SET coins = 1000");
    player.press("btnBarPowerUse");
    phone.screenshot("table-letter-counts");
    // Each count is a plain white number 0.62 card heights under its letter's centre, over a lighter shade.
    EXPECT_FLOAT_EQ(phone.find("blackRectQuil").alpha(), 0.7F);
    const auto remainingOf = [&](std::string_view letter) {
      const engine::Point cell = phone.find(LetterGrid::cellId(letter)).toContent({});
      for (const engine::Object& count : phone.sight().named("cardTextRemain")) {
        const engine::Point at = count.toContent({});
        if (std::abs(at.x - cell.x) > 1 || std::abs(at.y - cell.y - 0.62F * match::kCardSize.height) > 0.5F)
          continue;
        const engine::TextStyle& style = dynamic_cast<const engine::TextNode&>(*count.node()).style();
        EXPECT_EQ(style.color, engine::kWhite) << letter;
        EXPECT_EQ(style.size, data::kDefaultBoldFont.SIZE - 8) << letter;
        return engine::Text(count.node()).text();
      }
      return std::string();
    };
    EXPECT_EQ(remainingOf("E"), "2");
    EXPECT_EQ(remainingOf("Z"), "0");

    startSwedishMatch(phone, player, kMidGame);
    player.use(Power::Eye);
    phone.screenshot("table-letter-counts-swedish");
    EXPECT_TRUE(phone.sees(LetterGrid::cellId("Å")) && phone.sees(LetterGrid::cellId("Ö")));
  });
}

// The wild card that the board was dealt beside one called during the match.
TEST_F(TableScreenshots, CalledCards) {
  forEachLook([this] {
    Phone& phone = guest();
    PowerPlayer player(phone);
    player.startComputerMatch(kMidGame);
    player.use(Power::Call);
    player.waitForTurn();
    phone.screenshot("table-called-cards");
    EXPECT_EQ(player.state().board().calledCards().size(), 2U);
  });
}

}  // namespace
}  // namespace quillori::test
