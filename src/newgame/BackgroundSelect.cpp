/*
 * Lays the backgrounds out as a scrolling grid and, once one is chosen, prepares the versus
 * screen. An open tile is chosen at once, while a locked one brings up the upgrade offer. Against
 * a bot the intro follows directly. An online match first goes through a chain of requests, each
 * started by the reply to the one before: the background for the room unless the match is new,
 * then the opponent's account, then a portrait if the account has a social id. The chain runs in
 * `preparation_`, which hide() closes together with the view.
 */
#include "newgame/BackgroundSelect.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/Portrait.hpp"
#include "app/Retry.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "data/layout/BackgroundSelect.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "newgame/UserInfo.hpp"

namespace quillori {
namespace {

using namespace data::BACKGROUNDSELECT;
using services::Reply;

// Background numbers index BG directly, so a tile table of another length has to stop the build.
static_assert(BG.size() == kBackgroundCount);

constexpr int kColumns = 3;
/// Between the columns' centres, as a share of the width.
constexpr float kColumnStep = 0.31F;
// Downwards from the tile's centre, which puts the key in the lower part of the locked picture.
constexpr float kKeyY = 0.34F * kTile.H;

}  // namespace

class BackgroundSelect::View {
 public:
  View(engine::Scope& scope, App& app, BackgroundSelect& screen)
      : frame(app, scope, HeaderGroup::BackgroundSelect, {.onBack = [this] { leave(); }}, 0ms),
        app_(app),
        screen_(screen) {
    // Three rows use up only four of the five gaps, so the top of a fourth row shows below them.
    // With an area 1000 high and tiles of 250 the gap is 50: the third row ends at 900 and the
    // fourth begins at 950.
    const float gap = (frame.area.height() - 3 * kTile.H) / 5;
    const float belowArea = app.metrics.bottomInset;
    // The list reaches below the area by the bottom inset, so tiles scroll on through that strip.
    // The end padding grows by the same amount, or the last row could not be scrolled clear of it.
    const auto list = engine::ScrollView::create(frame.root,
                                                 {.size = {app.metrics.W, frame.area.height() + belowArea},
                                                  .friction = 0.95F,
                                                  .showBar = false,
                                                  .endPadding = gap + belowArea},
                                                 {.y = frame.area.top});
    // Tile 5 is in column 2 and row 1: its centre lies 0.31 of the width right of the middle, and
    // two gaps and one and a half tiles down.
    for (int i = 0; i < std::ssize(BG); ++i) {
      addTile(list.content(), i,
              {.x = app.metrics.HW + static_cast<float>(i % kColumns - 1) * kColumnStep * app.metrics.W,
               .y = gap + kTile.H / 2 + static_cast<float>(i / kColumns) * (kTile.H + gap)});
    }
    // Has to follow the loop, since addTile() is what fills `locks_`.
    updateThemeLocks();
  }

  // Only the pictures change here. A tile's button asks isOpen() at each press, so a background
  // unlocked while the tiles are shown needs no rebuilding of the list.
  void updateThemeLocks() const {
    for (int i = 0; i < std::ssize(locks_); ++i) {
      locks_[i].setVisible(!isOpen(i));
    }
  }

  const MenuFrame frame;

 private:
  // Background 0 is open to everybody, whatever its flag says.
  bool isOpen(int background) const { return background == 0 || app_.player.unlockedBackgrounds[background]; }

  void addTile(const engine::Group& parent, int background, const engine::Placement& at) {
    const auto choose = [this, background] {
      if (isOpen(background)) return screen_.chooseBackground(background);
      app_.offers->showUpgradeOffer();
    };
    const Tile& tile = BG[background];
    // The locked picture and the key share a group of their own on the button, so one setVisible()
    // hides both and leaves the tile itself in place.
    locks_[background] =
        widgets::createButton(app_, parent, tile.button, at, {.onRelease = choose}).addGroup();
    widgets::createImage(locks_[background], tile.locked);
    widgets::createImage(locks_[background], LOCKED, {.y = kKeyY});
  }

  // Back by the match being prepared: the menu that the store or a notification was last opened from
  // says nothing of it.
  void leave() {
    screen_.hide();
    const auto& selection = app_.player.selection;
    if (selection.opponentFrom == OpponentFrom::Bot) return app_.singlePlayer->show();
    if (selection.matchEntry == MatchEntry::New) return app_.createGame->show();
    // What is left is a resumed match, which came from a room and goes back to the lobby.
    app_.loadingOverlay->show();
    app_.lobby->loadLobby();
  }

  App& app_;
  BackgroundSelect& screen_;
  std::array<engine::Group, BG.size()> locks_;
};

// The requests get a child scope, so that closing them leaves the session itself open.
BackgroundSelect::BackgroundSelect(App& app)
    : BackgroundSelectScreen(app), view_(app.scope), preparation_(app.session.child()) {}

void BackgroundSelect::show() {
  hide();
  app_.navigator().enter(GameState::BackgroundSelect);
  view_.open(app_, *this);
}

void BackgroundSelect::hide() {
  view_.close();
  preparation_.close();
}

void BackgroundSelect::backKey() {
  if (view_) view_->frame.back();
}

void BackgroundSelect::updateThemeLocks() {
  if (view_) view_->updateThemeLocks();
}

// hide() closes `preparation_` too, so it has to come before the requests below are started there.
void BackgroundSelect::chooseBackground(int background) {
  hide();
  auto& selection = app_.player.selection;
  selection.background = background;
  if (selection.opponentFrom == OpponentFrom::Bot) return app_.matchIntro->show();
  app_.loadingOverlay->show();
  // Before a new match, `App::room` may still hold a room that the lobby dealt with.
  if (selection.matchEntry == MatchEntry::New) return fetchOpponent();
  // The choice is sent counted from 1, so background 0 goes out as 1. Since a refusal is accepted
  // as a reply as well, it does not hold up the rest of the preparation. The room is the one that
  // resumeOnlineGame() has already read.
  request(app_, preparation_, {.accepts = anyReply}, services::Action::SetBackground,
          {{"roomid", app_.room.value().id}, {"bgIdx", background + 1}},
          [this](const Reply&) { fetchOpponent(); });
}

void BackgroundSelect::fetchOpponent() {
  request(app_, preparation_, {.number = alertNumbers::kBackgrounds},
          services::backendCalls::getUserAccountInfo(app_.ticket(), app_.opponent.playerId),
          [this](const Reply& reply) {
            app_.opponent.socialId = readUserInfo(reply.data()["UserInfo"]).socialId;
            // Without a social id there is no portrait to look for, and the intro opens with the
            // picture left as it is.
            app_.opponent.socialId.empty() ? app_.matchIntro->show() : fetchPicture();
          });
}

void BackgroundSelect::fetchPicture() {
  // A download that brings no picture is reported as failed and does not open the intro; what
  // follows is up to retry().
  retry(app_, preparation_, {.number = alertNumbers::kBackgroundPicture}, [this](const Attempt& attempt) {
    downloadPortrait(app_, preparation_, portraitUrl(app_, app_.opponent.socialId), app_.opponent.playerId,
                     [this, attempt](const std::optional<std::string>& picture) {
                       if (!picture) return attempt.failed();
                       attempt.succeeded();
                       app_.opponent.picture = *picture;
                       app_.matchIntro->show();
                     });
  });
}

// Goes back to the tiles, whatever was being waited for. show() closes the pending requests first,
// so the player simply chooses again.
void BackgroundSelect::recover(FromTag) {
  app_.stopWaiting();
  show();
}

}  // namespace quillori
