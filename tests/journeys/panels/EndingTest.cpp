#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/Journal.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "base/Json.hpp"
#include "data/layout/BackgroundSelect.hpp"
#include "data/layout/Ending.hpp"
#include "data/layout/Table.hpp"
#include "engine/core/Core.hpp"
#include "journeys/panels/EndPanelChecks.hpp"
#include "journeys/panels/Positions.hpp"
#include "journeys/table/TableJourney.hpp"
#include "match/ending/Result.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::test {
namespace {

namespace coins = rules::coins;

constexpr const char* kReward = "updateIsFinishAnimBot";
constexpr std::string_view kContinue = "btnEndContinueClick";

class EndingJourney : public TableJourney {
 protected:
  void finishFrom(const rules::Room& room) {
    player.startComputerMatch(room);
    player.finish();
  }

  void expectResult(match::Result result) {
    constexpr std::array kJingles{"Special-Win", "Special-Lose", "Special-Draw"};
    const auto variant = static_cast<std::size_t>(result);
    phone.waitFor(t.TEXT.BANNERRIBBON[variant].text);
    // Past the panel's 800 ms drop, so that what moves Vaku then is his own animation.
    phone.wait(2s);
    const engine::Box pose = phone.find("vaku/body.png").bounds();
    phone.wait(300ms);
    EXPECT_NE(phone.find("vaku/body.png").bounds().centre().y, pose.centre().y) << "Vaku moves";
    EXPECT_EQ(phone.speaker().count(kJingles[variant]), 1);
    EXPECT_EQ(phone.speaker().count("firework") > 0, result == match::Result::Win);
  }

  void waitForButtons() {
    phone.waitFor([this] { return player.table().ending().isEndScreenReady(); });
  }

  /// Once the reward is answered, the balance stays `coins`, and past the end the header counts up to it.
  void expectTheEndToHold(int coins) {
    phone.waitFor([this] { return !player.table().ending().isAwaitingReward(); }, 60s);
    // Time enough for a later figure to set the balance back, which none may.
    phone.wait(5s);
    EXPECT_EQ(phone.app.player.coins, coins);
    phone.tap(kContinue);
    waitForButtons();
    // And for the header to count up, which it must do to that balance.
    phone.wait(5s);
    EXPECT_EQ(phone.app.headerBar->coins(), coins);
  }

  void collect(int reward) {
    const int before = phone.app.headerBar->coins();
    phone.tap(kContinue);
    phone.waitFor(match::coinLine(reward, false, t.TEXT.YOUGOTCOINS));
    EXPECT_EQ(phone.app.headerBar->coins(), before);
    EXPECT_FALSE(phone.sees("fireworkGroup"));
    phone.waitFor("anim_coin.png");
    waitForButtons();
    EXPECT_EQ(phone.app.headerBar->coins(), before + reward);
    EXPECT_EQ(phone.app.player.coins, before + reward);
  }

  void leaveForLobby() {
    const int balance = phone.app.player.coins;
    phone.tap("btnEndMainMenu");
    phone.waitForState(GameState::Lobby);
    EXPECT_EQ(phone.app.player.coins, balance);
    EXPECT_FALSE(phone.engine().activityIndicator());
  }

  /// Through the background picker and the versus screen to a fresh table against the same opponent.
  void rematch() {
    const std::string opponent = player.state().opponent().playerId;
    const int balance = phone.app.player.coins;
    phone.tap("btnEndRematch");
    phone.tap(data::BACKGROUNDSELECT::BG[0].button.DEFAULTFILE);
    phone.waitForState(GameState::BotMatch);
    ASSERT_TRUE(player.waitForTurn());
    EXPECT_EQ(player.state().opponent().playerId, opponent);
    EXPECT_EQ(player.state().me().score, 0);
    EXPECT_EQ(phone.app.headerBar->coins(), balance);
    EXPECT_FALSE(phone.sees("EndGameBar"));
  }

