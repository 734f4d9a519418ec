/*
 * Photographs the shell's screens as a player reaches them, and checks at many stops what is on
 * show and what can be reached. Each test body runs inside forEachLook and builds its own accounts
 * and phone there. The header test is one unbroken route from the lobby through match, chat,
 * store, search and loading overlays to a computer match, so each step starts from the screen the
 * one before it left. Replies are held back where an overlay would otherwise pass too quickly to
 * be seen.
 */
#include "data/layout/HeaderBar.hpp"
#include "data/layout/Language.hpp"
#include "engine/widgets/TextField.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {
namespace {

using ShellScreenshots = Journey;

// Starts and ends at the account menu. The refusal is made twice because the reason is shown only
// from the second request on. Both alerts are answered, so the caller can go on tapping the menu.
void askForThePhonePermission(Phone& phone) {
  const data::Texts& t = phone.t();
  phone.tap("bLoginGameCentre");
  phone.waitFor(t.TEXT.STANDIN.phoneQuestion);
  EXPECT_FALSE(phone.sees("permissionReason"));
  phone.screenshot("permission");
  phone.tap("sheetCancel");
  EXPECT_EQ(phone.waitForAlert().title, t.titles.somethingWentWrong);
  // The button must have stopped moving before the picture, or it would show the alert half way
  // in.
  phone.waitUntilStill("alertButton0");
  phone.screenshot("permission-refused");
  phone.answerAlert();
  phone.tap("bLoginGameCentre");
  phone.waitFor(t.messages.whyPhonePermission);
  phone.screenshot("permission-again");
  phone.tap("sheetCancel");
  phone.answerAlert();
}

TEST_F(ShellScreenshots, SplashAndAccountForms) {
  forEachLook([this] {
    world().newAccount("anna", "secret1");
    Phone& phone = newPhone();
    // Pictures of moments in the splash and the intro, which only the clock finds.
    phone.wait(600ms);
    phone.screenshot("splash-maker");
    phone.wait(1300ms);
    phone.screenshot("splash-title");
    phone.waitForState(GameState::AccountMenu);
    phone.wait(1s);
    phone.screenshot("account-intro");
    phone.waitForAccountMenu();
    phone.screenshot("account-menu");

    // Only an Android device asks for the permission.
    if (phone.app.isAndroid()) askForThePhonePermission(phone);

    phone.tap("bPlayfabSignup");
    phone.fill("fieldUsername", "Anna Berg");
    phone.fill("fieldEmail", "berg@example.org");
    phone.fill("fieldPassword", "secret1");
    phone.fill("fieldPasswordAgain", "secret1");
    phone.tap("bFormSubmit");
    phone.waitFor(phone.t().TEXT.ACCNTFORM.badUsername);
    phone.screenshot("account-sign-up");
    phone.tap("bFormClose");
    phone.tap("bPlayfabSignin");
    phone.screenshot("account-sign-in");
    phone.tap("bFormForgot");
    phone.fill("fieldEmail", "anna@example.org");
    phone.screenshot("account-forgot");
    phone.tap("bFormSubmit");
    phone.waitFor("fieldCode");
    phone.screenshot("account-new-password");
  });
}

TEST_F(ShellScreenshots, HeaderAndOverlays) {
  forEachLook([this] {
    const Account anna = world().newAccount("Anna");
    // The running game gives the lobby the entry that is tapped further down to reach the match.
    runningGame(world(), world().newAccount("Bo"), anna);
    Phone& phone = phoneOf(anna);
    const data::Texts& t = phone.t();
    const auto arrive = [&phone](GameState state) { phone.arriveAt(state); };
    arrive(GameState::Lobby);
    for (const std::string_view shown : {"bHeaderNewGame", "bHeaderCoin", "btnStat", "btnGC"}) {
      EXPECT_TRUE(phone.canReach(shown)) << shown;
    }
    EXPECT_FALSE(phone.sees("bHeaderBack"));
    EXPECT_TRUE(phone.sees(std::to_string(phone.app.player.coins)));
    phone.screenshot("header-lobby");

    phone.tap("btnOpponentTurn");
    arrive(GameState::OnlineMatch);
    for (const std::string_view shown : {"bHeaderBack", "bHeaderChat", "bHeaderCoinInGame", "headerInfo"}) {
      EXPECT_TRUE(phone.sees(shown)) << shown;
    }
    EXPECT_FALSE(phone.sees("bHeaderNewGame"));
    phone.screenshot("header-match");
    phone.tap("bHeaderChat");
    arrive(GameState::MatchChat);
    // In the chat the text box and send button take the place of the match information.
    EXPECT_TRUE(phone.sees("chatBox") && phone.sees("bSend") && !phone.sees("headerInfo"));
    // The keyboard's own key puts the keyboard away and sends nothing: the send button sends.
    phone.fill("chatBox", "Hi");
    phone.key(engine::Key::Enter);
    // Time for a send, had the key sent anything.
    phone.wait(100ms);
    EXPECT_FALSE(engine::TextField(phone.find("chatBox").node()).focused());
    EXPECT_EQ(phone.network().count("sendChat"), 0);
    // The text outlives the loss of focus as a draft, so putting the keyboard away costs the
    // player nothing.
    EXPECT_EQ(phone.app.headerBar->chatDraft(), "Hi");
    phone.screenshot("header-chat");
    phone.tap("bHeaderBack");
    arrive(GameState::OnlineMatch);
    phone.tap("bHeaderCoinInGame");
    arrive(GameState::Store);
    EXPECT_TRUE(phone.reads(t.TOPTITLETEXT.at(data::HEADERBAR::Title::Store)[0].text));
    EXPECT_FALSE(phone.sees("bHeaderChat"));
    phone.screenshot("header-store");
    phone.tap("bHeaderBack");
    arrive(GameState::OnlineMatch);
    phone.tap("bHeaderBack");
    arrive(GameState::Lobby);

    phone.tap("bHeaderNewGame");
    arrive(GameState::MatchLanguage);
    // A flag is found on screen by the name of its picture file, so the first entry of the table
    // serves as the name to tap.
    phone.tap(data::LANGUAGE::FLAG.front().DEFAULTFILE);
    arrive(GameState::CreateGame);
    phone.tap("btnSearchFriend");
    arrive(GameState::SearchFriend);
    EXPECT_TRUE(phone.canReach("fieldSearch") && phone.canReach("bHeaderSearch"));
    EXPECT_TRUE(phone.reads(t.TOPTITLETEXT.at(data::HEADERBAR::Title::SearchFriend)[0].text));
    phone.screenshot("header-search");
    phone.tap("bHeaderBack");
    arrive(GameState::CreateGame);

    // The reply has to be held before the tap. Otherwise the search could end before its overlay
    // is checked and photographed.
    phone.network().holdReply("RandomMatchPlayer");
    phone.tap("btnRandomFriend");
    phone.waitFor([&phone] { return phone.network().heldCount() == 1; });
    EXPECT_TRUE(phone.reads("Searching for random player"));
    EXPECT_TRUE(phone.canReach("bCancel"));
    phone.screenshot("loading");
    phone.tap("bCancel");
    // The reply is let go only after the cancel. Arriving at CreateGame shows that a late answer
    // does not carry the player into a match.
    phone.network().release();
    arrive(GameState::CreateGame);

    phone.leaveFor(60s);
    EXPECT_TRUE(phone.reads("25%"));
    // While the resume overlay is up, the header's back button is out of reach.
    EXPECT_FALSE(phone.canReach("bHeaderBack"));
    phone.screenshot("loading-resume");
    arrive(GameState::CreateGame);

    TablePlayer player(phone, phone.app);
    phone.tap("bHeaderBack");
    arrive(GameState::MatchLanguage);
    phone.tap("bHeaderBack");
    player.chooseComputerMatch(rules::Level::Medium);
    // ASSERT_TRUE returns from this lambda only, so a failure here skips the rest of this run of
    // the body, not necessarily the whole test.
    ASSERT_TRUE(player.waitForTurn());
    player.pass();
    // Passing hands the turn to the computer, and that is when its own overlay appears.
    phone.waitFor("loading2");
    EXPECT_TRUE(phone.reads(t.TEXT.ISTHINKING));
    phone.screenshot("loading-computer");
  });
}

}  // namespace
}  // namespace quillori::test
