#include "LobbyJourney.hpp"
#include "app/Loading.hpp"

namespace quillori::test {
namespace {

/// A screen that the lobby opens, whose opening asks the services for what it shows.
struct Opening {
  const char* name;
  const char* button;
  GameState state;
};

const Opening kOpenings[] = {
    {"Store", "bHeaderCoin", GameState::Store},
    {"EarnCoins", "btnFreeCoin", GameState::EarnCoin},
    {"Statistics", "btnStat", GameState::Statistics},
};

void PrintTo(const Opening& param, std::ostream* out) {
  *out << param.name;
}

class RenewedOpening : public LobbyJourney, public testing::WithParamInterface<Opening> {};

// A week asleep with the lobby open, then a screen opened: what it asks for meets the old ticket, and the
// sign-in that renews it meets no connection. Once the connection is back and the alert answered, nothing
// stays on the screen, and the screen opens, signed in already.
TEST_P(RenewedOpening, OpensOnceTheRenewalMeetsTheConnectionAgain) {
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.dropRequest("loginWithCustomID", engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  phone.tap(GetParam().button);
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  network.mend();
  phone.answerAlert();
  phone.wait(20s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  const int signIns = network.count("loginWithCustomID");
  // The alert may have taken her back to the lobby; from there the screen opens at a touch.
  if (phone.app.navigator().state() == GameState::Lobby) phone.tap(GetParam().button);
  phone.waitForState(GetParam().state);
  EXPECT_EQ(network.count("loginWithCustomID"), signIns) << "signed in already";
}

// A week asleep with the lobby open, and the store opened: its two requests and the lobby's push poll meet
// the old ticket together. The one renewal of the stored password is answered busy, then failing, then
// signs in: the store opens, each of its requests goes once more, and nothing is told.
TEST_F(LobbyJourney, OneRenewalThroughABusyAndAFailingServerServesAllThatWait) {
  const Account annaByPassword = world().newAccount("anna", "secret1");
  Phone& phone = phoneOf(annaByPassword, {.record = [](PlayerRecord& record) {
                           record.authentication.isDeviceGuest = false;
                           record.authentication.userName = "anna";
                           record.authentication.password = "secret1";
                         }});
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.answer("loginWithPlayFab", {.status = 503, .body = R"({"status": "ServiceUnavailable",
      "code": 503, "error": "TooManyRequests", "errorCode": 1092,
      "errorMessage": "the server is busy: try again in a moment"})"});
  network.answer("loginWithPlayFab", {.status = 500, .body = R"({"status": "InternalServerError",
      "code": 500, "request": "LoginWithPlayFab", "errorCode": 1123})"});
  phone.tap("bHeaderCoin");
  phone.waitForState(GameState::Store, 2min);
  phone.wait(30s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_EQ(network.count("loginWithPlayFab"), 3);
  // The store's catalogue, once it comes, starts the refresh of the prices: a further one of its own.
  const std::pair<const char*, std::size_t> calls[] = {{"getPurchasedItemListener", 2}, {"myGetCatalog", 3}};
  for (const auto& [call, times] : calls) {
    SCOPED_TRACE(call);
    const auto sent = network.requests(call);
    ASSERT_EQ(sent.size(), times);
    EXPECT_EQ(sent.front().reply->status, 401);
    for (std::size_t each = 1; each < times; ++each)
      EXPECT_EQ(sent[each].reply->status, 200);
  }
  // The push poll met the old ticket too, and listens again under the new one.
  const auto answered = [&network](int status) {
    return std::ranges::count_if(network.requests("/push/poll"), [status](const auto& poll) {
      return poll.reply && poll.reply->status == status;
    });
  };
  EXPECT_GE(answered(401), 1);
  EXPECT_GE(answered(200), 1);
}

// A week asleep, the store opened, and while the guest's renewal for its requests is under way she leaves
// the game and comes back: the resume's renewal waits for the same sign-in, and the store opens once it is
// through, with no overlay left and no further sign-in.
TEST_F(LobbyJourney, AResumeDuringARenewalWaitsForTheSameSignIn) {
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.holdReply("loginWithCustomID");
  phone.tap("bHeaderCoin");
  phone.waitFor([&] { return network.heldCount() == 1; });
  phone.suspend();
  phone.timeline().skip(2min);
  phone.resume();
  phone.wait(5s);
  network.release();
  phone.waitForState(GameState::Store, 1min);
  phone.wait(10s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_EQ(network.count("loginWithCustomID"), 1);
  const auto purchases = network.requests("getPurchasedItemListener");
  ASSERT_FALSE(purchases.empty());
  EXPECT_EQ(purchases.back().reply->status, 200);
}

/// What the guest does once a renewal has been lost, each of which needs a sign-in of its own.
struct AfterALostRenewal {
  const char* name;
  std::function<void(Phone&)> take;
  /// The renewal's two tries, and the resume's own after a minute away.
  int signIns;
};

const AfterALostRenewal kAfterALostRenewal[] = {
    {"OpensTheStatistics",
     [](Phone& phone) {
       phone.tap("btnStat");
       phone.waitForState(GameState::Statistics);
       const auto statistics = phone.network().requests("getStatistic");
       ASSERT_FALSE(statistics.empty());
       EXPECT_EQ(statistics.back().reply->status, 200);
     },
     2},
    {"ComesBackAfterAMinute",
     [](Phone& phone) {
       phone.suspend();
       phone.timeline().skip(2min);
       phone.resume();
       phone.waitForLobby();
     },
     3},
};

void PrintTo(const AfterALostRenewal& param, std::ostream* out) {
  *out << param.name;
}

class LostRenewal : public LobbyJourney, public testing::WithParamInterface<AfterALostRenewal> {};

// A week asleep, and the store opened: the guest's renewal is refused for the address's pace of sign-ins
// just as the connection goes, so that the probe finds none. The sign-in then goes on as one that met no
// connection, and whatever next needs a sign-in is not held back by it.
TEST_P(LostRenewal, LeavesTheNextSignInFree) {
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.answer("loginWithCustomID", {.status = 429, .body = R"({"status": "TooManyRequests", "code": 429,
                     "request": "LoginWithCustomID", "error": "TooManyRequests", "errorCode": 1092,
                     "errorMessage": "too many new accounts and sign-ins from here: wait a minute"})"});
  network.dropRequest("/ping", engine::kForever);
  phone.tap("bHeaderCoin");
  phone.waitFor([&] { return phone.alert() != nullptr || network.count("loginWithCustomID") >= 2; }, 2min);
  network.mend();
  if (phone.alert() != nullptr) phone.answerAlert();
  phone.wait(1min);
  ASSERT_TRUE(phone.app.player.authentication.isSignedIn);
  // The store opened once the sign-in went through; after the alert, the lobby stays.
  if (phone.app.navigator().state() == GameState::Store) phone.tap("bHeaderBack");
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  GetParam().take(phone);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  EXPECT_EQ(network.count("loginWithCustomID"), GetParam().signIns);
}

// A week asleep, and the store opened: the guest's renewal is refused for good (banned), each time just as
// the probe finds no connection. The renewal goes at most the first time and five times more, and then she is
// told, instead of the store's requests waiting under the overlay for good.
TEST_F(LobbyJourney, ARenewalRefusedWhileTheProbeFindsNoConnectionEnds) {
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.answer("loginWithCustomID", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                     "request": "LoginWithCustomID", "error": "AccountBanned", "errorCode": 1002})"},
                 engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  phone.tap("bHeaderCoin");
  phone.waitFor([&] { return phone.alert() != nullptr || network.count("loginWithCustomID") > 6; }, 5min);
  EXPECT_LE(network.count("loginWithCustomID"), 6);
  EXPECT_NE(phone.alert(), nullptr) << "still under the overlay";
}

// A week asleep, and the store opened: the guest's renewal is refused for good (banned) while the probe finds
// no connection, and the connection comes back after the tries have run out or while they go. Either way she
// is told of each thing once, nothing stays under the overlay, she can touch what is on show, and the store's
// requests never go under a ticket that was refused.
TEST_F(LobbyJourney, ARenewalRefusedForGoodWhileOfflineEndsOnceTheConnectionIsBack) {
  const std::pair<const char*, bool> returns[] = {{"after the tries", false}, {"during the tries", true}};
  for (const auto& [name, duringTheTries] : returns) {
    SCOPED_TRACE(name);
    Phone& phone = lobbyOf(world().newAccount(name));
    phone.waitForLiveLobby();
    phone.waitForAnswers();
    Network& network = phone.network();
    network.dropRequest("/push/poll", engine::kForever);
    world().timeline().skip(std::chrono::days(8));
    network.forgetRequests();
    network.answer("loginWithCustomID", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                       "request": "LoginWithCustomID", "error": "AccountBanned", "errorCode": 1002})"},
                   engine::kForever);
    network.dropRequest("/ping", engine::kForever);
    phone.tap("bHeaderCoin");
    if (duringTheTries) {
      phone.waitFor([&] { return network.count("loginWithCustomID") >= 2; }, 1min);
      network.mend();
      network.answer("loginWithCustomID", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                         "request": "LoginWithCustomID", "error": "AccountBanned", "errorCode": 1002})"},
                     engine::kForever);
    } else {
      phone.waitFor([&] { return phone.alert() != nullptr; }, 5min);
      network.mend();
      network.answer("loginWithCustomID", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
                         "request": "LoginWithCustomID", "error": "AccountBanned", "errorCode": 1002})"},
                     engine::kForever);
    }
    // Every alert that comes in the next two minutes, answered as it comes.
    std::vector<std::string> told;
    for (int second = 0; second < 120; ++second) {
      phone.wait(1s);
      if (phone.alert() == nullptr) continue;
      told.push_back(phone.alert()->message);
      phone.answerAlert();
    }
    phone.wait(30s);
    // Back at the tries' end, the sign-in goes again and meets the refusal itself.
    std::vector<std::string> expected{"Account Banned"};
    if (!duringTheTries) expected.insert(expected.begin(), phone.t().messages.noConnection);
    EXPECT_EQ(told, expected);
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_FALSE(phone.app.loadingOverlay->isShown()) << "still under the overlay";
    EXPECT_LE(network.count("loginWithCustomID"), 8);
    for (const char* call : {"getPurchasedItemListener", "myGetCatalog"}) {
      SCOPED_TRACE(call);
      for (const auto& sent : network.requests(call))
        EXPECT_NE(sent.reply ? sent.reply->status : 0, 200) << "went after the refusal";
    }
    EXPECT_EQ(phone.app.navigator().state(), GameState::AccountMenu);
    EXPECT_FALSE(phone.app.player.authentication.isSignedIn);
    phone.tap("bPlayfabSignin");
    phone.waitFor("bFormSubmit");
  }
}