  void answerReward(std::string_view results) {
    phone.network().answer(
        kReward, {.status = 200,
                  .body = R"({"status":"OK","code":200,"data":{"Results":)" + std::string(results) + "}}"});
  }
};

TEST_F(EndingJourney, AWholeMatchIsWon) {
  player.startComputerMatch(rules::Level::Easy);
  while (player.waitForTurn()) {
    player.playLegalTurn();
    if (!player.state().me().hasFinished) waitUntilPlayed();
  }
  expectResult(match::Result::Win);
  collect(coins::forBeating(rules::Level::Easy));
  expectSummaryLaidOut(phone, true, data::ENDING::BANNERRIBBON[0].NAME());
  EXPECT_TRUE(phone.sees(std::to_string(player.state().me().score)));
  // A capture of the display at the window's own scale: the screen, narrower for its height than the window,
  // fills the window's height.
  const auto picture = engine::Bitmap::load(phone.engine().areas().documents / "shareScore.jpg");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->height, static_cast<int>(phone.engine().core().canvas().size().height));
  EXPECT_EQ(phone.network().count(kReward), 1);
  // The computer's scores are no score achievement's.
  EXPECT_EQ(phone.app.player.matchScore, 0);
  leaveForLobby();
}

TEST_F(EndingJourney, AWholeMatchIsLost) {
  player.startComputerMatch(rules::Level::Hard);
  while (player.waitForTurn()) {
    if (player.state().closedCards() == 0) {
      player.finish();
    } else if (player.state().passesInRow() == 0) {
      player.pass();
    } else {
      player.playLegalTurn();
    }
    if (!player.state().me().hasFinished) waitUntilPlayed();
  }
  expectResult(match::Result::Loss);
  collect(coins::kComputerDrawOrLoss);
  rematch();
}

TEST_F(EndingJourney, AWholeMatchIsDrawn) {
  player.startComputerMatch(
      dealt(player, {.own = "C A T V V V V", .opponent = "C A T Q Q Q Q", .deck = "QQQQQ"}));
  player.submit(player.spell("CAT"));
  waitUntilPlayed();
  ASSERT_TRUE(player.waitForTurn());
  player.finish();
  expectResult(match::Result::Draw);
  EXPECT_GT(player.state().opponent().score, 0);
  collect(coins::kComputerDrawOrLoss);
  rematch();
}

// A pack and premium were bought, and then the services start again on a copy of their database from before
// them, while the match is played. The match's coins are paid on what the account holds there, and the
// header counts up to that, not to what the phone took of the purchases.
TEST_F(EndingJourney, AMatchEndedOnADatabasePutBackPaysOnWhatTheAccountHoldsThere) {
  world().keepCopy();
  phone.waitForLiveLobby();
  phone.tap("bHeaderCoin");
  phone.arriveAt(GameState::Store);
  for (const char* item : {"$0.99", "btnPremium"}) {
    phone.tap(item);
    phone.tap("sheetConfirm");
    // Until the purchase has been answered and taken.
    phone.waitFor([&] { return !phone.engine().activityIndicator() && !phone.network().busy(); });
  }
  ASSERT_GT(phone.app.player.coins, coins::kNewAccount);
  ASSERT_TRUE(phone.app.entitlements.isPremium);
  phone.tap("bHeaderBack");
  phone.waitForLobby();
  player.startComputerMatch(
      dealt(player, {.own = "C A T V V V V", .opponent = "C A T Q Q Q Q", .deck = "QQQQQ"}));
  world().restoreCopy();
  player.submit(player.spell("CAT"));
  waitUntilPlayed();
  ASSERT_TRUE(player.waitForTurn());
  player.finish();
  expectResult(match::Result::Draw);
  phone.tap(kContinue);
  waitForButtons();
  phone.wait(2s);
  const int paid = coins::kNewAccount + coins::kComputerDrawOrLoss;
  EXPECT_EQ(world().run(phone.account(), services::Action::GetPurchases).results()["coin"].integer(), paid);
  EXPECT_EQ(phone.app.headerBar->coins(), paid);
  EXPECT_EQ(phone.app.player.coins, paid);
}

