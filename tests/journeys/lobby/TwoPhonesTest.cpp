#include "LobbyJourney.hpp"
#include "journeys/powers/PowerSteps.hpp"
#include "journeys/settings/Steps.hpp"
#include "rules/Coins.hpp"
#include "services/BackendCalls.hpp"

namespace quillori::test {
namespace {

/// One account on two phones, each of them signed in with its name and password.
class TwoPhonesJourney : public LobbyJourney {
 protected:
  /// A new phone on which Ann signs in, in the lobby and listening.
  Phone& annsPhone(PhoneOptions options = {}) {
    options.record = [](PlayerRecord& record) {
      record.needsHelp = false;
      record.hasAskedPushPermission = true;
    };
    Phone& phone = newPhone(std::move(options));
    phone.signIn("ann", kPassword);
    phone.waitForLobby();
    listen(phone);
    return phone;
  }

  static bool seesBanner(Phone& phone, std::string_view text) {
    return phone.sees("rect_notification") && phone.sees(text);
  }

  static constexpr std::string_view kPassword = "secret1";
  const Account ann = world().newAccount("ann", kPassword);
};

TEST_F(TwoPhonesJourney, EachPhoneKeepsItsOwnNotificationSwitch) {
  Phone& pocket = annsPhone();
  Phone& tablet = annsPhone({.seed = 2});
  const std::string id = runningGame(world(), bo, ann);
  openSettings(tablet);
  tablet.tap("btnNotif");
  tablet.waitFor([&] { return !tablet.engine().activityIndicator(); });

  passTurn(world(), bo, id);
  pocket.waitFor("rect_notification");
  // Long enough for a banner that must not come.
  tablet.wait(2s);
  EXPECT_FALSE(tablet.sees("rect_notification"));

  // The pocket phone, which takes them, registers again, as the same device, without changing the tablet's
  // wish.
  const auto tokenOf = [](Phone& phone) {
    const std::string body = phone.network().requests("registerPush").back().request.body;
    return body.substr(body.find("\"token\""), 44);
  };
  const std::string token = tokenOf(pocket);
  restart(pocket);
  pocket.waitForLobby();
  listen(pocket);
  EXPECT_EQ(tokenOf(pocket), token);
  sendChat(world(), bo, id);
  pocket.waitFor("rect_notification");
  // Long enough for a banner that must not come.
  tablet.wait(2s);
  EXPECT_FALSE(tablet.sees("rect_notification"));
}

// The pocket phone's notifications are switched off as its connection goes, so the switch is owed; once the
// connection is back the wish reaches the services for that phone alone, and the tablet's banners go on.
TEST_F(TwoPhonesJourney, ANotificationSwitchOwedByOnePhoneLeavesTheOthersAlone) {
  Phone& pocket = annsPhone();
  Phone& tablet = annsPhone({.seed = 2});
  const std::string id = runningGame(world(), bo, ann);
  openSettings(pocket);
  pocket.network().setOffline(true);
  pocket.tap("btnNotif");
  // Until the switch's sends give up and leave it owed.
  pocket.waitFor([&] { return !pocket.engine().activityIndicator() || pocket.alert() != nullptr; }, 1min);
  if (pocket.alert() != nullptr) pocket.answerAlert();
  ASSERT_FALSE(pocket.app.player.journal.empty());

  passTurn(world(), bo, id);
  tablet.waitFor("rect_notification");
  pocket.network().setOffline(false);
  pocket.waitFor([&] { return pocket.app.player.journal.empty(); }, 2min);
  EXPECT_TRUE(pocket.app.player.journal.empty());
  pocket.tap("bHeaderBack");
  pocket.waitForLobby();
  listen(pocket);
  pocket.waitForAnswers();

  sendChat(world(), bo, id);
  tablet.waitFor([&] { return seesBanner(tablet, "Bo sent you a message."); }, 1min);
  // Long enough for a banner that must not come.
  pocket.wait(5s);
  EXPECT_FALSE(pocket.sees("rect_notification"));
}

TEST_F(TwoPhonesJourney, APhoneThatWasOfflineGetsTheNewsThatCameMeanwhile) {
  Phone& pocket = annsPhone();
  Phone& tablet = annsPhone({.seed = 2});
  tablet.network().setOffline(true);
  inviteToGame(world(), bo, ann);
  pocket.waitFor("rect_notification");
  // The tablet stays offline a while after the news came.
  pocket.wait(5s);

  tablet.network().setOffline(false);
  tablet.waitFor("rect_notification", 2min);
  EXPECT_TRUE(tablet.sees("btnAccept"));
}

TEST_F(TwoPhonesJourney, WhatOnePhoneDoesInAMatchTheOtherShowsWithoutABanner) {
  const auto decline = [](World& world, const Account& player, const std::string& match) {
    world.run(player, services::Action::RejectGame, {{"room", services::Params{{"id", match}}}});
  };
  const auto accept = [](World& world, const Account& player, const std::string& match) {
    world.run(player, services::Action::UpdateInvitation,
              {{"roomid", match}, {"PlayFabId", player.id}, {"Invitation", 0}});
  };
  struct Deed {
    std::string_view what;
    std::function<void(World&, const Account&, const std::string& match)> doIt;
    /// Whether its match is an invitation from Cas rather than a game with Bo.
    bool isInvitation;
    /// The rows of each kind after it.
    std::size_t yourTurn, opponentsTurn, completed, invitations;
  };
  const std::vector<Deed> deeds{{"a pass", passTurn, false, 1, 1, 0, 2},
                                {"a resignation", resignGame, false, 0, 1, 1, 2},
                                {"a decline", decline, true, 0, 1, 2, 1},
                                {"an acceptance", accept, true, 1, 1, 2, 0}};
  std::vector<std::string> matches;
  for (const Deed& deed : deeds) {
    matches.push_back(deed.isInvitation ? inviteToGame(world(), cas, ann) : runningGame(world(), ann, bo));
  }
  Phone& tablet = annsPhone();
  const auto rows = [&](std::string_view name) { return tablet.sight().named(name).size(); };
  ASSERT_EQ(rows("btnYourTurn"), 2U);
  ASSERT_EQ(rows("btnAccept"), 2U);

  for (std::size_t deed = 0; deed < deeds.size(); ++deed) {
    const Deed& each = deeds[deed];
    SCOPED_TRACE(each.what);
    // The account's own ticket in the test's hands stands for its other phone.
    each.doIt(world(), ann, matches[deed]);
    tablet.waitFor(
        [&] { return rows("btnYourTurn") == each.yourTurn && rows("btnAccept") == each.invitations; }, 1min);
    EXPECT_EQ(rows("btnOpponentTurn"), each.opponentsTurn);
    EXPECT_EQ(rows("btnComplete"), each.completed);
    EXPECT_FALSE(tablet.sees("rect_notification"));
  }
}

// What Ann writes on one phone shows in the same match's chat open on the other, without a banner.
TEST_F(TwoPhonesJourney, AChatOpenOnTheOtherPhoneShowsWhatOneWrote) {
  runningGame(world(), bo, ann);
  const auto openChat = [](Phone& phone) {
    phone.waitForLiveLobby();
    phone.tap(phone.find("opponent").bounds().centre());
    phone.waitForState(GameState::OnlineMatch);
    waitForTable(phone);
    phone.tap("bHeaderChat");
    phone.waitForState(GameState::MatchChat);
    phone.waitForAnswers();
  };
  Phone& tablet = annsPhone();
  Phone& pocket = annsPhone({.seed = 2});
  openChat(tablet);
  openChat(pocket);
  ASSERT_FALSE(tablet.sees("hello"));

  pocket.fill("chatBox", "hello");
  pocket.tap("bSend");
  tablet.waitFor("hello", 1min);
  EXPECT_FALSE(tablet.sees("rect_notification"));
}

TEST_F(TwoPhonesJourney, EachPhoneIsToldInTheLanguageItReads) {
  Phone& dutch = annsPhone({.language = rules::Language::Dutch});
  Phone& english = annsPhone({.seed = 2});
  const std::string id = runningGame(world(), bo, ann);
  passTurn(world(), bo, id);
  dutch.waitFor([&] { return seesBanner(dutch, "Bo sloeg de beurt over. Jouw beurt!"); });
  english.waitFor([&] { return seesBanner(english, "Bo passed. It's your turn!"); });

  // A language chosen in the settings is the one the next notification comes in.
  english.waitUntilGone("rect_notification");
  openSettings(english);
  english.tap("btnLanguageSelection");
  english.waitForState(GameState::AppLanguage);
  english.tap("butt_lang_3se1.png");
  english.arriveAt(GameState::AppLanguage);
  english.tap("bHeaderBack");
  english.waitForState(GameState::Lobby);
  english.waitFor([&] { return english.network().requests("registerPush").back().reply.has_value(); });
  sendChat(world(), bo, id);
  english.waitFor([&] { return seesBanner(english, "Bo skickade ett meddelande till dig."); });
  dutch.waitFor([&] { return seesBanner(dutch, "Bo stuurde je een bericht."); });
}

// A super charge bought in a match against the computer belongs to that match.
class ComputerMatchCharge : public TwoPhonesJourney {
 protected:
  int coins() {
    return world()
        .call(services::backendCalls::getUserCombinedInfo(pocket.app.ticket()))
        .data()["VirtualCurrency"]["DC"]
        .integer();
  }

