#include <fmt/core.h>

#include "app/HeaderBar.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "match/board/LetterGrid.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

/// Ann at one match on two phones, each signed in with her name and password, and Bo across the table.
class TwoPhonesAtTheTable : public OnlineJourney {
 protected:
  /// A new phone on which Ann signs in, in the lobby. Neither gets a push, so news has to come by the relay.
  Contender annsPhone(PhoneOptions options = {}) {
    options.record = [](PlayerRecord& record) {
      record.needsHelp = false;
      record.hasAskedPushPermission = true;
    };
    Phone& phone = newPhone(std::move(options));
    phone.signIn("ann", kPassword);
    phone.waitForLobby();
    Contender player(phone);
    player.refusePushes();
    return player;
  }

  static constexpr std::string_view kPassword = "secret1";
  const Account ann = [this] {
    const Account account = world().newAccount("ann", kPassword);
    world().sql(fmt::format("UPDATE players SET ad_free = 1, backgrounds = 1 WHERE id = '{}'", account.id));
    return account;
  }();
  const Account bosAccount = newPlayer("Bo");

  /// Ann's two phones and Bo's, each at the match, which waits on Ann when `annsTurn`.
  struct Seats {
    Contender pocket;
    Contender tablet;
    Contender bo;
  };
  Seats sitDown(bool annsTurn) {
    if (annsTurn) {
      arrange(ann, bosAccount, {});
    } else {
      arrange(bosAccount, ann, {});
    }
    Seats seats{annsPhone(), annsPhone({.seed = 2}), launch(bosAccount)};
    seats.bo.refusePushes();
    const char* annsRow = annsTurn ? "btnYourTurn" : "btnOpponentTurn";
    seats.pocket.enter(annsRow);
    seats.tablet.enter(annsRow);
    seats.bo.enter(annsTurn ? "btnOpponentTurn" : "btnYourTurn");
    return seats;
  }
};

TEST_F(TwoPhonesAtTheTable, BothPhonesStayInTheRelayAndEachGetsTheOpponentsMessage) {
  auto [pocket, tablet, bo] = sitDown(true);
  pocket.phone.wait(5s);
  EXPECT_TRUE(pocket.isListening() && tablet.isListening()) << "Neither phone turns the other out";

  pocket.openChat();
  tablet.openChat();
  bo.openChat();
  bo.say("Hello to both of you");
  for (Contender* phone : {&pocket, &tablet}) {
    phone->phone.waitFor("Hello to both of you");
    EXPECT_THAT(phone->bubbles(), testing::ElementsAre("them: Hello to both of you"));
  }
}

TEST_F(TwoPhonesAtTheTable, ATurnPlayedOnOnePhoneIsSeenOnTheOther) {
  auto [pocket, tablet, bo] = sitDown(true);
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  pocket.pass();
  ASSERT_TRUE(bo.waitForTurn());
  tablet.phone.waitFor([&] { return tablet.state().room().playerToMove == bosAccount.id; }, 10s);
  EXPECT_FALSE(tablet.canMove()) << "The tablet no longer offers Ann a turn that she has played";
}

TEST_F(TwoPhonesAtTheTable, EachPhoneRaisesTheBadgeForTheOpponentsMessage) {
  auto [pocket, tablet, bo] = sitDown(true);
  bo.openChat();
  bo.say("Are you there?");
  for (Contender* phone : {&pocket, &tablet}) {
    phone->phone.waitFor([&] { return phone->badge() == "1"; }, 10s);
    phone->openChat();
    EXPECT_THAT(phone->bubbles(), testing::ElementsAre("them: Are you there?"));
  }
}

TEST_F(TwoPhonesAtTheTable, AMatchResignedOnOnePhoneEndsAtTheOthersTable) {
  auto [pocket, tablet, bo] = sitDown(false);
  pocket.phone.wait(2s);
  pocket.phone.tap("btnResign");
  pocket.phone.answerAlert(0);
  EXPECT_EQ(tablet.phone.waitForAlert(10s).message, tablet.phone.t().TEXT.YOURESIGNED);
  tablet.phone.answerAlert();
  tablet.phone.waitForLobby();
}