TEST_F(EndingJourney, AWholeMatchEndsInAQuillori) {
  player.startComputerMatch(dealt(player, {.opponent = "Q Q Q Q Q Q Q", .deck = "PENSEL"}));
  int value = 0;
  const auto spell = [&](std::string_view word) {
    EXPECT_TRUE(player.waitForTurn());
    const int column = player.spell(word);
    value += rules::wordValue(player.state().board().arrangedPile());
    return column;
  };
  player.submit(spell("CATS"));
  waitUntilPlayed();
  spell("PENS");
  player.save();
  waitUntilPlayed();
  spell("LODGE");
  player.finish();

  phone.waitFor("quilloriLetter");
  expectResult(match::Result::Win);
  EXPECT_EQ(phone.speaker().count("Special-Quillori"), 1);
  collect(coins::forBeating(rules::Level::Easy));
  EXPECT_TRUE(phone.sees(std::to_string(2 * value)));
  rematch();
}

TEST_F(EndingJourney, EveryResultLeadsToARematchOrBackToTheLobby) {
  const struct {
    int score;
    std::string_view row;
    int reward;
  } kCases[] = {{60, "X - - - - - -", 20},
                {40, "X - - - - - -", 10},
                {50, "X - - - - - -", 10},
                {30, "CAT - - - - - -", 20}};
  for (const auto& [score, row, reward] : kCases) {
    for (const bool playsAgain : {true, false}) {
      rules::Room room = lastTurn(player, score, 50, row);
      if (playsAgain) room.id += "-again";
      finishFrom(room);
      collect(reward);
      if (playsAgain) {
        rematch();
      } else {
        phone.key(engine::Key::Back);
        phone.waitForState(GameState::Lobby);
      }
    }
  }
}

TEST_F(EndingJourney, EqualScoresDrawAndTheWaysOnWaitForTheCoins) {
  finishFrom(lastTurn(player, 40, 40));
  expectResult(match::Result::Draw);
  phone.tap("vakuAnim");
  phone.tap("EndGameBar");
  // The second stage has dropped in, and its ways on do not act yet.
  phone.wait(2s);
  phone.tap(phone.find("btnEndMainMenu").bounds().centre());
  phone.key(engine::Key::Back);
  waitForButtons();
  EXPECT_EQ(phone.speaker().count("sfx_CoinCounter"), 1);
  EXPECT_FALSE(engine::Button(phone.find("btnEndAddFvrtFriend").node()).enabled());
  leaveForLobby();
}

TEST_F(EndingJourney, AQuilloriFinishIsCelebratedOnceAndDoublesTheScore) {
  finishFrom(lastTurn(player, 30, 50, "CAT - - - - - -"));
  phone.waitFor(t.TEXT.QUILLORI[0].text);
  // Five seconds into the letters' run of nearly six, with the confetti falling.
  phone.wait(5s);
  EXPECT_TRUE(phone.sees("quilloriLetter"));
  // The confetti falls in front of the letters and their caption.
  for (const std::string_view covered :
       {std::string_view("quilloriLetter"), std::string_view(t.TEXT.QUILLORI[0].text),
        std::string_view(t.TEXT.QUILLORI[1].text)}) {
    EXPECT_TRUE(phone.sight().isInFront("anim_confetti.png", covered)) << covered;
  }
  EXPECT_FALSE(player.room().completed) << "the computer waits";

  expectResult(match::Result::Win);
  EXPECT_EQ(phone.speaker().count("Special-Quillori"), 1);
  EXPECT_FALSE(phone.speaker().playing("Special-Quillori"));
  collect(coins::forBeating(rules::Level::Easy));
  EXPECT_THAT(phone.texts(), testing::IsSupersetOf({std::string("72"), t.TEXT.ENDOTHERTEXT.highScore.text}));
  leaveForLobby();
}

