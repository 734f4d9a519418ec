#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/HeaderBar.hpp"
#include "base/Json.hpp"
#include "data/Achievements.hpp"
#include "data/layout/EarnCoin.hpp"
#include "journeys/social/SocialJourney.hpp"
#include "rules/Coins.hpp"
#include "social/SocialSharing.hpp"
#include "social/standin/StandInPlugin.hpp"
#include "social/standin/StandInShareSheets.hpp"

namespace quillori::test {
namespace {

namespace coins = rules::coins;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class SocialRewardsJourney : public SocialJourney {
 protected:
  /// From the lobby, unless the earn-coins screen is open already.
  static void tapRow(Phone& phone, std::string_view row) {
    if (phone.app.navigator().state() != GameState::EarnCoin) {
      phone.waitForLiveLobby();
      phone.tap("btnFreeCoin");
    }
    phone.tap(row);
  }

  static void openPicker(Phone& phone) {
    tapRow(phone, "btnFacebook");
    phone.answerAlert(1);
  }

  static void invite(Phone& phone, std::initializer_list<std::string_view> names) {
    openPicker(phone);
    pick(phone, names);
  }

  static void pick(Phone& phone, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      phone.tap(name);
    }
    phone.tap("sheetConfirm");
    phone.waitUntilGone("sheetConfirm");
  }

  static int earned(Phone& phone) { return phone.app.headerBar->coins() - coins::kNewAccount; }

  /// Opens the earn-coins screen of an account paid already for following and recommending: both rows say
  /// so, and neither asks to be paid again.
  static void expectFollowAndSharePaidAlready(Phone& phone) {
    phone.waitForLiveLobby();
    phone.tap("btnFreeCoin");
    phone.waitForState(GameState::EarnCoin);
    phone.waitForAnswers();
    EXPECT_EQ(phone.sight().named(data::EARNCOIN::kReward.NAME()).size(), 2U) << "inviting and the video";
    phone.tap("btnLikeTwitter");
    EXPECT_EQ(dismissAlert(phone), phone.t().messages.alreadyFollowing);
    phone.tap("btnTwitter");
    phone.tap("sheetConfirm");
    EXPECT_EQ(dismissAlert(phone), phone.t().messages.sharedAgain);
    // Past the half minute after which a follow would be paid.
    phone.wait(31s);
    EXPECT_EQ(phone.network().count("addCoinsForFollowTwitter"), 0);
    EXPECT_EQ(phone.network().count("addCoinsForTwitterShare"), 0);
  }
};

TEST_F(SocialRewardsJourney, EachInvitedFriendIsPaidForOnce) {
  playingMember("Bob");
  for (const char* const name : {"Carl", "Dina", "Eva"}) {
    member(name);
  }
  Phone& anna = socialPlayer();
  openPicker(anna);
  anna.waitFor("Carl");
  EXPECT_FALSE(anna.sees("Bob")) << "He plays already";
  anna.network().dropReply("addCoinsForInvitedFacebookFriend");
  pick(anna, {"Carl", "Dina"});
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), 2 * coins::kInvitedFriend);

  invite(anna, {"Dina", "Eva"});
  dismissAlert(anna);
  invite(anna, {"Carl"});
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.thanksForInviting);
  EXPECT_EQ(earned(anna), 3 * coins::kInvitedFriend);
  restart(anna);
  EXPECT_THAT(anna.app.player.invitedFriends, SizeIs(3));
}

TEST_F(SocialRewardsJourney, ThePickerListsANetworkLongerThanOnePage) {
  member("Carl");
  world().sql(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 130) "
      "INSERT INTO social_users (id, name) SELECT 'F' || i, printf('Friend %03d', i) FROM n");
  Phone& anna = socialPlayer();
  openPicker(anna);
  anna.waitFor("Carl");
  EXPECT_TRUE(anna.sees("Friend 130")) << "the last by name, on a later page";
}

TEST_F(SocialRewardsJourney, AFriendInvitedFromBothPhonesOfOneAccountIsPaidForOnce) {
  member("Carl");
  member("Dina");
  Phone& pocket = socialPlayer();
  Phone& tablet = socialPlayer("Anna", {.seed = 2});
  ASSERT_EQ(pocket.app.playerId(), tablet.app.playerId());
  invite(pocket, {"Carl"});
  dismissAlert(pocket);
  invite(tablet, {"Carl", "Dina"});
  dismissAlert(tablet);
  EXPECT_EQ(earned(tablet), 2 * coins::kInvitedFriend);
  EXPECT_THAT(tablet.app.player.invitedFriends, SizeIs(2));
}

