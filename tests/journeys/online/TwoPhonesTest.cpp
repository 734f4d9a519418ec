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
  /// A new phone on which Ann signs in, in the lobby. Unless it `takesPushes`, it gets none, so news has to
  /// come by the relay.
  Contender annsPhone(PhoneOptions options = {}, bool takesPushes = false) {
    options.record = [](PlayerRecord& record) {
      record.needsHelp = false;
      record.hasAskedPushPermission = true;
    };
    Phone& phone = newPhone(std::move(options));
    phone.signIn("ann", kPassword);
    phone.waitForLobby();
    Contender player(phone);
    if (!takesPushes) player.refusePushes();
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
  Seats sitDown(bool annsTurn, bool tabletTakesPushes = false) {
    if (annsTurn) {
      arrange(ann, bosAccount, {});
    } else {
      arrange(bosAccount, ann, {});
    }
    Seats seats{annsPhone(), annsPhone({.seed = 2}, tabletTakesPushes), launch(bosAccount)};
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
  // Long enough for either phone's relay to turn the other's out.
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

// Ann moves on her pocket phone; her tablet at the same match hears the services' nudge of the move and the
// pocket's own, and Bo's table both too. The tablet shows the move once, sends nothing of its own for it and
// offers no turn; Bo is offered his.
TEST_F(TwoPhonesAtTheTable, BothNudgesOfAMoveOnOnePhoneLeaveTheOtherAtTheMove) {
  const std::pair<const char*, std::function<void(Contender&)>> moves[] = {
      {"pass", [](Contender& pocket) { pocket.pass(); }},
      {"word", [](Contender& pocket) { pocket.submit(pocket.spell("CAT")); }},
  };
  auto [pocket, tablet, bo] = sitDown(true);
  for (const auto& [name, play] : moves) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(pocket.waitForTurn());
    ASSERT_TRUE(tablet.waitForTurn());
    const int tabletsTurns = tablet.phone.network().count("endTurn");
    play(pocket);
    ASSERT_TRUE(bo.waitForTurn(30s));
    // Long enough for both nudges and the looks that they start.
    tablet.phone.wait(20s);
    tablet.phone.waitForAnswers();
    EXPECT_EQ(tablet.state().room().lastMove, storedRoom(world(), ann, tablet.room().id).lastMove);
    EXPECT_FALSE(tablet.canMove());
    EXPECT_EQ(tablet.phone.network().count("endTurn"), tabletsTurns) << "the tablet sends no turn";
    for (Contender* player : {&pocket, &tablet, &bo})
      EXPECT_EQ(player->phone.alert(), nullptr);
    bo.pass();
  }
}

// Bo has finished already, and Ann's finish on her pocket phone ends the match: her tablet hears both nudges
// of it and comes to the end too, and the win is paid once.
TEST_F(TwoPhonesAtTheTable, TheLastFinishOnOnePhoneEndsTheOtherAndIsPaidOnce) {
  const std::string id =
      arrange(ann, bosAccount, {.own = "CAT X - - - - -", .opponent = "Q - - - - - -", .deck = ""},
              [](rules::Room& room) { room.players[1].hasFinished = true; });
  Contender pocket = annsPhone();
  Contender tablet = annsPhone({.seed = 2});
  Contender bo = launch(bosAccount);
  bo.refusePushes();
  pocket.enter("btnYourTurn");
  tablet.enter("btnYourTurn");
  bo.enter("btnOpponentTurn");
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  const int coins = pocket.storedCoins(world());
  pocket.finish();
  pocket.collectReward();
  tablet.collectReward();
  tablet.phone.wait(20s);
  const rules::Room ended = storedRoom(world(), ann, id);
  ASSERT_TRUE(ended.completed);
  for (Contender* phone : {&pocket, &tablet}) {
    EXPECT_EQ(phone->phone.alert(), nullptr);
    EXPECT_EQ(phone->phone.app.headerBar->coins(), coins + rewardOf(ended, ann.id));
  }
  EXPECT_EQ(pocket.storedCoins(world()), coins + rewardOf(ended, ann.id)) << "paid once";
  EXPECT_TRUE(tablet.requests("endTurn").empty()) << "the tablet sends no finish of its own";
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

/// How Ann's message from her pocket phone has to reach her tablet.
enum class OwnRoad {
  /// The pocket's nudge through the relay.
  Nudge,
  /// The pocket's nudges are lost, and only the tablet's silent push brings it.
  SilentPush,
  /// The tablet is out of reach while she writes, and comes back to the relay room afterwards.
  Blink,
};

struct OwnMessage {
  const char* name;
  OwnRoad road;
  bool isChatOpen;
};

const OwnMessage kOwnMessages[] = {
    {"NudgeAtTheTable", OwnRoad::Nudge, false},     {"NudgeInTheOpenChat", OwnRoad::Nudge, true},
    {"PushAtTheTable", OwnRoad::SilentPush, false}, {"PushInTheOpenChat", OwnRoad::SilentPush, true},
    {"BlinkAtTheTable", OwnRoad::Blink, false},     {"BlinkInTheOpenChat", OwnRoad::Blink, true},
};

void PrintTo(const OwnMessage& param, std::ostream* out) {
  *out << param.name;
}

// Ann writes on her pocket phone, and Bo answers: her tablet shows her message as her own, once and in its
// place, and counts only Bo's answer, whether its chat is open or the table.
class OwnMessageOnTheOtherPhone : public TwoPhonesAtTheTable,
                                  public testing::WithParamInterface<OwnMessage> {};

TEST_P(OwnMessageOnTheOtherPhone, ShowsOnceAsHerOwnWithNoBadge) {
  const OwnMessage& news = GetParam();
  auto [pocket, tablet, bo] = sitDown(true, news.road == OwnRoad::SilentPush);
  if (news.road == OwnRoad::SilentPush) {
    tablet.phone.waitFor([&] { return tablet.phone.app.isPushTokenSent; });
    pocket.phone.network().dropRequest("/relay/set", engine::kForever);
  }
  if (news.isChatOpen) tablet.openChat();
  bo.openChat();
  pocket.openChat();
  const int pocketsHistories = pocket.phone.network().count("resumeChatRoom");
  if (news.road == OwnRoad::Blink) {
    tablet.phone.network().setOffline(true);
    tablet.phone.waitFor([&] { return !tablet.isListening(); });
  }
  pocket.say("Hi Bo");
  if (news.road == OwnRoad::Blink) {
    tablet.phone.network().setOffline(false);
    tablet.phone.waitFor([&] { return tablet.isListening(); }, 30s);
  }
  bo.say("Hi Ann");
  pocket.phone.waitFor("Hi Ann", 10s);
  // Long enough for every road to bring both, and for a second showing or count to come.
  tablet.phone.wait(30s);
  EXPECT_EQ(pocket.phone.network().count("resumeChatRoom"), pocketsHistories)
      << "the pocket's own notice, come back, fetches nothing";
  if (!news.isChatOpen) {
    EXPECT_EQ(tablet.badge(), "1") << "only Bo's message is news";
    tablet.openChat();
  }
  EXPECT_THAT(tablet.bubbles(), testing::ElementsAre("me: Hi Bo", "them: Hi Ann"));
  tablet.phone.tap("bHeaderBack");
  tablet.phone.waitForState(GameState::OnlineMatch);
  EXPECT_EQ(tablet.badge(), "");
}

INSTANTIATE_TEST_SUITE_P(, OwnMessageOnTheOtherPhone, testing::ValuesIn(kOwnMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// Ann writes on both phones within one second, one after the other or both at once: each phone shows both
// messages, for the notices of one account in one second are alike but for the phone that sent them.
class BothPhonesWriteInOneSecond : public TwoPhonesAtTheTable, public testing::WithParamInterface<bool> {};

TEST_P(BothPhonesWriteInOneSecond, EachShowsBoth) {
  const bool isCrossing = GetParam();
  auto [pocket, tablet, bo] = sitDown(true);
  pocket.openChat();
  tablet.openChat();
  pocket.phone.fill("chatBox", "From the pocket");
  tablet.phone.fill("chatBox", "From the tablet");
  // Just after a second begins, so that both messages are sent in it.
  const std::time_t began = pocket.phone.app.engine.wallTime();
  pocket.phone.waitFor([&] { return pocket.phone.app.engine.wallTime() != began; });
  const std::time_t second = pocket.phone.app.engine.wallTime();
  pocket.phone.tap("bSend");
  if (!isCrossing) pocket.phone.waitForAnswers();
  tablet.phone.tap("bSend");
  pocket.phone.waitForAnswers();
  tablet.phone.waitForAnswers();
  ASSERT_EQ(tablet.phone.app.engine.wallTime(), second) << "both were sent in one second";
  pocket.phone.waitFor("From the tablet", 30s);
  tablet.phone.waitFor("From the pocket", 30s);
  EXPECT_THAT(pocket.bubbles(), testing::UnorderedElementsAre("me: From the pocket", "me: From the tablet"));
  EXPECT_THAT(tablet.bubbles(), testing::UnorderedElementsAre("me: From the pocket", "me: From the tablet"));
}

INSTANTIATE_TEST_SUITE_P(, BothPhonesWriteInOneSecond, testing::Bool(),
                         [](const auto& info) { return info.param ? "AtOnce" : "OneAfterTheOther"; });

// The tablet hears nothing through the relay, and is out of reach while Ann passes on her pocket phone and
// writes: the silent news of her message must not crowd out that of her turn.
TEST_F(TwoPhonesAtTheTable, ATurnAndAMessageOnOnePhoneBothReachTheOthersPushes) {
  auto [pocket, tablet, bo] = sitDown(true, true);
  tablet.phone.waitFor([&] { return tablet.phone.app.isPushTokenSent; });
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  tablet.phone.network().dropRequest("/relay/", engine::kForever);
  tablet.phone.network().setOffline(true);
  tablet.phone.waitFor([&] { return !tablet.isListening(); });
  pocket.pass();
  pocket.openChat();
  pocket.say("Your turn, Bo");
  tablet.phone.network().setOffline(false);
  // Long enough for the tablet's next polls to bring what waits in its box.
  tablet.phone.wait(30s);
  EXPECT_EQ(tablet.state().room().playerToMove, bosAccount.id);
  EXPECT_FALSE(tablet.canMove());
  tablet.openChat();
  EXPECT_THAT(tablet.bubbles(), testing::ElementsAre("me: Your turn, Bo"));
}

/// How the pocket phone's own nudge of Ann's pass fails to reach the relay room, so that only the services'
/// nudge of it does.
struct LostOwnNudge {
  const char* name;
  /// The pocket's relay is out of the room when she moves, and she leaves the table before it is back.
  bool leavesTheTable;
  /// She swaps a card rather than passing.
  bool swaps;
};

const LostOwnNudge kLostOwnNudges[] = {{"NudgeLost", false, false},
                                       {"SwapNudgeLost", false, true},
                                       {"TableClosedBeforeTheRelayIsBack", true, false}};

void PrintTo(const LostOwnNudge& param, std::ostream* out) {
  *out << param.name;
}

// Ann moves on her pocket phone, whose own nudge is lost: the services' nudge of the move reaches Bo's
// table, and her tablet, which has not heard of the move either, must take it too.
class TurnOnOnePhoneWithItsNudgeLost : public TwoPhonesAtTheTable,
                                       public testing::WithParamInterface<LostOwnNudge> {};

TEST_P(TurnOnOnePhoneWithItsNudgeLost, IsSeenOnTheOtherPhone) {
  const LostOwnNudge& lost = GetParam();
  auto [pocket, tablet, bo] = sitDown(true);
  ASSERT_TRUE(pocket.waitForTurn());
  ASSERT_TRUE(tablet.waitForTurn());
  Network& network = pocket.phone.network();
  if (lost.leavesTheTable) {
    network.dropRequest("/relay/", engine::kForever);
    network.setOffline(true);
    pocket.phone.waitFor([&] { return !pocket.isListening(); });
    network.setOffline(false);
  } else {
    network.dropRequest("/relay/set", engine::kForever);
  }
  lost.swaps ? pocket.swap(0, false) : pocket.pass();
  pocket.phone.waitForRequests("endTurn");
  pocket.phone.waitFor([&] { return pocket.isAtTable() && !pocket.state().isPlayersTurn(); });
  if (lost.leavesTheTable) {
    pocket.phone.waitUntilNothingMoves();
    pocket.phone.tap("bHeaderBack");
    pocket.phone.waitForLobby();
    network.mend();
  }
  ASSERT_TRUE(bo.waitForTurn(30s)) << "the services' nudge reached Bo's table";
  // Long enough for any road to bring the move to the tablet.
  tablet.phone.wait(30s);
  EXPECT_EQ(tablet.state().room().playerToMove, bosAccount.id);
  EXPECT_FALSE(tablet.canMove()) << "The tablet no longer offers Ann a turn that she has played";
}

INSTANTIATE_TEST_SUITE_P(, TurnOnOnePhoneWithItsNudgeLost, testing::ValuesIn(kLostOwnNudges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoPhonesAtTheTable, AMatchResignedOnOnePhoneEndsAtTheOthersTable) {
  auto [pocket, tablet, bo] = sitDown(false);
  pocket.phone.waitFor([&] { return pocket.table().gates.tableButtons.isOpen(); });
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
  tablet.phone.waitFor([&] { return !tablet.isListening(); });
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
  pocket.phone.waitFor(
      [&] { return !pocket.table().letterGrid().isOpen() && pocket.table().gates.tableButtons.isOpen(); });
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