TEST_F(EndingJourney, TheLettersHaveTheirWholeRunAndDoNotComeBack) {
  rules::Room room = lastTurn(player, 30, 50, "CAT - - - - - -");
  room.players[1].hasFinished = true;
  finishFrom(room);
  phone.waitFor("quilloriLetter");
  EXPECT_FLOAT_EQ(phone.find("quilloriLetter").scale().x, 0.45F) << "at their size from the start";
  // A second into their run, which the tap and the back key then try to cut short.
  phone.wait(1s);
  phone.tap("quilloriLetter");
  phone.key(engine::Key::Back);
  // 176 frames at 30 a second, of which a second and a tap have gone.
  phone.wait(4s);
  EXPECT_TRUE(phone.sees("quilloriLetter")) << "a tap does not cut them short";
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_EQ(phone.network().count(kReward), 0);
  phone.waitUntilGone("quilloriLetter", 2s);
  phone.waitFor("vakuAnim", 2s);
  // Time enough for the reward to be asked for a second time, which it may not.
  phone.wait(20s);
  EXPECT_EQ(phone.network().count(kReward), 1);
  EXPECT_EQ(phone.speaker().count("Special-Win"), 1);
}

TEST_F(EndingJourney, TheOpponentsQuilloriIsNotedInBothStages) {
  finishFrom(lastTurn(player, 0, 50, "X - - - - - -", "DOG - - - - - -"));
  phone.waitFor(t.TEXT.OPPONENTQUILLORI.text);
  collect(coins::kComputerDrawOrLoss);
  EXPECT_TRUE(phone.sees(t.TEXT.OPPONENTQUILLORI.text));
  EXPECT_EQ(phone.speaker().count("Special-Quillori"), 0);
}

TEST_F(EndingJourney, ThePanelLiesBetweenTheHeaderAndTheBottomBarOnEveryScreen) {
  for (const std::string_view device : {"android", "android-short", "iphone-notched", "ipad"}) {
    Phone& handset = guest(std::string("Eva ") + std::string(device), {.device = std::string(device)});
    TablePlayer seat{handset, handset.app};
    seat.startComputerMatch(lastTurn(seat, 0, 50, "X - - - - - -", "DOG - - - - - -"));
    seat.finish();
    handset.waitFor(t.TEXT.OPPONENTQUILLORI.text);
    // Past the panel's 800 ms drop.
    handset.wait(2s);
    const float noticeTop = handset.find(data::ENDING::BARQUILLORINOTICE.NAME()).bounds().top;
    const std::vector<engine::Object> feet = handset.sight().named("vaku/foot.png");
    ASSERT_FALSE(feet.empty()) << device;
    for (const engine::Object& foot : feet) {
      EXPECT_LE(foot.bounds().bottom, noticeTop) << device << ": Vaku stands above the notice";
    }
    // The continue button stands 8 above the strip's centre, under the notice.
    const engine::Box strip = handset.find(data::ENDING::BARBOTTOM.NAME()).bounds();
    const engine::Box button = handset.find(kContinue).bounds();
    const float scale = strip.width() / data::ENDING::BARBOTTOM.W;
    EXPECT_NEAR(button.centre().y, strip.centre().y - 8 * scale, 0.5F) << device;
    EXPECT_LE(handset.find(data::ENDING::BARQUILLORINOTICE.NAME()).bounds().bottom, button.top) << device;
    handset.tap(kContinue);
    handset.waitFor([&] { return seat.table().ending().isEndScreenReady(); });
    expectSummaryLaidOut(handset, true, data::ENDING::BANNERRIBBON[1].NAME());
    const float barTop = handset.find(data::TABLE::BARBOTTOM.NAME()).bounds().top;
    EXPECT_LE(handset.find("btnEndRematch").bounds().bottom, barTop + 0.5F) << device;
    EXPECT_GE(handset.find(data::ENDING::BANNERRIBBON[1].NAME()).bounds().top,
              handset.app.headerBar->bottom() - 0.5F)
        << device;
  }
}

