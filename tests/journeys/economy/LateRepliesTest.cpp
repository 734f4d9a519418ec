#include <algorithm>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "EconomyJourney.hpp"
#include "app/screens/Economy.hpp"
#include "base/Json.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using rules::coins::kNewAccount;
using rules::coins::kRewardedVideo;

/// Requests go out one after another, but their replies may come in any order: one that the services read
/// before a change can arrive after the change's own.
class LateReplies : public EconomyJourney {
 protected:
  /// What the services answered to the last request that names `call`, whether or not the phone has heard it.
  static base::Json lastAnswerTo(Phone& phone, const char* call) {
    const auto records = phone.network().requests(call);
    EXPECT_FALSE(records.empty()) << call;
    if (records.empty() || !records.back().reply) return {};
    return base::parseJson(records.back().reply->body)["data"]["Results"];
  }
};

// A video was watched as the connection went, and the game closed. At the next start the lobby is read
// before the journal pays the video, and its reply comes after the payment's: the header keeps the balance
// paid.
TEST_F(LateReplies, ALobbyReadBeforeARewardSetsNoBalanceBack) {
  Phone& phone = guest();
  openEarnCoin(phone);
  phone.tap("btnCBVideo");
  phone.waitFor("adClose");
  phone.network().setOffline(true);
  phone.waitForAlert(2min);
  phone.answerAlert();
  phone.network().setOffline(false);
  restart(phone);
  // The start's own try meets no connection, and the journal's next comes while the lobby loads.
  phone.network().dropRequest("addCoinsForCBVideoRewards");
  phone.network().holdReply("getMainscreen");
  phone.waitFor([&] { return phone.network().heldCount() == 1; });
  phone.waitFor([&] { return phone.app.headerBar->coins() == kNewAccount + kRewardedVideo; }, 3min);
  ASSERT_EQ(lastAnswerTo(phone, "getMainscreen")["coin"], kNewAccount) << "read before the payment";

  phone.network().release();
  phone.waitForLobby();
  phone.wait(2s);
  EXPECT_EQ(storedCoins(phone), kNewAccount + kRewardedVideo);
  EXPECT_EQ(phone.app.headerBar->coins(), kNewAccount + kRewardedVideo);
  EXPECT_EQ(phone.app.player.coins, kNewAccount + kRewardedVideo);
}

// The store asks what the account holds as it opens; that answer, read before premium was bought there,
// comes after the purchase's: the phone keeps premium, and the store sells none of it again.
TEST_F(LateReplies, AStoresQuestionReadBeforeAPurchaseSetsNoHoldingsBack) {
  Phone& phone = guest();
  phone.network().holdReply(kRefresh);
  openStore(phone);
  ASSERT_EQ(phone.network().heldCount(), 1);
  buy(phone, "btnPremium");
  ASSERT_TRUE(phone.app.entitlements.isPremium);
  ASSERT_EQ(lastAnswerTo(phone, kRefresh)["isPremium"], 1);
  ASSERT_EQ(
      base::parseJson(phone.network().requests(kRefresh).front().reply->body)["data"]["Results"]["isPremium"],
      0)
      << "read before the purchase";

  phone.network().release();
  phone.wait(1s);
  EXPECT_TRUE(phone.app.entitlements.isPremium);
  EXPECT_THAT(phone.app.player.unlockedBackgrounds, testing::Each(true));
  EXPECT_FALSE(phone.sees("btnPremium"));
  EXPECT_EQ(phone.app.headerBar->coins(), storedCoins(phone));
}