// The friends count as the services paid for them, whichever phone of the account invited them.
TEST_F(SocialRewardsJourney, EveryPhoneOfTheAccountCountsTheFriendsPaidFor) {
  for (const char* const name : {"Carl", "Dina", "Eva"}) {
    member(name);
  }
  Phone& pocket = socialPlayer();
  Phone& tablet = socialPlayer("Anna", {.seed = 2});
  const auto tierOf = [](const Phone& phone) {
    return phone.app.player.achievementMarks[data::achievements::kInviteStart - 1];
  };
  invite(pocket, {"Carl", "Dina"});
  dismissAlert(pocket);
  EXPECT_EQ(tierOf(pocket), 0) << "two friends";
  invite(tablet, {"Eva"});
  dismissAlert(tablet);
  EXPECT_EQ(earned(tablet), 3 * coins::kInvitedFriend);
  EXPECT_THAT(tablet.app.player.invitedFriends, SizeIs(3));
  EXPECT_NE(tierOf(tablet), 0);

  restart(pocket);
  pocket.waitForLobby();
  EXPECT_THAT(pocket.app.player.invitedFriends, SizeIs(3));
  EXPECT_NE(tierOf(pocket), 0);
}

TEST_F(SocialRewardsJourney, FriendsWhoseRewardWasAbandonedCanBeInvitedAgain) {
  member("Carl");
  Phone& anna = socialPlayer();
  anna.network().dropRequest("addCoinsForInvitedFacebookFriend", engine::kForever);
  invite(anna, {"Carl"});
  anna.network().setOffline(true);
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.noConnection);
  EXPECT_THAT(anna.app.player.invitedFriends, IsEmpty());

  anna.network().setOffline(false);
  invite(anna, {"Carl"});
  restart(anna);
  anna.waitForLobby();
  invite(anna, {"Carl"});
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), coins::kInvitedFriend);
}

TEST_F(SocialRewardsJourney, AGuestLogsInToInviteWithoutBeingLinked) {
  member("Carl");
  Phone& anna = guest();
  openPicker(anna);
  logIn(anna, "Anna");
  anna.network().dropRequest("/social/invite");
  pick(anna, {"Carl"});
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.invitationNotSent);
  EXPECT_THAT(anna.app.player.invitedFriends, IsEmpty());

  openPicker(anna);
  logIn(anna, "Anna");
  pick(anna, {"Carl"});
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), coins::kInvitedFriend);
  EXPECT_EQ(anna.app.player.socialIdentity.accessToken, "");
}

TEST_F(SocialRewardsJourney, FollowingIsPaidHalfAMinuteLaterAndOnce) {
  Phone& anna = guest();
  tapRow(anna, "btnLikeTwitter");
  anna.answerAlert(1);
  anna.wait(29s);
  EXPECT_EQ(earned(anna), 0);
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), coins::kFollow);

  tapRow(anna, "btnLikeTwitter");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.alreadyFollowing);
  // Past the half minute after which a second payment would be asked for.
  anna.wait(31s);
  EXPECT_EQ(anna.network().count("addCoinsForFollowTwitter"), 1);
  EXPECT_THAT(anna.openedUrls(), ElementsAre(anna.settings.microblogPage, anna.settings.microblogPage));
}

// The follow's answer is lost, and the account's other phone spends coins before it is sent again: the
// answer then comes with its first figures, and the header shows what the account holds now.
TEST_F(SocialRewardsJourney, AReplayedRewardShowsTheBalanceAsItStandsNow) {
  Phone& anna = guest();
  anna.network().dropReply("addCoinsForFollowTwitter", engine::kForever);
  tapRow(anna, "btnLikeTwitter");
  anna.answerAlert(1);
  anna.waitForAlert(2min);
  constexpr int kLeftByTheOtherPhone = 24;
  world().sql("UPDATE players SET coins = " + std::to_string(kLeftByTheOtherPhone));
  anna.network().mend();
  anna.answerAlert();
  EXPECT_THAT(dismissAlert(anna), HasSubstr("following"));
  anna.waitForAnswers();
  EXPECT_EQ(anna.app.headerBar->coins(), kLeftByTheOtherPhone);
  EXPECT_EQ(anna.app.player.coins, kLeftByTheOtherPhone);
}