// The tablet has not heard of the resignation when Ann, at it, plays the turn that the match no longer has:
// she is told that she resigned, and the turn changes nothing.
TEST_F(TwoPhonesAtTheTable, ATurnPlayedOnOnePhoneAfterAResignationOnTheOtherIsToldAsTheResignation) {
  auto [pocket, tablet, bo] = sitDown(true);
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  const std::string id = tablet.state().room().id;
  // The tablet's relay goes deaf: its open poll is broken, and no other gets through.
  tablet.phone.network().dropRequest("/relay/", engine::kForever);
  tablet.phone.network().setOffline(true);
  tablet.phone.wait(1s);
  tablet.phone.network().setOffline(false);
  pocket.phone.tap("btnResign");
  pocket.phone.answerAlert(0);
  pocket.phone.waitForLobby();
  const rules::Room resigned = storedRoom(world(), ann, id);
  ASSERT_TRUE(resigned.resigned);
  tablet.pass();
  EXPECT_EQ(tablet.phone.waitForAlert(30s).message, tablet.phone.t().TEXT.YOURESIGNED);
  tablet.phone.answerAlert();
  tablet.phone.waitForLobby();
  const rules::Room room = storedRoom(world(), ann, id);
  EXPECT_TRUE(room.resigned);
  EXPECT_EQ(room.lastMove, resigned.lastMove);
  EXPECT_EQ(room.playerToMove, resigned.playerToMove);
}

// The pocket phone's use of a power is paid for, but its reply is lost and given up; at the tablet, in the
// same turn, Ann opens that power again: she is given the use already paid for, and charged nothing more.
class TwoPhonesOneUse : public TwoPhonesAtTheTable, public testing::WithParamInterface<rules::Power> {};

TEST_P(TwoPhonesOneUse, IsGivenOnTheOtherPhoneWithoutASecondCharge) {
  const rules::Power power = GetParam();
  auto [pocket, tablet, bo] = sitDown(true);
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  const int coins = pocket.storedCoins(world());
  pocket.phone.network().dropReply("useSpecialPower", engine::kForever);
  pocket.use(power);
  EXPECT_THAT(pocket.phone.waitForAlert(60s).message, testing::StartsWith("122 - "));
  pocket.phone.answerAlert(1);
  ASSERT_EQ(pocket.storedCoins(world()), coins - rules::coins::priceOf(power)) << "the first use was paid";

  tablet.use(power);
  if (power == rules::Power::Eye) {
    tablet.phone.waitFor([&] { return tablet.table().letterGrid().isOpen(); });
  } else {
    tablet.phone.waitFor([&] { return !tablet.state().board().arrangedPile().empty(); });
  }
  EXPECT_EQ(tablet.phone.alert(), nullptr);
  EXPECT_EQ(tablet.storedCoins(world()), coins - rules::coins::priceOf(power));
  tablet.phone.waitFor(
      [&] { return tablet.phone.app.headerBar->coins() == coins - rules::coins::priceOf(power); });
}

INSTANTIATE_TEST_SUITE_P(, TwoPhonesOneUse, testing::Values(rules::Power::Eye, rules::Power::Word),
                         [](const auto& info) { return info.param == rules::Power::Eye ? "Eye" : "Word"; });

// The pocket phone calls a wild card; the tablet, which has not heard of it, calls one too and is refused, as
// a turn calls one card for each use. The refusal carries what the account has left, which the tablet shows.
TEST_F(TwoPhonesAtTheTable, ACallRefusedOnTheOtherPhoneShowsTheBalanceItCarries) {
  auto [pocket, tablet, bo] = sitDown(true);
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  const int coins = pocket.storedCoins(world());
  const int left = coins - rules::coins::priceOf(rules::Power::Call);
  pocket.use(rules::Power::Call);
  pocket.phone.waitFor([&] { return pocket.state().board().calledCards().size() == 1; });
  ASSERT_EQ(pocket.storedCoins(world()), left);
  ASSERT_EQ(tablet.phone.app.headerBar->coins(), coins) << "the tablet has not heard of the call";

  tablet.use(rules::Power::Call);
  tablet.phone.waitFor([&] { return tablet.phone.app.headerBar->coins() == left; }, 30s);
  EXPECT_EQ(tablet.phone.app.player.coins, left);
  EXPECT_EQ(tablet.storedCoins(world()), left) << "the refusal charged nothing";
}

// Once the turn has moved on, the Eye is bought anew on the other phone.
TEST_F(TwoPhonesAtTheTable, TheEyeIsBoughtAgainOnTheOtherPhoneInALaterTurn) {
  auto [pocket, tablet, bo] = sitDown(true);
  ASSERT_TRUE(pocket.waitForTurn());
  const int coins = pocket.storedCoins(world());
  pocket.use(rules::Power::Eye);
  pocket.phone.waitFor([&] { return pocket.table().letterGrid().isOpen(); });
  pocket.phone.key(engine::Key::Back);
  pocket.phone.wait(1s);
  pocket.pass();
  ASSERT_TRUE(bo.waitForTurn());
  bo.pass();
  ASSERT_TRUE(tablet.waitForTurn());
  tablet.use(rules::Power::Eye);
  tablet.phone.waitFor([&] { return tablet.table().letterGrid().isOpen(); });
  EXPECT_EQ(tablet.storedCoins(world()), coins - 2 * rules::coins::priceOf(rules::Power::Eye));
}

}  // namespace
}  // namespace quillori::test
