#include "LobbyJourney.hpp"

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

INSTANTIATE_TEST_SUITE_P(, RenewedOpening, testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