TEST_F(EndingJourney, TheQuilloriCaptionStaysAboveTheBottomBarOnEveryScreen) {
  for (const std::string_view device : {"android", "android-short", "ipad"}) {
    Phone& handset = guest(std::string("Eva ") + std::string(device), {.device = std::string(device)});
    TablePlayer seat{handset, handset.app};
    seat.startComputerMatch(lastTurn(seat, 30, 50, "CAT - - - - - -"));
    seat.finish();
    handset.waitFor(t.TEXT.QUILLORI[1].text);
    // Past the caption's 800 ms growth.
    handset.wait(1s);
    const float barTop = handset.find(data::TABLE::BARBOTTOM.NAME()).bounds().top;
    EXPECT_LE(handset.find(t.TEXT.QUILLORI[1].text).bounds().bottom, barTop) << device;
    const auto placeOf = [&](std::string_view name) {
      const engine::Object object = handset.find(name);
      return object.parent().toContent(object.position());
    };
    EXPECT_FLOAT_EQ(placeOf(t.TEXT.QUILLORI[0].text).y - placeOf("quilloriLetter").y, 100)
        << device << ": the caption hangs under the letters";
    EXPECT_FLOAT_EQ(placeOf(t.TEXT.QUILLORI[1].text).y - placeOf(t.TEXT.QUILLORI[0].text).y, 30) << device;
  }
}

TEST_F(EndingJourney, WithoutAConnectionThePlayerCanLeaveOrWaitForTheReward) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.network().setOffline(true);
  player.finish();
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.answerAlert();
  phone.tap("bHeaderBack");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.leaveLosesMatch);
  phone.answerAlert(1);

  phone.network().setOffline(false);
  expectResult(match::Result::Win);
  collect(coins::forBeating(rules::Level::Easy));
}

// The services have the result of a match against the computer only from the device, which owes it from the
// last finish on.
TEST_F(EndingJourney, AWinThatMetNoConnectionCountsAfterAClose) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.network().setOffline(true);
  player.finish();
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.network().setOffline(false);
  restart(phone);
  phone.waitForLobby();
  phone.waitFor([this] { return phone.app.journal->debts().empty(); }, 2min);
  const Account anna = phone.account();
  EXPECT_EQ(world().run(anna, services::Action::GetPurchases).results()["coin"].integer(),
            coins::kNewAccount + coins::forBeating(rules::Level::Easy));
  const services::Reply statistics = world().run(anna, services::Action::GetStatistic);
  const base::Field statistic = statistics.results()["statistic"];
  EXPECT_EQ(statistic["totalGame"].integer(), 1);
  EXPECT_EQ(statistic["totalWin"].integer(), 1);
}

// The result never reaches the services, and the phone lies a month asleep at the end's alert: Retry may no
// longer send it, but the end must not go on waiting for a reward that nothing asks for.
TEST_F(EndingJourney, ARewardRetriedAfterAMonthAsleepLeavesTheEndWaitingForNothing) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.network().dropRequest(kReward, engine::kForever);
  player.finish();
  phone.waitForAlert(2min);
  phone.network().setOffline(true);
  phone.leaveFor(std::chrono::days(31));
  phone.network().setOffline(false);
  phone.network().mend();
  phone.wait(5s);
  ASSERT_NE(phone.alert(), nullptr);
  phone.answerAlert();
  phone.wait(2min);
  phone.waitForAnswers();
  EXPECT_TRUE(phone.alert() != nullptr || !player.table().ending().isAwaitingReward())
      << "the player is told, or the end goes on";
  EXPECT_FALSE(phone.engine().activityIndicator()) << "nothing is on its way";
}

