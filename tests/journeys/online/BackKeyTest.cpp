// The back key on an Android device while something stands over the table, the lobby or the new game.

#include "journeys/online/OnlineJourney.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/panels/AdsRotation.hpp"
#include "match/panels/Announcements.hpp"
#include "match/powers/PowerBar.hpp"
#include "rules/Coins.hpp"

namespace quillori::test {
namespace {

using engine::Key;
using match::Side;
using rules::Power;

enum class Road { Computer, Online };

/// Something that shows over the table, how it is brought up, and what its own close leaves behind.
struct Over {
  std::string_view name;
  RoomSketch sketch;
  /// Changes the room before the table opens.
  std::function<void(rules::Room&)> change;
  /// At the open table.
  std::function<void(PowerPlayer&)> bringUp;
  std::function<bool(PowerPlayer&, Phone&)> isUp;
  /// After the key: what the cancel or close button would have left.
  std::function<void(PowerPlayer&, Phone&)> expectClosed;
  /// What the player's account holds.
  int coins = rules::coins::kNewAccount;
};

void PrintTo(const Over& over, std::ostream* out) {
  *out << over.name;
}

const data::ScreenTexts& textsOf(const Phone& phone) {
  return phone.t().TEXT;
}

std::vector<Over> overTheTable() {
  const auto firstTurn = [](rules::Room& room) {
    room.players[0].turnsTaken = room.players[1].turnsTaken = 0;
  };
  const auto afterTurn = [](PowerPlayer& player) { player.waitForTurn(); };
  return {
      {"SuperChargeOffer",
       {},
       firstTurn,
       [](PowerPlayer&) {},
       [](PowerPlayer&, Phone& phone) { return phone.canReach("btnNOCharge"); },
       [](PowerPlayer& player, Phone& phone) {
         // Answered "No": nothing charged, nothing paid.
         EXPECT_FALSE(player.state().chargedCard());
         EXPECT_EQ(phone.app.player.coins, rules::coins::kNewAccount);
         EXPECT_TRUE(player.canMove());
       }},
      {"PowerPanel",
       {},
       {},
       [afterTurn](PowerPlayer& player) {
         afterTurn(player);
         player.describe(Power::Shield);
       },
       [](PowerPlayer&, Phone& phone) { return phone.sees(textsOf(phone).TEXTPOWERS[0].INFO); },
       [](PowerPlayer& player, Phone&) {
         EXPECT_TRUE(player.table().bottomBar().areMainButtonsShown());
         EXPECT_TRUE(player.canMove());
       }},
      {"SwapPanel",
       {},
       {},
       [afterTurn](PowerPlayer& player) {
         afterTurn(player);
         player.press("btnSwap");
         player.mark(0);
       },
       [](PowerPlayer&, Phone& phone) { return phone.canReach("btnOKSwap"); },
       [](PowerPlayer& player, Phone&) {
         // Cancelled: the marked card stays, and the turn with it.
         EXPECT_EQ(player.row(Side::Own), "C A T S D O G");
         EXPECT_TRUE(player.state().isPlayersTurn());
       }},
      {"LetterPicker",
       {.own = "? Q U Z V - -"},
       {},
       [afterTurn](PowerPlayer& player) {
         afterTurn(player);
         player.drag(own(0), 4);
       },
       [](PowerPlayer& player, Phone&) { return player.table().letterGrid().isOpen(); },
       [](PowerPlayer& player, Phone&) {
         // Closed, which takes the wild card back to its place.
         EXPECT_EQ(player.row(Side::Own), "? Q U Z V - -");
         EXPECT_TRUE(player.state().board().arrangedPile().empty());
       }},
      {"NotEnoughCoins",
       {},
       {},
       [afterTurn](PowerPlayer& player) {
         afterTurn(player);
         player.use(Power::Call);
       },
       [](PowerPlayer&, Phone& phone) { return phone.reads(textsOf(phone).NOCOIN[0].text); },
       [](PowerPlayer&, Phone& phone) {
         // Only the refusal closes: the power's panel under it is still up.
         EXPECT_TRUE(phone.sees(textsOf(phone).TEXTPOWERS[static_cast<int>(Power::Call)].INFO));
       },
       rules::coins::priceOf(Power::Call) - 1},
      {"InMatchOffer",
       {},
       {},
       [afterTurn](PowerPlayer& player) {
         afterTurn(player);
         App& app = player.table().app;
         app.matchAdsOn = true;
         app.entitlements.isAdFree = false;
         // The next place in the rotation is an offer rather than an interstitial.
         app.matchAdRotation = 1;
         player.table().ads().advance();
       },
       [](PowerPlayer&, Phone& phone) { return phone.canReach("ads2BtnClose"); },
       [](PowerPlayer& player, Phone& phone) {
         EXPECT_FALSE(phone.app.matchAdShowing);
         EXPECT_TRUE(player.canMove());
       }},
      {"StealBanner",
       {},
       [](rules::Room& room) {
         room.lastAction = {rules::Action::Save, "BIRE", 6};
         room.stolenWord.word = "CAT";
         room.players[0].announcements.steal = 1;
       },
       [](PowerPlayer&) {},
       [](PowerPlayer& player, Phone& phone) {
         return player.table().announcements().isStealShown() && phone.sees("vakuSteal");
       },
       [](PowerPlayer& player, Phone&) { EXPECT_TRUE(player.waitForTurn()); }},
  };
}

using OverCase = std::tuple<Over, Road, std::string_view>;

class BackKeyOverTheTable : public OnlineJourney, public testing::WithParamInterface<OverCase> {
 protected:
  void SetUp() override {
    const auto& [over, road, device] = GetParam();
    const Account anna = newPlayer("Anna");
    phone_ = &phoneOf(anna, {.device = std::string(device)});
    player_.emplace(*phone_);
    world().sql(fmt::format("UPDATE players SET coins = {} WHERE id = '{}'", over.coins, anna.id));
    if (road == Road::Online) {
      arrange(anna, newPlayer("Bo"), over.sketch, over.change);
      phone_->waitForLobby();
      phone_->tap("btnYourTurn");
      phone_->waitFor([&] { return player_->isAtTable() && player_->table().isSetUp(); });
    } else {
      phone_->waitForLobby();
      rules::Room room = player_->computerRoom(over.sketch);
      if (over.change) over.change(room);
      player_->openComputerMatch(room);
    }
    over.bringUp(*player_);
    phone_->waitFor([&] {
      const match::Gates& gates = player_->table().gates;
      return over.isUp(*player_, *phone_) && gates.tableButtons.isOpen() && gates.headerButtons.isOpen();
    });
    phone_->wait(300ms);
  }