// The follow's answer was read by the services before a later change whose balance the phone shows already:
// it sets nothing back.
TEST_F(SocialRewardsJourney, ARewardReadBeforeALaterChangeSetsNoBalanceBack) {
  Phone& anna = guest();
  anna.waitForLiveLobby();
  const int shown = anna.app.player.coins;
  const std::int64_t older = anna.app.player.figuresTaken.coins - 1;
  ASSERT_GE(older, 0);
  anna.network().tamper([&](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find("addCoinsForFollowTwitter") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"]["balance"] = {{"Balance", shown + 1000}, {"figuresOrder", older}};
    reply.body = body.dump();
  });
  tapRow(anna, "btnLikeTwitter");
  anna.answerAlert(1);
  anna.wait(29s);
  EXPECT_THAT(dismissAlert(anna), HasSubstr("following"));
  anna.wait(2s);
  EXPECT_EQ(anna.network().count("addCoinsForFollowTwitter"), 1);
  EXPECT_EQ(anna.app.headerBar->coins(), shown);
  EXPECT_EQ(anna.app.player.coins, shown);
}

// A reward is owed once the player has done what it pays for, and outlives the alert and the process.
TEST_F(SocialRewardsJourney, AFollowThatMetNoConnectionIsPaidAfterAClose) {
  Phone& anna = guest();
  tapRow(anna, "btnLikeTwitter");
  anna.answerAlert(1);
  anna.network().setOffline(true);
  EXPECT_EQ(anna.waitForAlert(2min).message, anna.t().messages.noConnection);
  anna.answerAlert();
  anna.network().setOffline(false);
  restart(anna);
  anna.waitForLobby();
  anna.waitFor([&] { return earned(anna) == coins::kFollow; }, 2min);
  // Long enough for the owed reward to be paid a second time, which it must not be.
  anna.wait(2min);
  EXPECT_EQ(world().run(anna.account(), services::Action::GetPurchases).results()["coin"].integer(),
            coins::kNewAccount + coins::kFollow);
}

// The recommendation's reward never reaches the services, and the phone lies a month asleep at its alert,
// longer than they keep an answer: Retry may no longer send it, and nothing is told as paid, but the
// recommendation is not taken as paid either, and a later one is paid once.
TEST_F(SocialRewardsJourney, ARecommendationRetriedAfterAMonthAsleepIsPaidOnceWhenMadeAgain) {
  Phone& anna = guest();
  anna.waitForLiveLobby();
  anna.network().dropRequest("addCoinsForTwitterShare", engine::kForever);
  anna.tap("btnTwitter");
  anna.tap("sheetConfirm");
  anna.waitForAlert(2min);
  anna.network().setOffline(true);
  anna.leaveFor(std::chrono::days(31));
  anna.network().setOffline(false);
  anna.network().mend();
  anna.wait(5s);
  ASSERT_NE(anna.alert(), nullptr);
  anna.answerAlert(0);
  anna.wait(1min);
  anna.waitForAnswers();
  EXPECT_EQ(anna.alert(), nullptr) << "no thanks for what was not paid";
  EXPECT_FALSE(anna.app.engine.activityIndicator());
  EXPECT_EQ(earned(anna), 0);

  anna.tap("btnTwitter");
  anna.tap("sheetConfirm");
  dismissAlert(anna);
  EXPECT_EQ(earned(anna), coins::kRecommend);
  EXPECT_EQ(world().run(anna.account(), services::Action::GetPurchases).results()["coin"].integer(),
            coins::kNewAccount + coins::kRecommend);
}

// The services pay for the invited friend and every answer is lost, and the phone lies a month asleep at the
// reward's alert: Retry sends nothing more, and inviting the friend again is not paid a second time.
TEST_F(SocialRewardsJourney, AnInvitationPaidUnheardAndRetriedAfterAMonthIsPaidOnce) {
  member("Carl");
  Phone& anna = socialPlayer();
  anna.network().dropReply("addCoinsForInvitedFacebookFriend", engine::kForever);
  invite(anna, {"Carl"});
  anna.waitForAlert(2min);
  anna.network().setOffline(true);
  anna.leaveFor(std::chrono::days(31));
  anna.network().setOffline(false);
  anna.network().mend();
  anna.wait(5s);
  ASSERT_NE(anna.alert(), nullptr);
  anna.answerAlert(0);
  anna.wait(1min);
  anna.waitForAnswers();
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_FALSE(anna.app.engine.activityIndicator());

  invite(anna, {"Carl"});
  EXPECT_THAT(dismissAlert(anna), HasSubstr("already got your coins")) << "not told as paid again";
  EXPECT_EQ(earned(anna), coins::kInvitedFriend);
  EXPECT_EQ(world().run(anna.account(), services::Action::GetPurchases).results()["coin"].integer(),
            coins::kNewAccount + coins::kInvitedFriend)
      << "paid once";
  EXPECT_THAT(anna.app.player.invitedFriends, SizeIs(1));
}