// Ann wins against the computer on her pocket phone as its connection goes, and the game is closed; on her
// tablet she wins another meanwhile. Each is paid and counted once, the pocket's from its next start.
TEST_F(EndingJourney, ComputerWinsOnTwoPhonesOfOneAccountAreEachPaidAndCountedOnce) {
  const Account ann = world().newAccount("ann", "secret1");
  const auto annsPhone = [this](std::uint64_t seed) -> Phone& {
    Phone& handset = newPhone({.seed = seed, .record = [](PlayerRecord& record) {
                                 record.needsHelp = false;
                                 record.hasAskedPushPermission = true;
                               }});
    handset.signIn("ann", "secret1");
    handset.waitForLobby();
    return handset;
  };
  const auto winningRoom = [](const TablePlayer& seat, std::string_view phoneName) {
    rules::Room room = lastTurn(seat, 50, 10);
    room.id += phoneName;
    return room;
  };
  Phone& pocket = annsPhone(2);
  TablePlayer pocketSeat{pocket, pocket.app};
  Phone& tablet = annsPhone(3);
  TablePlayer tabletSeat{tablet, tablet.app};

  pocketSeat.startComputerMatch(winningRoom(pocketSeat, "pocket"));
  pocket.network().setOffline(true);
  pocketSeat.finish();
  EXPECT_EQ(pocket.waitForAlert(60s).message, t.messages.noConnection);
  tabletSeat.startComputerMatch(winningRoom(tabletSeat, "tablet"));
  tabletSeat.finish();
  tablet.waitFor([&] {
    const auto sent = tablet.network().requests(kReward);
    return !sent.empty() && sent.back().reply.has_value();
  });
  pocket.network().setOffline(false);
  restart(pocket);
  pocket.waitForLobby();
  pocket.waitFor([&] { return pocket.app.journal->debts().empty(); }, 2min);

  EXPECT_EQ(world().run(ann, services::Action::GetPurchases).results()["coin"].integer(),
            coins::kNewAccount + 2 * coins::forBeating(rules::Level::Easy));
  const services::Reply statistics = world().run(ann, services::Action::GetStatistic);
  EXPECT_EQ(statistics.results()["statistic"]["totalGame"].integer(), 2);
  EXPECT_EQ(statistics.results()["statistic"]["totalWin"].integer(), 2);
  EXPECT_THAT(pocket.app.player.journal, testing::IsEmpty());
}

TEST_F(EndingJourney, TheEndGoesOnUnderTheStore) {
  const auto visitStore = [this](const std::function<void()>& meanwhile) {
    player.table().openStore(StoreChoice::Coin);
    meanwhile();
    // Long enough for the end to go on under the store, its four seconds of counting included.
    phone.wait(6s);
    phone.tap("bHeaderBack");
    phone.waitForState(GameState::BotMatch);
  };
  phone.network().holdReply(kReward);
  finishFrom(lastTurn(player, 50, 10));
  phone.waitFor([this] { return phone.network().heldCount() == 1; });
  visitStore([this] { phone.network().release(); });
  phone.tap(kContinue);
  visitStore([] {});
  EXPECT_EQ(phone.app.headerBar->coins(), coins::kNewAccount + coins::forBeating(rules::Level::Easy));
  leaveForLobby();
}

TEST_F(EndingJourney, ARewardLostUnderTheStoreIsAskedForAgain) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.network().setOffline(true);
  player.finish();
  phone.waitFor([this] { return player.table().ending().isAwaitingReward(); });
  player.table().openStore(StoreChoice::Coin);
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.network().setOffline(false);
  phone.answerAlert();
  phone.waitFor([this] { return !player.table().ending().isAwaitingReward(); }, 60s);
  EXPECT_EQ(phone.app.player.coins, coins::kNewAccount + coins::forBeating(rules::Level::Easy));
}