// A week asleep, and the store opened: the guest's renewal is answered busy while the probe finds no
// connection. She is told once that there is none; once it is back and the alert answered, the renewal goes
// through, no overlay is left, and each of the store's requests that waited goes once under the new ticket.
TEST_F(LobbyJourney, ARenewalAnsweredBusyWhileOfflineServesWhatWaitedOnce) {
  Phone& phone = lobbyOf(anna);
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  network.dropRequest("/push/poll", engine::kForever);
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.answer("loginWithCustomID", {.status = 503, .body = R"({"status": "ServiceUnavailable",
      "code": 503, "error": "TooManyRequests", "errorCode": 1092,
      "errorMessage": "the server is busy: try again in a moment"})"},
                 engine::kForever);
  network.dropRequest("/ping", engine::kForever);
  phone.tap("bHeaderCoin");
  EXPECT_EQ(phone.waitForAlert(5min).message, phone.t().messages.noConnection);
  EXPECT_LE(network.count("loginWithCustomID"), 6);
  network.mend();
  network.dropRequest("/push/poll", engine::kForever);
  phone.answerAlert();
  std::vector<std::string> told;
  for (int second = 0; second < 60; ++second) {
    phone.wait(1s);
    if (phone.alert() == nullptr) continue;
    told.push_back(phone.alert()->message);
    phone.answerAlert();
  }
  EXPECT_THAT(told, testing::IsEmpty());
  EXPECT_FALSE(phone.app.loadingOverlay->isShown()) << "still under the overlay";
  ASSERT_TRUE(phone.app.player.authentication.isSignedIn);
  // What waited for the renewal went once, whether or not the alert took her back to the lobby.
  const auto purchases = network.requests("getPurchasedItemListener");
  const auto served = std::ranges::count_if(
      purchases, [](const auto& sent) { return sent.reply && sent.reply->status == 200; });
  EXPECT_EQ(served, 1);
  if (phone.app.navigator().state() == GameState::Lobby) {
    phone.tap("bHeaderCoin");
    phone.waitForState(GameState::Store);
  }
}

