/*
 * Draws the rows that start the ways to earn coins, and takes the coin picture off a row once the
 * account has been paid for it. Opening enters the state and builds the view, which draws from the
 * player record at once and then asks the back-end for newer marks. Whether the lobby must be
 * loaded again is settled at opening and travels inside the back callback to the leaving step.
 */
#include "economy/EarnCoin.hpp"

#include "app/App.hpp"
#include "app/Holdings.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Social.hpp"
#include "data/layout/EarnCoin.hpp"

namespace quillori {

using namespace data::EARNCOIN;

class EarnCoin::View : public MenuFrame {
 public:
  View(engine::Scope& scope, App& app, std::function<void()> onBack)
      : MenuFrame(app, scope, HeaderGroup::EarnCoin, {.onBack = std::move(onBack)}), app_(app) {
    const PlayerRecord::SocialMarks& marks = app.player.social;
    following_ = addRow(0, marks.followedOnMicroblog, [&app] { app.sharing->followGameOnMicroblog(); });
    recommending_ = addRow(1, marks.sharedOnMicroblog, [&app] { app.sharing->shareGameOnMicroblog(); });
    // These two rows pass false, so they show their coins however often they are used, and nobody
    // needs to keep their pictures.
    addRow(2, false, [&app] { app.sharing->inviteFriends(); });
    addRow(3, false, [&app] { app.advertising->showVideoReward(); });
    // Asked last, when both handles are set, because the reply removes the coins through them.
    askWhatWasPaid(scope);
  }

 private:
  /// Another device of the account may have been paid since this one's lobby loaded: a row offers coins
  /// only while the services have not paid them.
  void askWhatWasPaid(engine::Scope& scope) {
    request(app_, scope, {.keepsCounter = true, .endsSilently = true}, services::Action::GetLobby, {},
            [this, &scope](const services::Reply& reply) {
              // Must come before the checks below, which read the marks from the player record and
              // not from the reply.
              takePaidRewards(app_, reply.results()["paidRewards"]);
              takeHoldings(app_, scope, reply);
              const PlayerRecord::SocialMarks& marks = app_.player.social;
              if (marks.followedOnMicroblog) following_.remove();
              if (marks.sharedOnMicroblog) recommending_.remove();
            });
  }

  /// Answers the row's coins, which a paid row has not.
  engine::Image addRow(std::size_t index, bool isPaid, std::function<void()> action) {
    const data::ButtonRecord& record = SOCIAL[index].button;
    // Tops lie 1.2 row heights apart: with a height of 50, row 2 starts 120 below row 0. The
    // button is placed by its centre, hence the half height added below.
    const float top = area.top + 0.07F * app_.metrics.H + 1.2F * record.H * static_cast<float>(index);
    const engine::Button row =
        widgets::createButton(app_, root, record, {.x = app_.metrics.HW, .y = top + record.H / 2},
                              {.onRelease = std::move(action)});
    widgets::createLines(row, app_.texts().TEXT.EARNCOIN[index],
                         {.x = -0.29F * record.W, .y = -2, .anchor = engine::kLeft}, kOnPanel, 1.25F);
    if (isPaid) return {};
    return widgets::createImage(row, SOCIAL[index].COINS, {.x = 0.39F * record.W, .y = -2});
  }

  App& app_;
  engine::Image following_;
  engine::Image recommending_;
};

EarnCoin::EarnCoin(App& app) : EarnCoinScreen(app), view_(app.scope) {}

void EarnCoin::open(bool isLobbyStale) {
  app_.navigator().enter(GameState::EarnCoin);
  view_.open(app_, [this, isLobbyStale] { leave(isLobbyStale); });
  initVideoRewards();
}

void EarnCoin::initVideoRewards() {
  constexpr std::time_t kHour = 3600;
  PlayerRecord::VideoCount& videos = app_.player.rewardedVideos;
  videos.seen = 0;
  if (app_.engine.wallTime() - videos.since > kHour) app_.saveRecord();
}

void EarnCoin::backKey() {
  if (view_) view_->back();
}

void EarnCoin::leave(bool isLobbyStale) {
  // A video started from here may have paused the music, so leaving turns it on again however the
  // video ended.
  app_.soundEffects->resumeMusic();
  // Closes the view whose callback led here, which is why the flag comes as a value of its own.
  hide();
  if (!isLobbyStale) return app_.lobby->show();
  app_.loadingOverlay->show();
  app_.navigator().moveTo(GameState::Lobby);
  app_.lobby->loadLobby();
}

}  // namespace quillori
