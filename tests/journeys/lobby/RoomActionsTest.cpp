#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "LobbyJourney.hpp"
#include "app/GuestLogin.hpp"
#include "base/Json.hpp"
#include "engine/Files.hpp"

namespace quillori::test {
namespace {

/// One of the lobby's actions on a game: what sets it up, the touches that take it, and whether the room as
/// the services hold it shows it done, against the room before.
struct RoomAction {
  const char* name;
  const char* call;
  std::function<std::string(World&, const Account& anna, const Account& bo)> setUp;
  std::function<void(Phone&)> take;
  std::function<bool(const rules::Room& before, const rules::Room& now, const std::string& annasId)> isDone;
};

const RoomAction kActions[] = {
    {"Decline", "rejectGame",
     [](World& world, const Account& anna, const Account& bo) { return inviteToGame(world, bo, anna); },
     [](Phone& phone) { phone.tap("btnReject"); },
     [](const rules::Room&, const rules::Room& now, const std::string&) { return now.rejected; }},
    {"Resign", "resignGame",
     [](World& world, const Account& anna, const Account& bo) { return runningGame(world, anna, bo); },
     [](Phone& phone) {
       phone.tap("btnYouResign");
       phone.answerAlert(0);
     },
     [](const rules::Room&, const rules::Room& now, const std::string&) { return now.resigned; }},
    {"Poke", "myPuff",
     [](World& world, const Account& anna, const Account& bo) {
       const std::string id = runningGame(world, bo, anna);
       world.timeline().skip(7h);
       return id;
     },
     [](Phone& phone) { phone.tap("btnOppntPuff"); },
     [](const rules::Room& before, const rules::Room& now, const std::string& annasId) {
       return now.opponentOf(annasId).lastPoke != before.opponentOf(annasId).lastPoke;
     }},
    {"Accept", "updateInvitation",
     [](World& world, const Account& anna, const Account& bo) { return inviteToGame(world, bo, anna); },
     [](Phone& phone) { phone.tap("btnAccept"); },
     [](const rules::Room&, const rules::Room& now, const std::string& annasId) {
       return !now.player(annasId).isInvited;
     }},
};

void PrintTo(const RoomAction& param, std::ostream* out) {
  *out << param.name;
}

/// Longer than a re-send takes, and than the look for the connection's return. The room is read once after
/// it, since reading it over and over would spend Anna's allowance of requests.
constexpr auto kPatience = 20s;

class RoomActionJourney : public LobbyJourney, public testing::WithParamInterface<RoomAction> {
 protected:
  /// Sets the action up and opens the lobby.
  Phone& arrange() {
    id = GetParam().setUp(world(), anna, bo);
    before = storedRoom(world(), anna, id);
    return lobbyOf(anna);
  }

  bool isDone() { return GetParam().isDone(before, storedRoom(world(), reader, id), anna.id); }

  /// Anna's own ticket has run out, so the room is read with one of the moment.
  void renewReader() {
    reader.ticket =
        world().call(services::backendCalls::loginWithCustomID(anna.deviceId)).data()["SessionTicket"].text();
  }

  std::string id;
  rules::Room before;
  Account reader = anna;
};

// Tickets last a week, and the lobby has been open for longer: the action's own refusal signs in again, and
// the action goes again under its key with the new ticket. The push poll, which would sign in first and let a
// plain re-send carry the action, is kept from the services.
TEST_P(RoomActionJourney, GoesThroughAfterAWeekWithTheLobbyOpen) {
  Phone& phone = arrange();
  phone.network().dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  renewReader();
  phone.network().forgetRequests();
  GetParam().take(phone);
  phone.wait(kPatience);
  EXPECT_TRUE(isDone());
  EXPECT_EQ(phone.alert(), nullptr);
  const std::string action = fmt::format(R"("_ActionId":"{}")", GetParam().call);
  const auto sent = phone.network().requests([&action](const engine::HttpRequest& request) {
    return request.body.find(action) != std::string::npos ||
           request.url.find("/api/login") != std::string::npos;
  });
  const auto isAction = [&action](const Network::Record& record) {
    return record.request.body.find(action) != std::string::npos;
  };
  ASSERT_EQ(std::ranges::count_if(sent, isAction), 2) << "the action, and the action again";
  const auto first = std::ranges::find_if(sent, isAction);
  const auto again = std::find_if(std::next(first), sent.end(), isAction);
  ASSERT_NE(std::prev(again), first) << "a sign-in between the two";
  const Network::Record& signIn = *std::prev(again);
  ASSERT_TRUE(signIn.reply.has_value());
  const std::string ticket = base::parseJson(signIn.reply->body).at("data").at("SessionTicket");
  EXPECT_EQ(again->request.headers.at("Idempotency-Key"), first->request.headers.at("Idempotency-Key"));
  EXPECT_NE(first->request.headers.at("Authorization"), "Bearer " + ticket);
  EXPECT_EQ(again->request.headers.at("Authorization"), "Bearer " + ticket);
}

// The connection blinks just as the player taps: the action is sent again under the same key.
TEST_P(RoomActionJourney, GoesThroughWhenTheConnectionBlinksAtTheTap) {
  Phone& phone = arrange();
  phone.network().dropRequest(GetParam().call);
  GetParam().take(phone);
  phone.wait(kPatience);
  EXPECT_TRUE(isDone());
  const auto sent = phone.network().requests(GetParam().call);
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].request.headers, sent[1].request.headers);
  EXPECT_EQ(phone.alert(), nullptr);
}