// A week asleep, and the store opened: its requests and the lobby's push poll wait for the renewal of the
// stored password, which was changed on another phone. She is told once, the sign-in form opens, and she
// signs in there as Bob: nothing that waited for Anna's renewal goes under Bob's ticket, and nothing is told.
TEST_F(LobbyJourney, ARenewalRefusedForGoodLeavesNothingToTheNextAccount) {
  const Account annaByPassword = world().newAccount("anna", "secret1");
  world().newAccount("bob", "secret2");
  Phone& phone = phoneOf(annaByPassword, {.record = [](PlayerRecord& record) {
                           record.authentication.isDeviceGuest = false;
                           record.authentication.userName = "anna";
                           record.authentication.password = "secret1";
                         }});
  phone.waitForLiveLobby();
  phone.waitForAnswers();
  Network& network = phone.network();
  world().timeline().skip(std::chrono::days(8));
  network.forgetRequests();
  network.answer("loginWithPlayFab", {.status = 400, .body = R"({"status": "BadRequest", "code": 400,
      "request": "LoginWithPlayFab", "error": "InvalidUsernameOrPassword", "errorCode": 1003})"});
  phone.tap("bHeaderCoin");
  EXPECT_EQ(phone.waitForAlert(1min).message, phone.t().messages.storedPasswordRefused);
  phone.answerAlert();
  phone.waitFor("bFormSubmit");
  phone.wait(30s);
  network.forgetRequests();
  phone.typeSignIn("bob", "secret2");
  phone.waitForLobby();
  phone.wait(30s);
  EXPECT_EQ(phone.alert(), nullptr) << phone.alert()->message;
  // A sign-in of its own fetches the catalogue once; the store's purchases are the store's.
  EXPECT_EQ(network.count("getPurchasedItemListener"), 0);
  EXPECT_EQ(network.count("myGetCatalog"), 1);
  EXPECT_EQ(network.count("loginWithPlayFab"), 1);
}

INSTANTIATE_TEST_SUITE_P(, LostRenewal, testing::ValuesIn(kAfterALostRenewal),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(, RenewedOpening, testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