// The reward's answer was read by the services before a later change whose balance the phone shows already:
// it sets nothing back, and the end counts up to the balance shown.
TEST_F(EndingJourney, ARewardReadBeforeALaterChangeSetsNoBalanceBack) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  const int shown = phone.app.player.coins;
  const std::int64_t older = phone.app.player.figuresTaken.coins - 1;
  ASSERT_GE(older, 0);
  phone.network().tamper([&](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find(kReward) == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    base::Json& own = body["data"]["Results"]["player"];
    own["balance"] = shown + 1000;
    own["figuresOrder"] = older;
    reply.body = body.dump();
  });
  player.finish();
  expectTheEndToHold(shown);
  phone.network().mend();

  // So is the balance that the rematch asks for.
  phone.network().tamper([&](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.url.find("getUserCombinedInfo") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["VirtualCurrency"]["DC"] = shown + 2000;
    body["data"]["figuresOrder"] = older;
    reply.body = body.dump();
  });
  rematch();
  EXPECT_EQ(phone.app.player.coins, shown);
}

// The reward's answer is lost, and the account's other phone spends coins before it is asked for again: the
// answer then comes with its first figures, and the end counts up to what the account holds now.
TEST_F(EndingJourney, AReplayedRewardShowsTheBalanceAsItStandsNow) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.network().dropReply(kReward, engine::kForever);
  player.finish();
  phone.waitForAlert(2min);
  constexpr int kLeftByTheOtherPhone = 24;
  world().sql("UPDATE players SET coins = " + std::to_string(kLeftByTheOtherPhone));
  phone.network().mend();
  phone.answerAlert();
  expectTheEndToHold(kLeftByTheOtherPhone);
}

TEST_F(EndingJourney, TheBackgroundsOfARematchAfterTheStoreGoBackToTheComputersMenu) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.tap("bHeaderCoinInGame");
  phone.arriveAt(GameState::Store);
  phone.tap("bHeaderBack");
  phone.waitForState(GameState::BotMatch);
  player.finish();
  collect(coins::forBeating(rules::Level::Easy));
  phone.tap("btnEndRematch");
  phone.waitForState(GameState::BackgroundSelect);
  phone.wait(MenuFrame::kEntryDelay);
  phone.key(engine::Key::Back);
  phone.waitForState(GameState::SinglePlayer);
  EXPECT_TRUE(phone.canReach("btnEasy"));
  phone.screenshot("rematchBackgroundsBack");
}

TEST_F(EndingJourney, ARematchWithoutAConnectionLeadsToTheLobby) {
  finishFrom(lastTurn(player, 50, 10));
  collect(coins::forBeating(rules::Level::Easy));
  phone.network().setOffline(true);
  phone.tap("btnEndRematch");
  EXPECT_EQ(phone.waitForAlert().message, t.messages.noConnection);
  phone.answerAlert();
  phone.waitForState(GameState::Lobby);
  EXPECT_FALSE(phone.sees("EndGameBar"));
}

TEST_F(EndingJourney, ARematchTakesTheTableDownBeforeTheCoinsAndALostConnectionThenLeadsToTheLobby) {
  finishFrom(lastTurn(player, 50, 10));
  collect(coins::forBeating(rules::Level::Easy));
  phone.network().dropReply("getUserCombinedInfo", engine::kForever);
  phone.tap("btnEndRematch");
  phone.waitFor([this] { return phone.network().count("getUserCombinedInfo") > 0; });
  EXPECT_FALSE(player.isAtTable());
  EXPECT_FALSE(phone.sees("EndGameBar"));
  EXPECT_TRUE(phone.app.loadingOverlay->isShown());

  phone.network().setOffline(true);
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.network().mend();
  phone.answerAlert();
  phone.waitForState(GameState::Lobby);
  EXPECT_FALSE(phone.app.loadingOverlay->isShown());
  EXPECT_FALSE(phone.app.room);
}

TEST_F(EndingJourney, OnceConnectedAgainBackWaitsForTheRewardAndTheResult) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  phone.network().setOffline(true);
  player.finish();
  EXPECT_EQ(phone.waitForAlert(60s).message, t.messages.noConnection);
  phone.network().setOffline(false);
  phone.network().holdReply(kReward);
  phone.answerAlert();
  phone.waitFor([this] { return phone.network().heldCount() == 1; });
  phone.tap("bHeaderBack");
  // Time enough for the alert of a way out, which may not come.
  phone.wait(2s);
  EXPECT_EQ(phone.alert(), nullptr) << "the reward is on its way";
  EXPECT_EQ(phone.app.navigator().state(), GameState::BotMatch);
  phone.network().release();
  expectResult(match::Result::Win);
}

