#include <fmt/format.h>

#include "LobbyJourney.hpp"

namespace quillori::test {
namespace {

/// Ann's lobby is open and listening, and her match with Bo waits on Bo. Whatever befalls the news on its
/// way, his pass reaches her lobby without a pull.
TEST_F(LobbyJourney, AMoveReachesTheLobbyHoweverItsNewsWasLost) {
  struct Mishap {
    std::string_view what;
    /// Bo's pass, and whatever befalls its news.
    std::function<void(Phone& anns, const Account& bo, const std::string& match)> happen;
  };
  const std::vector<Mishap> mishaps{
      {"the services started again, and he moved before the phone was listening again",
       [&](Phone&, const Account& bo, const std::string& match) {
         world().configure([](server::Settings&) {});
         passTurn(world(), bo, match);
       }},
      {"the phone was out of reach for a minute, while he moved and then wrote 17 messages",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         passTurn(world(), bo, match);
         for (int message = 0; message < 17; ++message) {
           sendChat(world(), bo, match);
         }
         anns.wait(1min);
         anns.network().setOffline(false);
       }},
      {"the phone was out of reach longer than the services keep its box",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         anns.wait(11min);
         passTurn(world(), bo, match);
         anns.network().setOffline(false);
       }},
      {"the phone was out of reach while he moved and then 16 others invited her, more than her box holds",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         passTurn(world(), bo, match);
         const Account ann = anns.account();
         for (int other = 0; other < 16; ++other) {
           inviteToGame(world(), world().newAccount(fmt::format("Cas {} {}", match, other)), ann);
         }
         anns.wait(1min);
         anns.network().setOffline(false);
         // The pass is among what the box let go, so it is the services' word that something was lost
         // that brings it.
         anns.waitFor([&] {
           return std::ranges::any_of(anns.network().requests("/push/poll"), [](const Network::Record& poll) {
             return poll.reply && poll.reply->body.find(R"("missed":true)") != std::string::npos;
           });
         });
       }},
      {"the phone slept for a week, past its ticket, after he moved",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         passTurn(world(), bo, match);
         world().timeline().skip(std::chrono::days(8));
         anns.network().setOffline(false);
       }},
      {"the box was dropped while the phone was out of reach, and the first reply after it was lost",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         anns.wait(11min);
         passTurn(world(), bo, match);
         anns.network().dropReply("/push/poll");
         anns.network().setOffline(false);
       }},
  };
  int round = 0;
  for (const auto& [what, happen] : mishaps) {
    SCOPED_TRACE(what);
    const Account ann = world().newAccount(fmt::format("Ann {}", ++round));
    const Account bo = world().newAccount(fmt::format("Bo {}", round));
    const std::string match = runningGame(world(), bo, ann);
    Phone& phone = lobbyOf(ann);
    listen(phone);
    ASSERT_TRUE(phone.sees("btnOpponentTurn"));

    happen(phone, bo, match);
    phone.waitFor("btnYourTurn", 2min);
    EXPECT_FALSE(phone.sees("btnOpponentTurn"));
  }
}

/// News that comes while Ann is on another screen shows in the lobby when she comes back to it, whichever
/// road brought it: a banner, silent news of her own move on her other phone, or a box that began afresh.
TEST_F(LobbyJourney, NewsThatCameOnAnotherScreenShowsWhenTheLobbyIsBack) {
  struct Case {
    std::string_view what;
    const char* button;
    GameState screen;
    /// Ann's move on her other phone, in place of Bo's.
    bool isOwnMove;
    /// Whatever else befalls the news on its way.
    std::function<void()> before = [] {};
  };
  const std::vector<Case> cases{
      {"his pass, in the settings", "btnSetting", GameState::SettingsMenu, false},
      {"his pass, in the store", "bHeaderCoin", GameState::Store, false},
      {"her own pass on the other phone, in the settings", "btnSetting", GameState::SettingsMenu, true},
      {"his pass after the services started again, in the store", "bHeaderCoin", GameState::Store, false,
       [&] { world().configure([](server::Settings&) {}); }},
  };
  int round = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const Account ann = world().newAccount(fmt::format("Ann {}", ++round));
    const Account bo = world().newAccount(fmt::format("Bo {}", round));
    const Account& mover = each.isOwnMove ? ann : bo;
    const std::string match = each.isOwnMove ? runningGame(world(), ann, bo) : runningGame(world(), bo, ann);
    Phone& phone = lobbyOf(ann);
    listen(phone);
    const char* before = each.isOwnMove ? "btnYourTurn" : "btnOpponentTurn";
    const char* after = each.isOwnMove ? "btnOpponentTurn" : "btnYourTurn";
    ASSERT_TRUE(phone.sees(before));

    phone.waitForLiveLobby();
    phone.tap(each.button);
    phone.arriveAt(each.screen);
    each.before();
    const int answered = answeredPolls(phone);
    passTurn(world(), mover, match);
    waitForNews(phone, match, answered);
    phone.key(engine::Key::Back);
    phone.waitForLobby();
    phone.waitFor(after, 30s);
    EXPECT_FALSE(phone.sees(before));
  }
}

