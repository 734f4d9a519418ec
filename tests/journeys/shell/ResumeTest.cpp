#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/SaveFile.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/NewGame.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Notes = std::vector<std::string>;

/// Stands in a screen's slot and notes when it is hidden.
template <class Interface>
struct Watched : Interface {
  Watched(App& app, Notes& notes, std::string name) : Interface(app), notes(notes), name(std::move(name)) {}
  void show() override {}
  void hide() override { notes.push_back("hide " + name); }
  void backKey() override {}

  Notes& notes;
  std::string name;
};

class ResumeJourney : public Journey {
 protected:
  ResumeJourney() {
    // The push registration is out of the way after five seconds.
    phone.wait(6s);
    phone.network().forgetRequests();
  }

  /// Leaves the lobby for a watched screen.
  template <class Interface>
  void open(Slot<Interface>& slot, GameState state) {
    app.closeCurrentScreen();
    app.wire<Watched<Interface>>(slot, notes, std::string(nameOf(state)));
    app.gameState = state;
  }

  void resumeByPush(PendingPush push) {
    phone.suspend();
    app.pushNotifParam = std::move(push);
    phone.resume();
  }

  Notes notes;
  Phone& phone = guest();
  App& app = phone.app;
};

TEST_F(ResumeJourney, AfterAMinuteAwayTheLoginIsRenewedButNotASecondSooner) {
  const std::string ticket = app.ticket();
  phone.leaveFor(59s);
  EXPECT_FALSE(app.loading1->isLoadingShow());
  phone.wait(1s);
  EXPECT_THAT(phone.calls(), IsEmpty());

  phone.leaveFor(60s);
  EXPECT_TRUE(phone.sees("25%"));
  phone.leaveFor(60s);
  phone.waitForLobby();
  const Notes calls = phone.calls();
  EXPECT_THAT(Notes(calls.begin(), calls.begin() + 2), ElementsAre("getVersion", "loginWithCustomID"));
  EXPECT_EQ(phone.network().count("getVersion"), 1) << "a resume under way is not started twice";
  EXPECT_THAT(calls, Contains("getMainscreen"));
  EXPECT_NE(app.ticket(), ticket);
}

TEST_F(ResumeJourney, MaintenanceEndsTheApplication) {
  world().configure([](server::Settings& settings) { settings.maintenance = true; });
  phone.leaveFor(60s);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().NOTIF_MSG[16]);
  phone.answerAlert();
  EXPECT_TRUE(phone.engine().exitRequested());
}

TEST_F(ResumeJourney, AGuestWhomTheBackEndCreatesAnewKeepsTicketAndIdAndSavingGoesOn) {
  const std::filesystem::path& documents = phone.engine().areas().documents;
  SaveFile file(documents, phone.settings.savePassPhrase);
  phone.suspend();
  remove(file.path());
  remove(documents / "device-id");
  phone.timeline().skip(60s);
  phone.resume();
  phone.waitForLobby();
  EXPECT_THAT(phone.account().name, StartsWith("Guest-"));
  EXPECT_TRUE(world().call(services::lPlayfab::getAccountInfo(app.ticket())).ok());
  EXPECT_EQ(file.loadData({}).value().authentication.PlayFabId, app.playerId());
}

TEST_F(ResumeJourney, TheEarnCoinsScreenIsLeftAloneUnlessAPushLeadsElsewhere) {
  open(app.earnCoin, GameState::EarnCoin);
  phone.leaveFor(1h);
  resumeByPush({.ev = 2, .room = rules::Room{}});
  phone.wait(1s);
  EXPECT_THAT(phone.calls(), IsEmpty());
  EXPECT_EQ(app.gameState, GameState::EarnCoin) << "a push that leads nowhere changes nothing";

  resumeByPush({.ev = 5});
  EXPECT_EQ(app.gameState, GameState::EarnCoin);
  phone.waitForLobby();
  EXPECT_THAT(notes, ElementsAre("hide earnCoin"));
}

TEST_F(ResumeJourney, ATurnPushOpensItsRoom) {
  struct Start : GameStart {
    using GameStart::GameStart;
    void newRandomGame() override {}
    void newRegularGame() override {}
    void newBotGame(rules::Level) override {}
    void resumeRegularGame() override { opened = app_.userdata.room->id; }
    std::string opened;
  };
  const Start& start = app.wire<Start>(app.gameplayPhoton);
  open(app.singlePlayer, GameState::SinglePlayer);

  resumeByPush({.ev = 2, .event = 1, .room = rules::Room{.id = "pushed", .lang = rules::Language::Swedish}});
  phone.waitFor([&] { return start.opened == "pushed"; });
  EXPECT_THAT(notes, ElementsAre("hide singlePlayer"));
  EXPECT_EQ(app.Player.selection.language, rules::Language::Swedish);
}

TEST_F(ResumeJourney, AForcedSignOutClosesWhatIsOnShowAndEndsTheAccountsWork) {
  open(app.singlePlayer, GameState::SinglePlayer);
  app.Player.RateUsState = "postpone";
  app.session.after(3s, [] { ADD_FAILURE() << "The account's work outlived it"; });
  app.login->LogOutBecauseFBTokenExpired();
  phone.answerAlert();
  phone.wait(4s);
  EXPECT_THAT(notes, ElementsAre("hide singlePlayer"));
  EXPECT_TRUE(phone.canReach("bLoginGameCentre"));
  EXPECT_FALSE(phone.sees("header"));

  restart(phone);
  phone.waitForState(GameState::AccountMenu);
  EXPECT_EQ(phone.app.Player.coin, 0);
  EXPECT_TRUE(phone.app.Player.isNeedShowHelp);
  EXPECT_EQ(phone.app.Player.RateUsState, "postpone");
}

TEST_F(ResumeJourney, AForcedSignOutAlsoEndsAMatchUnderTheStore) {
  struct Store : Watched<StoreScreen> {
    using Watched::Watched;
    void refresh() override {}
  };
  app.closeCurrentScreen();
  app.opponent = {.playfabID = "A001", .name = "Baby Vaku"};
  app.Player.selection.gameStat = GameStat::New;
  app.Player.selection.opponentFrom = OpponentFrom::Bot;
  app.botGameplay->show(0);
  phone.waitFor("btnEndTurn");
  app.wire<Store>(app.store, notes, "store");
  app.sceneBefore = std::exchange(app.gameState, GameState::Store);

  app.login->LogOutBecauseFBTokenExpired();
  phone.answerAlert();
  phone.waitUntilGone("btnEndTurn", 1s);
  EXPECT_THAT(notes, ElementsAre("hide store"));
}

}  // namespace
}  // namespace quillori::test