  /// Starts a match against the computer, as the player does, and waits for the charge's offer.
  static std::string enter(Phone& phone) {
    PowerPlayer player{phone};
    player.chooseComputerMatch(rules::Level::Easy);
    phone.waitFor([&] { return phone.canReach("btnOKCharge"); }, 30s);
    return player.room().id;
  }

  static void buyCharge(Phone& phone) {
    PowerPlayer{phone}.press("btnOKCharge");
    phone.waitFor("superChargeGlow");
  }

  Phone& pocket = annsPhone();
  const int start = coins();
};

// Both phones are at their matches when the pocket buys the charge: the tablet's match pays for its own.
TEST_F(ComputerMatchCharge, OnTheOtherPhoneIsPaidForAgain) {
  Phone& tablet = annsPhone({.seed = 2});
  const std::string tablets = enter(tablet);
  // A match against the computer is named by the second it starts in.
  pocket.wait(2s);
  const std::string pockets = enter(pocket);
  ASSERT_NE(tablets, pockets);
  buyCharge(pocket);
  EXPECT_EQ(coins(), start - rules::coins::kSuperCharge);
  buyCharge(tablet);
  EXPECT_EQ(coins(), start - 2 * rules::coins::kSuperCharge) << "the tablet's match holds no charge";
}

// The charge is left unplayed, as the player leaves the match or the game is closed: the next match against
// the computer is given it. A closed match is known to be given up once no phone has been seen in it for a
// quarter of an hour, since the game that comes back signs in anew.
class ComputerMatchChargeLeft : public ComputerMatchCharge, public testing::WithParamInterface<bool> {};

TEST_P(ComputerMatchChargeLeft, IsGivenInTheNextMatch) {
  const bool isClosed = GetParam();
  enter(pocket);
  buyCharge(pocket);
  if (isClosed) {
    restart(pocket);
    pocket.waitForLobby();
    pocket.wait(15min);
  } else {
    waitForTable(pocket);
    pocket.tap("bHeaderBack");
    EXPECT_EQ(pocket.waitForAlert().message, pocket.t().messages.leaveLosesMatch);
    pocket.answerAlert(0);
    pocket.waitForLobby();
  }
  enter(pocket);
  buyCharge(pocket);
  EXPECT_EQ(coins(), start - rules::coins::kSuperCharge);
}

INSTANTIATE_TEST_SUITE_P(, ComputerMatchChargeLeft, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterAClose" : "AfterALeave"; });

}  // namespace
}  // namespace quillori::test