/// Ann leaves a match's table for the lobby just as a move is made in another: the lobby's load was answered
/// before it, and its news comes while the load is on its way.
TEST_F(LobbyJourney, AMoveThatCrossesTheLobbysLoadShowsWhenTheLoadEnds) {
  struct Case {
    std::string_view what;
    bool isOwnMove;
  };
  const Case cases[] = {{"his pass, told by a banner", false}, {"her own pass on the other phone", true}};
  int round = 0;
  for (const auto& [what, isOwnMove] : cases) {
    SCOPED_TRACE(what);
    const Account ann = world().newAccount(fmt::format("Ann {}", ++round));
    const Account bo = world().newAccount(fmt::format("Bo {}", round));
    const Account cas = world().newAccount(fmt::format("Cas {}", round));
    runningGame(world(), cas, ann);
    const Account& mover = isOwnMove ? ann : bo;
    const std::string match = isOwnMove ? runningGame(world(), ann, bo) : runningGame(world(), bo, ann);
    Phone& phone = lobbyOf(ann);
    listen(phone);
    const auto rows = [&](std::string_view name) { return phone.sight().named(name).size(); };
    const std::size_t waitingBefore = rows("btnOpponentTurn");

    phone.waitForLiveLobby();
    phone.tap(phone.find("opponent").bounds().centre());
    phone.waitForState(GameState::OnlineMatch);
    waitForTable(phone);
    phone.network().holdReply("getMainscreen");
    phone.key(engine::Key::Back);
    phone.waitFor([&] { return phone.network().heldCount() == 1; });
    const int answered = answeredPolls(phone);
    passTurn(world(), mover, match);
    waitForNews(phone, match, answered);
    phone.network().release();
    phone.waitForLobby();
    phone.waitFor([&] { return rows("btnOpponentTurn") == waitingBefore + (isOwnMove ? 1 : -1); }, 30s);
  }
}

// Back after two minutes away, the lobby asks for its rooms behind the loading overlay; Bo's pass is answered
// after them, and its news comes while they are on their way.
TEST_F(LobbyJourney, AMoveThatCrossesTheLoadAfterAnAbsenceShowsWhenTheLoadEnds) {
  const std::string match = runningGame(world(), bo, anna);
  Phone& phone = lobbyOf(anna);
  listen(phone);
  ASSERT_TRUE(phone.sees("btnOpponentTurn"));
  phone.network().holdReply("getMainscreen");
  phone.leaveFor(2min);
  phone.waitFor([&] { return phone.network().heldCount() == 1; });
  const int answered = answeredPolls(phone);
  passTurn(world(), bo, match);
  waitForNews(phone, match, answered);
  phone.network().release();
  phone.waitForLobby();
  phone.waitFor("btnYourTurn", 30s);
  EXPECT_FALSE(phone.sees("btnOpponentTurn"));
}

// News that came at a table before the way back to the lobby left is in the lobby's own load, which shows
// it without asking again.
TEST_F(LobbyJourney, NewsHeardAtATableIsShownByTheLobbysOneLoad) {
  runningGame(world(), cas, anna);
  const std::string match = runningGame(world(), bo, anna);
  Phone& phone = lobbyOf(anna);
  listen(phone);
  phone.waitForLiveLobby();
  phone.tap(phone.find("opponent").bounds().centre());
  phone.waitForState(GameState::OnlineMatch);
  waitForTable(phone);
  passTurn(world(), bo, match);
  phone.waitFor("rect_notification");
  phone.waitForAnswers();
  waitForTable(phone);
  phone.network().forgetRequests();
  phone.key(engine::Key::Back);
  phone.waitForLobby();
  phone.waitFor("btnYourTurn");
  // Long enough for a second load that must not come.
  phone.wait(5s);
  EXPECT_EQ(phone.network().count("getMainscreen"), 1);
}

// Ann has switched notifications off, which asks for no banner, not for a lobby that stands still.
TEST_F(LobbyJourney, ALobbyWithoutNotificationsStillShowsTheOpponentsMove) {
  const std::string match = runningGame(world(), bo, anna);
  Phone& phone =
      lobbyOf(anna, {.record = [](PlayerRecord& record) { record.switches.notificationsOn = false; }});
  listen(phone);
  ASSERT_TRUE(phone.sees("btnOpponentTurn"));

  passTurn(world(), bo, match);
  phone.waitFor("btnYourTurn", 2min);
  EXPECT_FALSE(phone.sees("btnOpponentTurn"));
  EXPECT_FALSE(phone.sees("rect_notification"));
}

}  // namespace
}  // namespace quillori::test
