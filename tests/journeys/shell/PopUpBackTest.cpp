// The back key while one of the game's pop-ups stands over a screen.

#include "app/Lifecycle.hpp"
#include "journeys/newgame/NewGameJourney.hpp"

namespace quillori::test {
namespace {

using engine::Key;

/// A pop-up, the taps that bring it up over a screen, and what shows that it is up.
struct PopUp {
  // Also goes into the test name and the screenshot's file name, so it keeps to letters and
  // digits, as GoogleTest asks of a parameter's name.
  std::string_view name;
  // Starts from the live lobby; it does nothing where the pop-up stands over the lobby itself.
  std::function<void(Phone&)> reachScreen;
  std::vector<std::string_view> taps;
  std::string_view marker;
  // The navigator holds this state before the taps and again once the back key has closed the
  // pop-up: a pop-up is no state of its own.
  GameState screen;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// bytes.
void PrintTo(const PopUp& popUp, std::ostream* out) {
  *out << popUp.name;
}

std::vector<PopUp> popUps() {
  // Captured by copy below, because the returned functions outlive this local.
  const auto atBackgrounds = [](Phone& phone) {
    phone.tap(data::LANGUAGE::FLAG.front().DEFAULTFILE);
    phone.arriveAt(GameState::SinglePlayer);
    phone.tap("btnEasy");
  };
  return {
      {"UpgradeOfferOverTheBackgrounds",
       [atBackgrounds](Phone& phone) {
         phone.tap("btnSinglePlayer");
         phone.arriveAt(GameState::MatchLanguage);
         atBackgrounds(phone);
       },
       {data::BACKGROUNDSELECT::BG[1].button.DEFAULTFILE},
       "btnCloseUpgradeAds",
       GameState::BackgroundSelect},
      {"PremiumOfferOverTheLobby",
       [](Phone&) {},
       {"btnUpgrade"},
       "btnCloseShopPremiumGold",
       GameState::Lobby},
  };
}

using PopUpOverTheLobby = NewGameJourney;

class PopUpBack : public NewGameJourney, public testing::WithParamInterface<PopUp> {
 protected:
  // The screen has to be reached before the pop-up's taps, and the marker has to be still before a
  // test presses a key.
  void SetUp() override {
    phone.waitForLiveLobby();
    popUp.reachScreen(phone);
    arriveAt(phone, popUp.screen);
    for (const std::string_view target : popUp.taps)
      phone.tap(target);
    phone.waitUntilStill(popUp.marker);
  }

  const PopUp& popUp = GetParam();
  Phone& phone = guest();
};

INSTANTIATE_TEST_SUITE_P(PopUps, PopUpBack, testing::ValuesIn(popUps()),
                         [](const auto& popUp) { return std::string(popUp.param.name); });

TEST_P(PopUpBack, ClosesThePopUpAndLeavesTheScreenUnderIt) {
  phone.key(Key::Back);
  phone.waitUntilGone(popUp.marker);
  EXPECT_EQ(phone.app.navigator().state(), popUp.screen);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_FALSE(phone.sees(popUp.marker));
  phone.screenshot(fmt::format("backKeyClosed{}", popUp.name));

  // The screen has the key again, and walks back with nothing left over it.
  for (int presses = 0; phone.app.navigator().state() != GameState::Lobby && presses < 4; ++presses) {
    // Taken before the key, so that the wait below sees the change even if the press moves the
    // navigator at once. Over the lobby the loop never runs.
    const GameState from = phone.app.navigator().state();
    phone.key(Key::Back);
    phone.waitFor([&] { return phone.app.navigator().state() != from; });
    phone.arriveAt(phone.app.navigator().state());
    EXPECT_FALSE(phone.sees(popUp.marker)) << "after " << presses + 1 << " more";
  }
  phone.arriveAt(GameState::Lobby);
  phone.key(Key::Back);
  EXPECT_EQ(phone.waitForAlert().message, phone.t().messages.quit);
  phone.answerAlert(1);
  EXPECT_FALSE(phone.sees(popUp.marker));
}

// Two layers need two presses: the first removes only the alert and leaves the marker, the second
// closes the pop-up.
TEST_P(PopUpBack, AnAlertOverThePopUpTakesTheKeyFirst) {
  phone.app.lifecycle->askWhenExit();
  phone.waitForAlert();
  phone.key(Key::Back);
  EXPECT_EQ(phone.alert(), nullptr);
  EXPECT_TRUE(phone.sees(popUp.marker));
  phone.key(Key::Back);
  phone.waitUntilGone(popUp.marker);
  EXPECT_EQ(phone.app.navigator().state(), popUp.screen);
  EXPECT_FALSE(phone.sees(popUp.marker));
}

TEST_F(PopUpOverTheLobby, TheBackKeyClosesTheDictionaryOffer) {
  Phone& anna = guest();
  // The match is made behind the running game's back, and the restart lets the lobby load it. Its
  // language is what brings up the offer when the match is tapped.
  runningGame(world(), anna.account(), world().newAccount("Bob"), rules::Language::Indonesian);
  restart(anna);
  arriveAt(anna, GameState::Lobby);
  anna.tap("btnYourTurn");
  anna.waitUntilStill("btnCloseDwnldDict");
  anna.key(Key::Back);
  anna.waitUntilGone("btnCloseDwnldDict");
  EXPECT_EQ(anna.alert(), nullptr);
  EXPECT_FALSE(anna.sees("btnCloseDwnldDict"));
  EXPECT_TRUE(anna.canReach("btnYourTurn"));
}

}  // namespace
}  // namespace quillori::test
