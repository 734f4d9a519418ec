/*
 * Sends the client's calls to the real server and checks what comes back: the name of the request,
 * the codes and the data. Most tests use the two phones of the fixture, which are already signed
 * in. Where the server would not misbehave by itself, the phone's network is told to give a false
 * answer, drop a reply or hold one back. The last test adds phones whose clock and time zone
 * differ from the server's.
 */
#include <cstdlib>
#include <ctime>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "Fixture.hpp"
#include "rules/Coins.hpp"

namespace quillori::services {
namespace {

using BackendTest = ServicesTest;
using namespace backendCalls;

constexpr int kNotFound = 1090;

TEST_F(BackendTest, TheServerUnderstandsEveryMethod) {
  const Reply social = ann.send(Call("/social/login", {{"name", "Ann"}, {"password", "secret"}})).value();
  const std::string token = social.data()["accessToken"].text();
  // The order matters, since the calls are sent from top to bottom and build on each other. The
  // account "cleo" is registered before it logs in, and the token is linked to Ann before it is
  // used to log in. The quote and the backslash in the password must survive being written as
  // JSON.
  const std::pair<Call, std::string> cases[] = {
      {getVersion(), "GetTitleData"},
      {loginWithIOSDeviceID("a tablet", "1.3", "arm64"), "LoginWithIOSDeviceID"},
      {registerPlayFabUser("cleo", "cleo@example.org", "pass \"word\\"), "RegisterPlayFabUser"},
      {loginWithPlayFab("cleo", "pass \"word\\"), "LoginWithPlayFab"},
      {sendAccountRecoveryEmail("cleo@example.org"), "SendAccountRecoveryEmail"},
      {linkPFPlayertoFacebookAccount(ann.ticket, token), "LinkFacebookAccount"},
      {loginWithFacebook(token), "LoginWithFacebook"},
      {loginWithFacebook2(token), "LoginWithFacebook"},
      {getPlayFabIDsFromFacebookIDs(ann.ticket, {"1", "2"}), "GetPlayFabIDsFromFacebookIDs"},
      {updateUserTitleDisplayName1(ann.ticket, "Ånn"), "UpdateUserTitleDisplayName"},
      {getAccountInfo(ann.ticket), "GetAccountInfo"},
      {getUserAccountInfo(ann.ticket, bob.id), "getUserAccountInfo"},
      {getUserCombinedInfo(ann.ticket), "GetUserCombinedInfo"},
      {updateUserStatistics(ann.ticket), "UpdateUserStatistics"},
      {updateUserStatisticsAchievement(ann.ticket, {{"ACHV_A", 1}, {"ACHV_B", 2}}), "UpdateUserStatistics"},
      {getContentDownloadUrl(ann.ticket, "SE_dictionary", "GET", true), "getContentDownloadUrl"}};
  for (const auto& [call, request] : cases) {
    const Reply reply = ann.send(call).value();
    EXPECT_TRUE(reply.ok()) << call.name << ": " << reply.error;
    EXPECT_EQ(reply.code, 200);
    EXPECT_EQ(reply.request, request);
  }
  // The 2 was stored by the achievement call among the cases above.
  EXPECT_EQ(ann.send(getUserStatistics(ann.ticket))->data()["UserStatistics"]["ACHV_B"].integer(), 2);
  EXPECT_EQ(ann.send(resetPassword("cleo@example.org", "wrong", "new password"))->error,
            "InvalidRecoveryCode");
  EXPECT_THAT(ann.driver.log(), testing::IsEmpty());
}

TEST_F(BackendTest, TheServerKnowsEveryAction) {
  // The actions are found by counting up until a number has no id, so their numbers must have no
  // gaps: an action behind a gap would not be tried.
  for (int number = 0; !actionId(Action{number}).empty(); ++number) {
    const Call call = runCloudScript(ann.ticket, Action{number});
    const Reply reply = ann.send(call).value();
    EXPECT_EQ(reply.request, call.name);
    // The actions go out without parameters, so other refusals are accepted. Only an action the
    // server does not know fails here.
    EXPECT_NE(reply.errorCode, kNotFound) << call.name;
  }
}

TEST_F(BackendTest, TheActionsThatRepeatTheTicketSendItButTheServerGoesByTheHeader) {
  const auto xAuthOf = [this](Action action) -> std::optional<std::string> {
    // This looks at the body that would be sent. Nothing goes to the server.
    const base::Json params = base::Json::parse(runCloudScript(ann.ticket, action).body).at("_params");
    if (!params.contains("xAuth")) return std::nullopt;
    return params["xAuth"].get<std::string>();
  };
  for (const Action action :
       {Action::EndTurn, Action::GetLobby, Action::ArePlayersInvitable, Action::SearchPlayer,
        Action::SettleComputerMatch, Action::StoreSocialProfile}) {
    EXPECT_EQ(xAuthOf(action), ann.ticket) << actionId(action);
  }
  for (const Action action : {Action::GetRoom, Action::FindRandomOpponent, Action::SendChat}) {
    EXPECT_EQ(xAuthOf(action), std::nullopt) << actionId(action);
  }
  ann.send(updateUserTitleDisplayName1(ann.ticket, "Ann"));
  bob.send(updateUserTitleDisplayName1(bob.ticket, "Bob"));
  // The header carries Ann's ticket and the parameters carry Bob's. The two names set above show
  // whose account was used.
  const Call posing("/api/runCloudScript",
                    {{"_ActionId", "getMainscreen"}, {"_params", Params{{"xAuth", bob.ticket}}}}, ann.ticket);
  EXPECT_EQ(ann.send(posing)->results()["playerInfo"]["TitleInfo"]["DisplayName"].text(), "Ann");
}

TEST_F(BackendTest, ARefusalIsAReplyWithoutData) {
  const Reply reply = ann.send(runCloudScript("no such ticket", Action::GetLobby)).value();
  EXPECT_FALSE(reply.ok());
  EXPECT_EQ(reply.code, 401);
  EXPECT_EQ(reply.errorCode, kNotAuthenticated);
  EXPECT_FALSE(reply.results().present());
  EXPECT_EQ(ann.send(loginWithFacebook2("stale"))->errorCode, kSocialTokenExpired);
}

TEST_F(BackendTest, WhatIsNotTheEnvelopeIsNoReply) {
  // In turn: nothing at all, a page, an array, null, an envelope without a code, a status that is
  // not text, and JSON that breaks off.
  for (const char* body : {"", "<html>Bad gateway</html>", "[1]", "null", R"({"status": "OK"})",
                           R"({"status": 1, "code": 200})", R"({"status": "OK", "code": 200, "data": {)"}) {
    ann.network.answer("getVersion", {.status = 200, .body = body});
    EXPECT_FALSE(ann.send(getVersion())) << body;
  }
  // With the server gone there is no answer at all, which must look the same to the caller.
  server.reset();
  EXPECT_FALSE(ann.send(getVersion()));
}

TEST_F(BackendTest, ACallWhoseReplyWasLostIsCarriedOutOnce) {
  const auto coinsIn = [](const Reply& reply) { return reply.results()["result"]["coin"].integer(); };
  // The Eye of God against the computer is paid for at every call.
  const services::Params eye{{"idx", 1}};
  const int price = rules::coins::priceOf(rules::Power::Eye);
  const Call call = runCloudScript(ann.ticket, Action::UseSpecialPowerOnDevice, eye);
  // The same call is sent three times and only the third reply arrives, yet the price is taken
  // once. The run at the end builds a new call, which is charged again. With 100 coins and a price
  // of 30, the balances would read 70 and then 40.
  ann.network.dropReply("useSpecialPower1", 2);
  EXPECT_FALSE(ann.send(call));
  EXPECT_FALSE(ann.send(call));
  EXPECT_EQ(coinsIn(ann.send(call).value()), rules::coins::kNewAccount - price);
  EXPECT_EQ(coinsIn(ann.run(Action::UseSpecialPowerOnDevice, eye)), rules::coins::kNewAccount - 2 * price);
}

TEST_F(BackendTest, AReplyDoesNotOutliveItsScope) {
  engine::Scope screen = ann.scope.child();
  ann.network.holdReply("getVersion");
  ann.backend.send(screen, getVersion(), [](const auto&) { FAIL() << "The screen has closed"; });
  // The request must have been answered before the screen closes. Otherwise the test would show
  // only that closing stops a request, and not that a finished reply is withheld.
  ann.driver.waitFor([&] { return ann.network.heldCount() == 1; });
  screen.close();
  ann.network.release();
  ann.driver.waitForAnswers();
}

/// Puts the process in another time zone for a while.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The value is copied, since setenv may invalidate the pointer that getenv returned. An unset
    // variable stays nullopt and is unset again at the end, which differs from setting it to
    // empty.
    if (const char* current = std::getenv("TZ")) before_ = current;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    before_ ? setenv("TZ", before_->c_str(), 1) : unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> before_;
};

TEST_F(BackendTest, AgesComeOutRightWhateverTheDevicesClockAndZone) {
  const base::Date lastMove = newGame().lastMove;
  timeline.skip(3h);
  // In this notation the sign is reversed: EAST-7 is seven hours ahead of UTC and WEST+5 is five
  // hours behind.
  for (const char* name : {"GMT0", "EAST-7", "WEST+5"}) {
    const TimeZone zone(name);
    test::Timeline fastClock(timeline.now() + 10min);
    Phone phone(fastClock, url, "a device that runs fast");
    EXPECT_EQ(phone.backend.serverTime().value().time, lastMove.time + 3h);
    // In GMT0 the fast clock shows 3 h 10 min after the move, and taking off a difference of 10
    // min leaves 3 h. In the other zones, any shift from reading the date as local time must be in
    // the difference too, so that they cancel out.
    EXPECT_EQ(fastClock.now() - phone.backend.clockDifference() - lastMove.readAsLocalTime(), 3h) << name;
  }
}

}  // namespace
}  // namespace quillori::services
