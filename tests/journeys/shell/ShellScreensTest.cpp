/*
 * Two walks, each run inside forEachLook, take a named picture at every stop. The first drives a
 * new phone by taps alone, from the splash through the permission sheet to the account forms, so
 * its steps depend on the order they stand in. The second skips navigation: it closes the guest's
 * screen, then sets the game state, header and loading overlays directly on the app.
 */
#include "app/Loading.hpp"
#include "app/lGeneral.hpp"
#include "app/uHeader.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using ShellScreens = Journey;

TEST_F(ShellScreens, SplashAndAccountForms) {
  forEachLook([this] {
    world().call(services::lPlayfab::registerPlayFabUser("anna", "anna@example.org", "secret1"));
    Phone& phone = newPhone();
    // Fixed waits catch passing moments: the second picture is taken 1.9 seconds after the phone
    // is made.
    phone.wait(600ms);
    phone.screenshot("splash-maker");
    phone.wait(1300ms);
    phone.screenshot("splash-title");
    phone.waitForState(GameState::AccountMenu);
    phone.wait(1s);
    phone.screenshot("account-intro");
    phone.wait(2s);
    phone.screenshot("account-menu");

    const data::Texts& t = phone.t();
    phone.tap("bLoginGameCentre");
    phone.waitFor(t.TEXT.STANDIN.phoneQuestion);
    // The first request shows the question without a reason. The explanation is expected after the
    // refusal, at the second tap below.
    EXPECT_FALSE(phone.sees("permissionReason"));
    phone.screenshot("permission");
    phone.tap("sheetCancel");
    EXPECT_EQ(phone.waitForAlert().title, t.ERROR_TITLE[13]);
    phone.screenshot("permission-refused");
    phone.answerAlert();
    phone.tap("bLoginGameCentre");
    phone.waitFor(t.NOTIF_MSG[65]);
    phone.screenshot("permission-again");
    phone.tap("sheetCancel");
    phone.answerAlert();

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

TEST_F(ShellScreens, HeaderAndOverlays) {
  forEachLook([this] {
    Phone& phone = guest();
    App& app = phone.app;
    app.closeCurrentScreen();
    lGeneral::createBackground(app, app.mainGroup.screens);
    app.gameState = GameState::GamePlay;
    app.header->setCoinText(12500);
    app.header->setInfo(phone.t().TEXT.HEADERSTATS.waiting, phone.t().TEXT.HEADERSTATS.forOpponent);
    // Only the first entry names std::pair. It fixes the element type of the list, and the bare
    // braces after it are converted to that type.
    for (const auto& [group, name] : {std::pair{HeaderGroup::MainScreen, "header-lobby"},
                                      {HeaderGroup::GamePlay, "header-match"},
                                      {HeaderGroup::GamePlayChat, "header-chat"},
                                      {HeaderGroup::Store, "header-store"},
                                      {HeaderGroup::ListPlayFabFriend, "header-search"}}) {
      app.header->setTouchListener(app.scope, group, {});
      app.header->ShowChatNotifNumber(3);
      phone.screenshot(name);
    }
    // This overlay is hidden again before loading1 is shown, so that each picture holds one of
    // them.
    app.loading2->show(rules::Level::Medium, "Cool Vaku");
    phone.screenshot("loading-computer");
    app.loading2->hide();
    app.loading1->show({.percentage = 75, .onCancel = [] {}});
    phone.screenshot("loading");
  });
}

}  // namespace
}  // namespace quillori::test