TEST_F(EndingJourney, TheRewardsEntryOfThePlayerIsTheOneShown) {
  const rules::Room room = lastTurn(player, 50, 10);
  rules::PlayerEntry entry = room.players[0];
  entry.score = 64;
  entry.hasFinished = entry.hasSeenEnd = true;
  entry.coinsWon = 20;
  entry.balance = coins::kNewAccount + 20;
  entry.newBestScore = 64;
  answerReward(R"({"isSucces":1,"player":)" + rules::toJson(entry).dump() + "}");
  finishFrom(room);
  phone.tap(kContinue);
  waitForButtons();
  EXPECT_TRUE(phone.sees(t.TEXT.ENDOTHERTEXT.highScore.text));
  EXPECT_GE(std::ranges::count(phone.texts(), "64"), 2) << "on the plate and on the end screen";
  EXPECT_FALSE(phone.reads("50"));
  EXPECT_TRUE(player.state().me().hasSeenEnd);
}

TEST_F(EndingJourney, ARefusalAsksAtOnceAndASparseReplyStillFillsTheCoinLine) {
  answerReward(R"({"isSucces":0})");
  finishFrom(lastTurn(player, 50, 10));
  EXPECT_EQ(phone.waitForAlert(4s).message, "87 - " + t.messages.notDelivered);
  answerReward(R"({"isSucces":1,"player":{"getCoins":"7","balance":507}})");
  phone.answerAlert();
  collect(7);
  EXPECT_FALSE(phone.sees(t.TEXT.ENDOTHERTEXT.highScore.text));
  EXPECT_TRUE(phone.reads("50")) << "the player's own entry is kept";
}

// A password reset on another phone ends every ticket of the account. The reward's request meets the
// refusal, signs in again and is paid, instead of an alert that only sends the refused request again.
TEST_F(EndingJourney, ARewardRefusedForAnEndedTicketSignsInAgainAndIsPaid) {
  player.startComputerMatch(lastTurn(player, 50, 10));
  const std::string ticket = phone.app.ticket();
  world().sql("DELETE FROM tickets");
  player.finish();
  expectResult(match::Result::Win);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_NE(phone.app.ticket(), ticket);
  collect(coins::forBeating(rules::Level::Easy));
}

TEST_F(EndingJourney, AShareDuringTheCountIsPaidOnceAndTheCountEndsOnTheBalance) {
  const auto isEnabled = [this](std::string_view id) {
    return engine::Button(phone.find(id).node()).enabled();
  };
  finishFrom(lastTurn(player, 50, 10));
  phone.tap(kContinue);
  phone.waitFor("anim_coin.png");
  phone.tap("btnEndTwitter");
  EXPECT_FALSE(phone.sees("anim_coin.png"));
  phone.tap("sheetConfirm");
  phone.answerAlert();
  waitForButtons();
  EXPECT_EQ(phone.app.headerBar->coins(),
            coins::kNewAccount + coins::forBeating(rules::Level::Easy) + coins::kScoreShare);
  EXPECT_FALSE(isEnabled("btnEndTwitter"));
  EXPECT_TRUE(isEnabled("btnEndEmail"));
}

TEST(CoinLine, NamesTheRewardBeforeItsDoubling) {
  const data::RewardPieces& t = data::textsFor(rules::Language::English).TEXT.YOUGOTCOINS;
  EXPECT_EQ(match::coinLine(1, false, t), "You got 1 coin");
  EXPECT_EQ(match::coinLine(0, false, t), "You got 0 coins");
  EXPECT_EQ(match::coinLine(50, true, t), "You got 25 x 2 coins");
  EXPECT_EQ(match::coinLine(15, true, t), "You got 7.5 x 2 coins");
}

}  // namespace
}  // namespace quillori::test