  Phone& phone() { return *phone_; }
  PowerPlayer& player() { return *player_; }

 private:
  Phone* phone_ = nullptr;
  std::optional<PowerPlayer> player_;
};

std::string nameOf(const testing::TestParamInfo<OverCase>& info) {
  const auto& [over, road, device] = info.param;
  std::string name =
      fmt::format("{}{}On{}", over.name, road == Road::Online ? "Online" : "AgainstTheComputer", device);
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Android, BackKeyOverTheTable,
                         testing::Combine(testing::ValuesIn(overTheTable()),
                                          testing::Values(Road::Computer, Road::Online),
                                          testing::Values("android", "android-short", "amazon")),
                         nameOf);

TEST_P(BackKeyOverTheTable, DoesWhatItsCloseDoesAndTheTableStays) {
  const auto& [over, road, device] = GetParam();
  const GameState table = road == Road::Online ? GameState::OnlineMatch : GameState::BotMatch;
  phone().key(Key::Back);
  // Long enough for the close, and for the table to go or an alert to come, which neither may.
  phone().wait(1s);
  EXPECT_EQ(phone().app.navigator().state(), table);
  EXPECT_EQ(phone().alert(), nullptr);
  EXPECT_FALSE(over.isUp(player(), phone()));
  over.expectClosed(player(), phone());
}

// Only Android devices have a back key for the game to answer: elsewhere Escape leaves all as it was.
class EscapeOverTheTable : public BackKeyOverTheTable {};

INSTANTIATE_TEST_SUITE_P(Elsewhere, EscapeOverTheTable,
                         testing::Combine(testing::ValuesIn(overTheTable()),
                                          testing::Values(Road::Computer, Road::Online),
                                          testing::Values("iphone")),
                         nameOf);

TEST_P(EscapeOverTheTable, LeavesAllAsItWas) {
  const auto& [over, road, device] = GetParam();
  const GameState table = road == Road::Online ? GameState::OnlineMatch : GameState::BotMatch;
  phone().key(Key::Back);
  phone().key(Key::Back);
  // Long enough for the keys to have done anything, which they may not.
  phone().wait(1s);
  EXPECT_EQ(phone().app.navigator().state(), table);
  EXPECT_EQ(phone().alert(), nullptr);
  EXPECT_TRUE(over.isUp(player(), phone()));
}

/// Online, where leaving the table asks nothing unless something bought is at stake.
class BackKeyOverAPurchase : public MatchJourney {
 protected:
  void expectAskedToLeave(std::string_view message) {
    anna.phone.key(Key::Back);
    EXPECT_EQ(anna.phone.waitForAlert().message, message);
    anna.phone.answerAlert(1);
    // Long enough for the table to go, which it must not.
    anna.phone.wait(1s);
    EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
  }

