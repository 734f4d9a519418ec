/*
 * Builds the menu for a new match: a grid of two by two buttons with the favourites panel under
 * it. A favourite is challenged only after checkInvitable() has answered Yes, and the random
 * search starts only after a reply about the player's own state. Both then hide the menu and hand
 * over to `gameStart`. The friend list needs an access token, so without one the player is asked
 * to link an account instead. The checks and alerts run in the scope of the open view.
 */
#include "newgame/CreateGame.hpp"

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Invitable.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/Ways.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Settings.hpp"
#include "app/screens/Social.hpp"
#include "data/layout/CreateGame.hpp"
#include "newgame/FavouriteList.hpp"
#include "newgame/UserInfo.hpp"

namespace quillori {
namespace {

using namespace data::CREATEGAME;

// The first button stands for all four: rows, gaps and captions are measured by it.
constexpr engine::Size kButton = sizeOf(BUTTON[0]);
// Captions begin a tenth of the button's width left of its centre and run to the right from there.
constexpr float kCaptionX = -0.1F * kButton.width;
/// The title and the two lines under it, from a button's centre, in button heights.
constexpr std::array kCaptionY{-0.2F, 0.05F, 0.22F};

}  // namespace

class CreateGame::View {
 public:
  // `frame` has to be declared before `favourites_`, because rowTop() and gap() read its area
  // while the panel is being placed. The panel hangs half a gap lower than a third row would,
  // which leaves one and a half gaps above it and half a gap below.
  View(engine::Scope& scope, App& app)
      : frame(app, scope, HeaderGroup::CreateGame, {.onBack = [this] { leave(); }}),
        scope_(scope),
        app_(app),
        favourites_(app, scope,
                    frame.root.addGroup({.x = app.metrics.HW, .y = rowTop(2) + (gap() + BAR.H) / 2}),
                    [this](const Opponent& player) { challenge(player); }) {
    addButton(0, [this] { openSocialFriends(); });
    addButton(1, [this] { openSearch(); });
    addButton(2, [this] { findRandomOpponent(); });
    addButton(3, [this] { openTutorial(app_); });
  }

  const MenuFrame frame;

 private:
  // Two rows and the panel share the height with four gaps. With an area of 1000, buttons of 200
  // and a panel of 400 a gap is 50, and rowTop(1) lies 300 below the area's top.
  float gap() const { return (frame.area.height() - 2 * kButton.height - BAR.H) / 4; }
  float rowTop(std::size_t row) const {
    return frame.area.top + gap() + static_cast<float>(row) * (kButton.height + gap());
  }

  // Even indices go left and odd ones right, two to a row: index 2 is the left button of the
  // second row. The index also picks the picture and the captions, so the calls in the constructor
  // have to match the order of both tables.
  void addButton(std::size_t index, std::function<void()> action) {
    const float x = app_.metrics.HW + (index % 2 == 0 ? -1 : 1) * app_.metrics.W / 4;
    const engine::Button button = widgets::createButton(app_, frame.root, BUTTON[index],
                                                        {.x = x, .y = rowTop(index / 2) + kButton.height / 2},
                                                        {.onRelease = std::move(action)});
    for (std::size_t line = 0; line < kCaptionY.size(); ++line) {
      widgets::createText(button, app_.texts().TEXT.CREATEBTN[index][line],
                          {.x = kCaptionX, .y = kCaptionY[line] * kButton.height, .anchor = engine::kLeft},
                          kOnPanel);
    }
  }

  // The loading overlay covers the menu while the answer is awaited. Anything but Yes is explained
  // to the player and leaves the menu open.
  void challenge(const Opponent& player) {
    chooseOpponent(app_, player);
    app_.loadingOverlay->show();
    checkInvitable(app_, scope_, {.number = alertNumbers::kCreateGameChallenge}, [this](Invitable answer) {
      if (answer != Invitable::Yes) return explainRefusal(app_, scope_, answer);
      app_.createGame->hide();
      app_.gameStart->newGameAgainstOpponent();
    });
  }

  void openSocialFriends() {
    if (app_.player.socialIdentity.accessToken.empty()) return askToLink();
    app_.createGame->hide();
    app_.navigator().moveTo(GameState::FriendList);
    app_.loadingOverlay->show();
    app_.friendList->show();
  }

  void askToLink() {
    // In the order of the captions below, since the callback compares the pressed button's index
    // with these.
    enum Button { kYes, kNo };
    const data::Texts& t = app_.texts();
    scope_.alert({t.titles.socialLoginNeeded,
                  alertNumbers::prefix(alertNumbers::kCreateGameNeedsLink) + t.messages.socialLinkNeeded,
                  {"YES", "NO"},
                  [this](int button) {
                    // The outcome of linking is ignored here, so this callback does not go on to
                    // the friend list.
                    if (button == kYes) app_.socialSignIn->link(scope_, LinkEntry::CreateGame, [](bool) {});
                  }});
  }

  void openSearch() {
    app_.createGame->hide();
    app_.searchFriend->show();
  }

  void findRandomOpponent() {
    app_.analytics->report("creategame:btnRandomFriend");
    // The search asks again once it has found somebody, so any answer will do here.
    checkOwnInvitable(app_, scope_, alertNumbers::kCreateGameRandomPause,
                      {.number = alertNumbers::kCreateGameRandom, .accepts = anyReply},
                      [this](const services::Reply&) {
                        app_.createGame->hide();
                        app_.gameStart->newRandomGame();
                      });
  }

  void leave() {
    app_.createGame->hide();
    app_.matchLanguage->show();
  }

  engine::Scope& scope_;
  App& app_;
  FavouriteList favourites_;
};

CreateGame::CreateGame(App& app) : CreateGameScreen(app), view_(app.scope) {}

void CreateGame::show() {
  app_.navigator().enter(GameState::CreateGame);
  // An opponent without a social id gets no portrait fetched later, so a picture from an earlier
  // match could otherwise turn up on the versus screen.
  app_.opponent.picture = kDefaultPicture;
  view_.open(app_);
}

void CreateGame::hide() {
  view_.close();
}

void CreateGame::backKey() {
  if (view_) view_->frame.back();
}

}  // namespace quillori