// A new phone of the account, as after a reinstall, offers no coins that the services have paid already.
TEST_F(SocialRewardsJourney, ANewPhoneOffersNothingThatWasPaid) {
  const Account account = world().newAccount("Anna");
  world().run(account, services::Action::PayFollowing);
  world().run(account, services::Action::PayRecommendation);
  Phone& anna = phoneOf(account);
  expectFollowAndSharePaidAlready(anna);
}

// The second phone's lobby loaded before the first was paid for following and recommending. Its earn-coins
// screen asks the services as it opens, and neither offers the coins nor asks for them again.
TEST_F(SocialRewardsJourney, TheOtherPhoneOffersNothingPaidSinceItsLobbyLoaded) {
  const Account account = world().newAccount("Anna");
  Phone& first = phoneOf(account);
  Phone& second = phoneOf(account);
  first.waitForLobby();
  second.waitForLobby();
  tapRow(first, "btnLikeTwitter");
  first.answerAlert(1);
  dismissAlert(first);
  first.tap("btnTwitter");
  first.tap("sheetConfirm");
  dismissAlert(first);
  ASSERT_EQ(earned(first), coins::kFollow + coins::kRecommend);

  expectFollowAndSharePaidAlready(second);
  EXPECT_EQ(earned(second), coins::kFollow + coins::kRecommend);
}

TEST_F(SocialRewardsJourney, RecommendingIsPaidOnceAndOnlyWhenSent) {
  Phone& anna = guest();
  anna.waitForLiveLobby();
  anna.tap("btnTwitter");
  anna.tap("sheetCancel");
  // Long enough for a payment that must not be asked for.
  anna.wait(1s);
  EXPECT_EQ(anna.network().count("addCoinsForTwitterShare"), 0) << "nothing was sent";
  EXPECT_EQ(earned(anna), 0);
  EXPECT_THAT(outboxOf(anna), IsEmpty());

  anna.tap("btnTwitter");
  anna.tap("sheetConfirm");
  dismissAlert(anna);
  EXPECT_THAT(outboxOf(anna), ElementsAre(HasSubstr(anna.settings.storeLink)));
  EXPECT_THAT(outboxOf(anna, ".png"), SizeIs(1));
  EXPECT_EQ(anna.network().count("addCoinsForTwitterShare"), 1);
  EXPECT_EQ(earned(anna), coins::kRecommend);

  anna.tap("btnTwitter");
  anna.tap("sheetConfirm");
  EXPECT_EQ(dismissAlert(anna), anna.t().messages.sharedAgain);
  EXPECT_EQ(anna.network().count("addCoinsForTwitterShare"), 1);
  EXPECT_EQ(earned(anna), coins::kRecommend);
}

TEST_F(SocialRewardsJourney, ADeviceThatCannotPostSaysSo) {
  struct NoServices : StandInShareSheets {
    using StandInShareSheets::StandInShareSheets;
    bool canShow(services::ShareService) const override { return false; }
  };
  Phone& anna = guest();
  StandInPlugin plugin(anna.app);
  SocialSharing(anna.app, plugin, std::make_unique<NoServices>(anna.app)).shareGameOnMicroblog();
  EXPECT_THAT(dismissAlert(anna), HasSubstr("twitter"));
  EXPECT_FALSE(anna.sees("sheetConfirm"));
}

TEST_F(SocialRewardsJourney, OnlyTheFirstRatingIsRecorded) {
  Phone& anna = guest();
  anna.waitForLiveLobby();
  anna.app.player.matchesPlayed = 7;
  anna.tap("btnRateUs");
  anna.tap("star4");
  anna.tap("sheetConfirm");
  EXPECT_THAT(outboxOf(anna), ElementsAre("4 of 5 stars\n"));

  anna.app.player.matchesPlayed = 9;
  anna.tap("btnRateUs");
  anna.tap("sheetCancel");
  EXPECT_TRUE(anna.app.player.hasRated);
  EXPECT_EQ(anna.app.player.matchesAtRatingAsk, 7);
}

TEST_F(SocialRewardsJourney, TheSupportMailLandsInTheOutbox) {
  Phone& anna = guest();
  openSettings(anna);
  anna.tap("btnSupport");
  anna.type("Hello");
  anna.tap("sheetConfirm");
  EXPECT_THAT(outboxOf(anna),
              ElementsAre("To: " + anna.settings.supportAddress + "\nSubject: Quillori Support\n\nHello\n"));
}

}  // namespace
}  // namespace quillori::test