  const data::AlertMessages& messages = anna.phone.t().messages;
};

TEST_F(BackKeyOverAPurchase, ABoughtSuperChargeIsNotLeftWithoutAQuestion) {
  roomId = arrange(annasAccount, bosAccount, {},
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  anna.refusePushes();
  anna.enter("btnYourTurn");
  anna.phone.waitFor([&] { return anna.phone.canReach("btnOKCharge"); });
  anna.press("btnOKCharge");
  anna.phone.waitFor([&] { return anna.state().chargedCard().has_value(); });

  expectAskedToLeave(messages.leaveLosesPurchase);
  EXPECT_TRUE(anna.state().chargedCard());
  anna.phone.key(Key::Back);
  anna.phone.waitForAlert();
  anna.phone.answerAlert(0);
  anna.phone.waitForLobby();
}

// The game is closed as the charge is bought, and its answer never arrives: the charge waits for the match.
TEST_F(BackKeyOverAPurchase, ASuperChargeBoughtAsTheGameClosesIsKeptForTheMatch) {
  roomId = arrange(annasAccount, bosAccount, {},
                   [](rules::Room& room) { room.players[0].turnsTaken = room.players[1].turnsTaken = 0; });
  anna.refusePushes();
  anna.enter("btnYourTurn");
  anna.phone.waitFor([&] { return anna.phone.canReach("btnOKCharge"); });
  const int coins = anna.storedCoins(world());
  anna.phone.network().dropReply("useSuperCharge");
  anna.press("btnOKCharge");
  anna.phone.waitFor([&] { return anna.phone.network().count("useSuperCharge") == 1; });
  restart(anna.phone);
  anna.phone.waitForLobby();
  EXPECT_EQ(anna.storedCoins(world()), coins - rules::coins::kSuperCharge);

  anna.refusePushes();
  anna.enter("btnYourTurn");
  anna.phone.waitFor([&] { return anna.phone.canReach("btnOKCharge"); });
  anna.press("btnOKCharge");
  anna.phone.waitFor([&] { return anna.state().chargedCard().has_value(); });
  EXPECT_EQ(anna.storedCoins(world()), coins - rules::coins::kSuperCharge) << "paid once";
  EXPECT_EQ(anna.phone.app.player.coins, coins - rules::coins::kSuperCharge);
}

TEST_F(BackKeyOverAPurchase, ABoughtSuperSwapIsGivenUpOnlyWhenThePlayerSaysSo) {
  sitDown();
  anna.press("btnSwap");
  anna.press("btnSuperSwap");
  anna.phone.waitFor([&] { return anna.table().swapView().isSuperSwapBought(); });

  anna.phone.key(Key::Back);
  EXPECT_EQ(anna.phone.waitForAlert().message, messages.giveUpSuperSwap);
  anna.phone.answerAlert(1);
  // Long enough for the panel or the table to go, which neither may.
  anna.phone.wait(1s);
  EXPECT_TRUE(anna.phone.canReach("btnOKSwap"));
  EXPECT_TRUE(anna.table().swapView().isSuperSwapBought());

  anna.phone.key(Key::Back);
  anna.phone.waitForAlert();
  anna.phone.answerAlert(0);
  // Long enough for the panel to close, and for the table to go, which it may not.
  anna.phone.wait(1s);
  EXPECT_FALSE(anna.phone.canReach("btnOKSwap"));
  EXPECT_EQ(anna.phone.app.navigator().state(), GameState::OnlineMatch);
  // Nothing bought is left, so the key leaves as it always has.
  anna.phone.key(Key::Back);
  anna.phone.waitForLobby();
  EXPECT_EQ(anna.phone.alert(), nullptr);
}

TEST_F(BackKeyOverAPurchase, TheWordOfGodOnTheBoardIsNotLeftWithoutAQuestion) {
  sitDown({.own = "C A T S D O G"});
  anna.use(Power::Word);
  anna.phone.waitFor([&] { return !anna.state().board().arrangedPile().empty(); }, 30s);
  // The key waits for the power's use to be over.
  anna.phone.waitFor([&] {
    return !anna.table().powerBar().use().isUnderWay() && anna.table().gates.headerButtons.isOpen();
  });
  expectAskedToLeave(messages.leaveLosesPurchase);
  EXPECT_FALSE(anna.state().board().arrangedPile().empty());
}

using BackKeyOverTheLobby = NewGameJourney;

TEST_F(BackKeyOverTheLobby, TheRatingPopUpAnswersNotNow) {
  const Account anna = world().newAccount("Anna");
  world().sql("UPDATE players SET total_games = 5");
  Phone& phone = phoneOf(anna);
  phone.waitFor("btnRateNo");
  phone.key(Key::Back);
  phone.waitUntilGone("btnRateNo");
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_EQ(phone.app.player.ratingState, "postpone");
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
  // The lobby has the key again.
  phone.key(Key::Back);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.quit);
}

TEST_F(BackKeyOverTheLobby, TheNotificationsExplanationIsClosedAsItsButtonDoes) {
  const Account anna = world().newAccount("Anna");
  Phone& phone = phoneOf(anna, {.device = "amazon", .record = [](PlayerRecord& record) {
                                  record.hasAskedPushPermission = false;
                                }});
  phone.waitFor("obj_pushnotif.png");
  phone.key(Key::Back);
  phone.waitUntilGone("obj_pushnotif.png");
  EXPECT_FALSE(phone.sees("obj_pushnotif.png"));
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_TRUE(phone.app.player.hasAskedPushPermission);
  EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
}

TEST_F(BackKeyOverTheLobby, TheRandomSearchIsCancelledAsItsButtonDoes) {
  world().newAccount("Bob");
  Phone& anna = guest();
  openCreateGame(anna);
  anna.network().holdReply("RandomMatchPlayer");
  anna.tap("btnRandomFriend");
  anna.waitFor([&] { return anna.network().heldCount() == 1; });
  anna.key(Key::Back);
  anna.network().release();
  anna.waitForState(GameState::CreateGame);
  // Long enough for the late reply to lead on, which it may not.
  anna.wait(2s);
  EXPECT_EQ(anna.app.navigator().state(), GameState::CreateGame);
  EXPECT_EQ(anna.network().count("isInvitable2"), 0);
  EXPECT_TRUE(anna.canReach("btnRandomFriend"));
}

}  // namespace
}  // namespace quillori::test