// Every other road that brings the holdings gets an answer read before a later change: premium and more
// coins, which the phone has since heard were not so. None sets them back.
TEST_F(LateReplies, NoRoadOfTheHoldingsTakesAnOlderAnswer) {
  const struct {
    std::string_view what;
    const char* call;
    std::function<void(Phone&)> ask;
  } roads[] = {
      {"the earn-coins screen", "getMainscreen", [](Phone& phone) { openEarnCoin(phone); }},
      {"the question before a sale", kRefresh,
       [](Phone& phone) {
         phone.tap("btnAddFree");
         phone.wait(2s);
         EXPECT_TRUE(phone.sees("sheetConfirm")) << "the item is not held";
         if (phone.sees("sheetConfirm")) phone.tap("sheetCancel");
       }},
      {"the purchase's own", kRefresh, [](Phone& phone) { buy(phone, "$0.99"); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    Phone& phone = guest();
    phone.waitForLiveLobby();
    if (road.call == std::string_view(kRefresh)) openStore(phone);
    const int shown = phone.app.player.coins;
    const std::int64_t older =
        std::min(phone.app.player.figuresTaken.coins, phone.app.player.figuresTaken.holdings) - 1;
    ASSERT_GE(older, 0);
    phone.network().tamper([call = std::string(road.call), shown, older, isDone = false](
                               const engine::HttpRequest& request, engine::HttpResponse& reply) mutable {
      if (isDone || request.body.find(call) == std::string::npos) return;
      isDone = true;
      base::Json body = base::parseJson(reply.body);
      base::Json& results = body["data"]["Results"];
      results["coin"] = shown + 1000;
      results["isPremium"] = 1;
      results["figuresOrder"] = older;
      reply.body = body.dump();
    });
    road.ask(phone);
    phone.wait(2s);
    EXPECT_FALSE(phone.app.entitlements.isPremium);
    EXPECT_NE(phone.app.player.coins, shown + 1000);
    EXPECT_EQ(phone.app.headerBar->coins(), phone.app.player.coins);
    phone.network().mend();
  }
}

// A server that keeps no order answers none: its figures are taken as they come, after any that had one.
TEST_F(LateReplies, FiguresWithoutAnOrderAreTakenAsTheyCome) {
  Phone& phone = guest();
  openStore(phone);
  buy(phone, "$0.99");
  ASSERT_GT(phone.app.player.figuresTaken.coins, 0);
  restart(phone);
  phone.network().tamper([](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    if (request.body.find("getMainscreen") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"].erase("figuresOrder");
    body["data"]["Results"]["coin"] = 9000;
    body["data"]["Results"]["isPremium"] = 1;
    reply.body = body.dump();
  });
  phone.waitForLobby();
  phone.wait(2s);
  EXPECT_EQ(phone.app.headerBar->coins(), 9000);
  EXPECT_TRUE(phone.app.entitlements.isPremium);
}

// The services start again on a database of before the account: the phone's guest comes back as a new
// account, whose changes are counted from the start. Its figures are taken, however far the old account's
// had gone.
TEST_F(LateReplies, ANewAccountOnThePhoneTakesItsOwnFigures) {
  world().keepCopy();
  Phone& phone = guest();
  const std::string first = phone.app.playerId();
  openStore(phone);
  buy(phone, "$0.99");
  buy(phone, "btnPremium");
  ASSERT_GT(phone.app.player.figuresTaken.coins, 1);
  world().restoreCopy();
  restart(phone);
  phone.waitForLobby();
  phone.wait(2s);
  ASSERT_NE(phone.app.playerId(), first);
  EXPECT_EQ(phone.app.headerBar->coins(), kNewAccount);
  EXPECT_EQ(phone.app.player.coins, kNewAccount);
  EXPECT_FALSE(phone.app.entitlements.isPremium);
}

// The services start again on an earlier copy of their database, from before the account's purchases: the
// account holds again what it held then, and the phone, which took the figures of the purchases, shows that
// however it next hears of them.
enum class Road { Restart, BackFromTheBackground, StoreOpened };

class PutBack : public LateReplies, public testing::WithParamInterface<Road> {};

TEST_P(PutBack, AnAccountPutBackToAnEarlierCopyShowsWhatItHoldsThere) {
  Phone& phone = guest();
  const std::string account = phone.app.playerId();
  world().keepCopy();
  openStore(phone);
  buy(phone, "$0.99");
  buy(phone, "btnPremium");
  ASSERT_GT(phone.app.headerBar->coins(), kNewAccount);
  ASSERT_TRUE(phone.app.entitlements.isPremium);
  world().restoreCopy();
  switch (GetParam()) {
    case Road::Restart:
      restart(phone);
      phone.waitForLobby();
      break;
    case Road::BackFromTheBackground:
      phone.tap("bHeaderBack");
      phone.waitForLobby();
      phone.leaveFor(1min);
      phone.waitForLobby();
      break;
    case Road::StoreOpened:
      phone.tap("bHeaderBack");
      phone.waitForLobby();
      openStore(phone);
      break;
  }
  phone.wait(2s);
  ASSERT_EQ(phone.app.playerId(), account);
  EXPECT_EQ(storedCoins(phone), kNewAccount);
  EXPECT_EQ(phone.app.headerBar->coins(), kNewAccount);
  EXPECT_EQ(phone.app.player.coins, kNewAccount);
  EXPECT_FALSE(phone.app.entitlements.isPremium);
}

INSTANTIATE_TEST_SUITE_P(, PutBack,
                         testing::Values(Road::Restart, Road::BackFromTheBackground, Road::StoreOpened),
                         [](const testing::TestParamInfo<Road>& road) {
                           switch (road.param) {
                             case Road::Restart: return "AfterARestart";
                             case Road::BackFromTheBackground: return "BackFromTheBackground";
                             case Road::StoreOpened: return "InTheStore";
                           }
                           return "";
                         });

// The neighbours of a database put back: the figures that the phones took of the run it forgot, from a late
// answer, on the account's other phone, or kept for the account while another was signed in, give way to
// what the account holds again.
class PutBackNeighbours : public LateReplies {
 protected:
  void expectNewAccountsHoldings(Phone& phone) {
    EXPECT_EQ(storedCoins(phone), kNewAccount);
    EXPECT_EQ(phone.app.headerBar->coins(), kNewAccount);
    EXPECT_EQ(phone.app.player.coins, kNewAccount);
    EXPECT_FALSE(phone.app.entitlements.isPremium);
  }

  static void backToTheLobby(Phone& phone) {
    phone.tap("bHeaderBack");
    phone.waitForLobby();
  }

  /// Comes back after a minute away, and the lobby loads again.
  static void comeBack(Phone& phone) {
    phone.leaveFor(1min);
    phone.waitForLobby();
    phone.wait(2s);
  }

  static void signOut(Phone& phone) {
    phone.wait(2s);
    if (phone.sees("btnHelpClose")) phone.tap("btnHelpClose");
    phone.waitForLiveLobby();
    phone.tap("btnSetting");
    phone.arriveAt(GameState::SettingsMenu);
    phone.tap("btnLoginQuillori");
    phone.waitForState(GameState::AccountMenu);
  }
};

// The store's question was read before the restore, with the pack bought, and its answer comes after the
// lobby's of the restored run.
TEST_F(PutBackNeighbours, AnAnswerOfTheForgottenRunHeldAcrossTheRestoreSetsNothing) {
  Phone& phone = guest();
  world().keepCopy();
  openStore(phone);
  buy(phone, "$0.99");
  backToTheLobby(phone);
  phone.network().holdReply(kRefresh);
  openStore(phone);
  ASSERT_EQ(phone.network().heldCount(), 1);
  world().restoreCopy();
  backToTheLobby(phone);
  comeBack(phone);
  ASSERT_EQ(phone.network().heldCount(), 1);
  ASSERT_GT(lastAnswerTo(phone, kRefresh)["coin"], kNewAccount) << "read before the restore";

  phone.network().release();
  phone.wait(2s);
  expectNewAccountsHoldings(phone);
}

// One phone bought; the other took those figures from its lobby. After the restore both show what the
// account holds there.
TEST_F(PutBackNeighbours, BothPhonesOfTheAccountShowWhatItHolds) {
  const Account anna = world().newAccount("Anna");
  Phone& buyer = phoneOf(anna);
  buyer.waitForLobby();
  Phone& other = phoneOf(anna);
  other.waitForLobby();
  world().keepCopy();
  openStore(buyer);
  buy(buyer, "$0.99");
  buy(buyer, "btnPremium");
  comeBack(other);
  ASSERT_TRUE(other.app.entitlements.isPremium);

  world().restoreCopy();
  comeBack(other);
  expectNewAccountsHoldings(other);
  backToTheLobby(buyer);
  comeBack(buyer);
  expectNewAccountsHoldings(buyer);
}

// The phone keeps the account's record, with the places it took, while another account is signed in, and
// takes it back at the next sign-in.
TEST_F(PutBackNeighbours, AnAccountSignedInAgainAfterAnotherShowsWhatItHolds) {
  world().newAccount("anna", "secret1");
  world().newAccount("bert", "secret2");
  Phone& phone = newPhone({.record = [](PlayerRecord& record) {
    record.needsHelp = false;
    record.hasAskedPushPermission = true;
  }});
  phone.signIn("anna", "secret1");
  phone.waitForLobby();
  world().keepCopy();
  openStore(phone);
  buy(phone, "$0.99");
  buy(phone, "btnPremium");
  backToTheLobby(phone);
  signOut(phone);
  phone.signIn("bert", "secret2");
  phone.waitForLobby();

  world().restoreCopy();
  signOut(phone);
  phone.signIn("anna", "secret1");
  phone.waitForLobby();
  phone.wait(2s);
  expectNewAccountsHoldings(phone);
}

}  // namespace
}  // namespace quillori::test