// Without a connection at all, the action waits for it to come back, whatever the lobby has done meanwhile.
TEST_P(RoomActionJourney, GoesThroughOnceALostConnectionIsBack) {
  Phone& phone = arrange();
  phone.network().setOffline(true);
  GetParam().take(phone);
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  phone.answerAlert();
  EXPECT_FALSE(isDone());
  phone.network().setOffline(false);
  phone.wait(kPatience);
  EXPECT_TRUE(isDone());
}

INSTANTIATE_TEST_SUITE_P(, RoomActionJourney, testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

/// The actions whose answer brings the lobby up to date.
class LateRoomActionJourney : public RoomActionJourney {};

// The connection is back and the player, no longer held by the no-connection alert, has opened another match
// before the action's answer comes: she stays at that table, and the lobby shows the action once she is back.
TEST_P(LateRoomActionJourney, LeavesTheMatchOpenedMeanwhileWhereItIs) {
  runningGame(world(), cas, anna);
  Phone& phone = arrange();
  phone.network().setOffline(true);
  GetParam().take(phone);
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  phone.answerAlert();
  phone.network().setOffline(false);
  phone.tap("btnOpponentTurn");
  phone.wait(kPatience);
  EXPECT_TRUE(isDone());
  EXPECT_EQ(phone.app.navigator().state(), GameState::OnlineMatch);
  EXPECT_FALSE(phone.sees("btnFreeCoin")) << "the lobby is not drawn over the table";
  phone.tap("bHeaderBack");
  phone.waitForLobby();
  phone.waitFor("btnComplete", 20s);
}

INSTANTIATE_TEST_SUITE_P(, LateRoomActionJourney, testing::Values(kActions[0], kActions[1]),
                         [](const auto& info) { return std::string(info.param.name); });

/// The actions that the player may give up when the services refuse them, and the button that offers each.
const std::pair<RoomAction, const char*> kRefusable[] = {
    {kActions[0], "btnReject"}, {kActions[1], "btnYouResign"}, {kActions[2], "btnOppntPuff"}};

class RefusedRoomActionJourney : public LobbyJourney,
                                 public testing::WithParamInterface<std::pair<RoomAction, const char*>> {};

// The services answer, and refuse: the player is told so, and once she gives up the lobby offers the action
// again, since nothing came of it.
TEST_P(RefusedRoomActionJourney, IsToldAndOfferedAgainOnceGivenUp) {
  const auto& [action, button] = GetParam();
  const std::string id = action.setUp(world(), anna, bo);
  Phone& phone = lobbyOf(anna);
  phone.network().answer(action.call,
                         {.status = 500, .body = R"({"status": "InternalServerError", "code": 500,
      "request": "ExecuteCloudScript", "errorCode": 1123})"},
                         engine::kForever);
  action.take(phone);
  const engine::Alert alert = phone.waitForAlert(2min);
  EXPECT_THAT(alert.message, testing::HasSubstr(phone.t().messages.serverRefused));
  ASSERT_EQ(alert.buttons.size(), 2U);
  phone.answerAlert(1);
  phone.waitFor(button, 20s);
  EXPECT_EQ(phone.alert(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, RefusedRoomActionJourney, testing::ValuesIn(kRefusable),
                         [](const auto& info) { return std::string(info.param.first.name); });

/// How the phone signs in again, and when the player answers the renewal's no-connection alert.
struct Renewal {
  const char* name;
  bool hasPassword;
  bool isAnsweredOffline;
};

const Renewal kRenewals[] = {{"Guest", false, false},
                             {"GuestAnsweredOffline", false, true},
                             {"Password", true, false},
                             {"PasswordAnsweredOffline", true, true}};

class RenewedRoomActionJourney : public LobbyJourney,
                                 public testing::WithParamInterface<std::tuple<RoomAction, Renewal>> {
 protected:
  const RoomAction& action() const { return std::get<0>(GetParam()); }
  const Renewal& renewal() const { return std::get<1>(GetParam()); }

  const Account annaByPassword = world().newAccount("anna", "secret1");
  const Account& player() const { return renewal().hasPassword ? annaByPassword : anna; }
  const char* signIn() const { return renewal().hasPassword ? "loginWithPlayFab" : "loginWithCustomID"; }

  Account reader() {
    Account account = player();
    const services::Call call = renewal().hasPassword
                                    ? services::backendCalls::loginWithPlayFab("anna", "secret1")
                                    : services::backendCalls::loginWithCustomID(anna.deviceId);
    account.ticket = world().call(call).data()["SessionTicket"].text();
    return account;
  }
};

// A week asleep, and the connection goes just as the action's refusal of the old ticket signs in again: the
// renewal waits for the connection with the action, which goes once it is back, under its own key, once
// signed in, and nothing stays on the screen to tell of it. An acceptance sends its achievement's count
// beside it, and both wait for the one connection.
TEST_P(RenewedRoomActionJourney, GoesOnceTheRenewalMeetsTheConnectionAgain) {
  const std::string id = action().setUp(world(), player(), bo);
  const rules::Room before = storedRoom(world(), player(), id);
  Phone& phone = phoneOf(player(), {.record = [this](PlayerRecord& record) {
                           if (!renewal().hasPassword) return;
                           record.authentication.isDeviceGuest = false;
                           record.authentication.userName = "anna";
                           record.authentication.password = "secret1";
                         }});
  phone.waitForLobby();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.dropRequest(signIn(), engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  action().take(phone);
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  if (renewal().isAnsweredOffline) phone.answerAlert();
  phone.wait(10s);
  network.mend();
  if (!renewal().isAnsweredOffline) phone.answerAlert();
  phone.wait(kPatience);

  EXPECT_TRUE(action().isDone(before, storedRoom(world(), reader(), id), player().id));
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  const std::string marker = fmt::format(R"("_ActionId":"{}")", action().call);
  const auto sent = network.requests([&marker](const engine::HttpRequest& request) {
    return request.body.find(marker) != std::string::npos;
  });
  ASSERT_FALSE(sent.empty());
  EXPECT_TRUE(std::ranges::all_of(sent, [&](const Network::Record& record) {
    return record.request.headers.at("Idempotency-Key") == sent[0].request.headers.at("Idempotency-Key");
  }));
  const auto answered = std::ranges::count_if(
      sent, [](const Network::Record& record) { return record.reply && record.reply->status == 200; });
  EXPECT_EQ(answered, 1) << "sent once it has signed in";
}

INSTANTIATE_TEST_SUITE_P(, RenewedRoomActionJourney,
                         testing::Combine(testing::ValuesIn(kActions), testing::ValuesIn(kRenewals)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

/// Whether the player, asked again for the permission that she took back, allows it.
class PermissionAtTheRenewal : public LobbyJourney,
                               public testing::WithParamInterface<std::tuple<RoomAction, bool>> {};

// Anna took back the game's permission to read her phone's identity, and a week later takes an action: the
// renewal asks her again. Allowed, the action goes once; refused, she is told why, once, at the account menu,
// and the action has not gone.
TEST_P(PermissionAtTheRenewal, IsAskedOnceAndTheActionFollowsTheAnswer) {
  const auto& [action, allows] = GetParam();
  const std::string id = action.setUp(world(), anna, bo);
  const rules::Room before = storedRoom(world(), anna, id);
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  phone.network().dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  engine::replaceFile(phone.engine().areas().documents / kPhonePermissionFile,
                      std::string(kPhonePermissionRefused) + "\n");
  action.take(phone);
  phone.waitFor("sheetConfirm", 20s);
  phone.tap(allows ? "sheetConfirm" : "sheetCancel");
  phone.wait(kPatience);
  EXPECT_FALSE(phone.sees("sheetConfirm")) << "asked once";
  if (allows) {
    EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  } else {
    EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.guestNeedsPhonePermission);
    phone.answerAlert();
    phone.wait(2s);
    EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
    EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
    phone.waitForAccountMenu();
  }
  const services::Call signIn = services::backendCalls::loginWithCustomID(anna.deviceId);
  Account reader = anna;
  reader.ticket = world().call(signIn).data()["SessionTicket"].text();
  EXPECT_EQ(action.isDone(before, storedRoom(world(), reader, id), anna.id), allows);
}

INSTANTIATE_TEST_SUITE_P(, PermissionAtTheRenewal,
                         testing::Combine(testing::ValuesIn(kActions), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Allowed" : "Refused");
                         });

class PasswordRefusedAtTheRenewal : public LobbyJourney, public testing::WithParamInterface<RoomAction> {};

// A week asleep, and Anna's other phone has just spent the address's tries on wrong passwords as this one
// takes an action: the renewal's right password is answered "too many tries". She is told so once, the
// sign-in form opens with nothing over it, and a minute later her password signs in.
TEST_P(PasswordRefusedAtTheRenewal, IsToldOnceAndTheFormSignsInAMinuteLater) {
  const Account annaByPassword = world().newAccount("anna", "secret1");
  GetParam().setUp(world(), annaByPassword, bo);
  Phone& phone = phoneOf(annaByPassword, {.record = [](PlayerRecord& record) {
                           record.authentication.isDeviceGuest = false;
                           record.authentication.userName = "anna";
                           record.authentication.password = "secret1";
                         }});
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  phone.network().dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  for (int guess = 0; guess < 6; ++guess) {
    world().call(services::backendCalls::loginWithPlayFab("anna", "guess " + std::to_string(guess)));
  }
  GetParam().take(phone);
  EXPECT_EQ(phone.waitForAlert(kPatience).message, phone.t().TEXT.ACCNTFORM.tooManyTries);
  phone.answerAlert();
  phone.waitForState(GameState::SignIn);
  phone.wait(5s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  world().timeline().wait(1min);
  phone.typeSignIn("anna", "secret1");
  phone.waitForLobby();
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
}

// Her other phone has set a new password by the mailed code, which ends every ticket of the account: this
// one's action meets the ended ticket, and its stored password is refused. She is told once, and the new
// password typed in the form signs in.
TEST_P(PasswordRefusedAtTheRenewal, ANewPasswordFromTheOtherPhoneIsToldOnce) {
  const Account annaByPassword = world().newAccount("anna", "secret1");
  GetParam().setUp(world(), annaByPassword, bo);
  Phone& phone = phoneOf(annaByPassword, {.record = [](PlayerRecord& record) {
                           record.authentication.isDeviceGuest = false;
                           record.authentication.userName = "anna";
                           record.authentication.password = "secret1";
                         }});
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  phone.network().dropRequest("/push/poll", engine::kForever);
  world().call(services::backendCalls::sendAccountRecoveryEmail("anna@example.org"));
  const std::string mail = *engine::readFile(world().server().outbox() / "recovery-anna.txt");
  const std::string code = mail.substr(mail.find("Code: ") + 6, 8);
  ASSERT_TRUE(
      world().call(services::backendCalls::resetPassword("anna@example.org", code, "brand new")).ok());
  GetParam().take(phone);
  EXPECT_EQ(phone.waitForAlert(kPatience).message, phone.t().messages.storedPasswordRefused);
  phone.answerAlert();
  phone.waitForState(GameState::SignIn);
  phone.wait(5s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  phone.typeSignIn("anna", "brand new");
  phone.waitForLobby();
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
}

INSTANTIATE_TEST_SUITE_P(, PasswordRefusedAtTheRenewal, testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

/// What the services answer, once, to the guest's renewed sign-in: nothing about the guest.
struct Trouble {
  const char* name;
  engine::HttpResponse reply;
};

const Trouble kTroubles[] = {
    {"Busy",
     {.status = 503, .body = R"({"status": "ServiceUnavailable", "code": 503, "error": "TooManyRequests",
                 "errorCode": 1092, "errorMessage": "the server is busy: try again in a moment"})"}},
    {"Failing", {.status = 500, .body = R"({"status": "InternalServerError", "code": 500,
                    "request": "LoginWithCustomID", "errorCode": 1123})"}},
};

void PrintTo(const Trouble& param, std::ostream* out) {
  *out << param.name;
}

class TroubleAtTheRenewal : public LobbyJourney, public testing::WithParamInterface<Trouble> {};

// A week asleep, a poke, and the server is too busy or fails once just as the guest's renewal signs in: that
// is no refusal of the guest, whose sign-in goes again as any request does, as a stored password's does. The
// poke goes, she stays signed in, and nothing is told.
TEST_P(TroubleAtTheRenewal, GoesOnAndLeavesTheGuestSignedIn) {
  const RoomAction& poke = kActions[2];
  const std::string id = poke.setUp(world(), anna, bo);
  const rules::Room before = storedRoom(world(), anna, id);
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  phone.network().dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  phone.network().answer("loginWithCustomID", GetParam().reply);
  poke.take(phone);
  phone.wait(kPatience);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_TRUE(phone.app.player.authentication.isSignedIn);
  Account reader = anna;
  reader.ticket =
      world().call(services::backendCalls::loginWithCustomID(anna.deviceId)).data()["SessionTicket"].text();
  EXPECT_TRUE(poke.isDone(before, storedRoom(world(), reader, id), anna.id));
}

INSTANTIATE_TEST_SUITE_P(, TroubleAtTheRenewal, testing::ValuesIn(kTroubles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
