/*
 * Runs the last stage of a match's end: it fills a Summary, plays the coins into the header's
 * counter and answers the buttons. Two timers set the pace. The first takes the share picture and
 * starts the coins and the count, and the second enables the ways on and tells the owner through
 * onReady. The callbacks work on this object and are tied to the scope it was given, so the scope
 * must not outlive it. Each button handler stops the coin flight before it does its work.
 */
#include "match/ending/Farewell.hpp"

#include <algorithm>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Social.hpp"
#include "data/ScreenTexts.hpp"
#include "match/Table.hpp"
#include "match/controls/Plates.hpp"

namespace quillori::match {

namespace {

constexpr auto kUntilCoinsFly = 900ms;
// Counted from the coins' start, so the buttons act 4000 ms after construction.
constexpr auto kUntilButtonsAct = 3100ms;
// The count ends 50 ms times the coins plus one after it starts: 20 coins take 1050 ms, and with
// more than 61 it is still running when the buttons come alive.
constexpr auto kPerCoin = 50ms;
/// The share picture is drawn with the coins' start and written a moment later, well before it can be shared.
constexpr auto kUntilPictureSaved = 100ms;

}  // namespace

// content() and actions() run while `summary_` is being built and read the table and the reward,
// so those members must be initialised before it.
Farewell::Farewell(engine::Scope& scope, Table& table, const engine::Group& panel, Reward reward,
                   std::function<void()> onReady)
    : scope_(scope),
      table_(table),
      reward_(reward),
      favourite_(scope.child()),
      summary_(scope, table, panel, content(), actions()) {
  // Covers a scope that closes while coins are still in the air, before the second timer could
  // hide them.
  scope_.onClose([this] { table_.app.coinFlight->forceStop(false); });
  scope_.after(kUntilCoinsFly, [this] {
    // The picture is taken before the flying coins are shown and before the counter moves.
    saveSharePicture();
    table_.app.headerBar->showFlyingCoin(summary_.coinPoint());
    countReward();
  });
  scope_.after(kUntilCoinsFly + kUntilButtonsAct, [this, onReady = std::move(onReady)] {
    summary_.enableWaysOn();
    table_.app.headerBar->hideFlyingCoin();
    onReady();
  });
}

Summary::Content Farewell::content() const {
  const App& app = table_.app;
  const rules::PlayerEntry& me = table_.state().me();
  const rules::PlayerEntry& opponent = table_.state().opponent();
  return {.contestants = {{{Plates::shortName(me), app.player.authentication.picture, me.score},
                           {Plates::shortName(opponent), app.opponent.picture, opponent.score}}},
          .coinLine = coinLine(reward_.coinsWon, app.entitlements.hasDoubler, table_.texts().YOUGOTCOINS),
          .isDoubled = app.entitlements.hasDoubler,
          .isHighScore = reward_.isHighScore,
          .isOpponentQuillori = opponent.announcements.quillori > 0};
}

// The handlers capture `this`, so the object must stay at its address for as long as the summary
// can call them.
Summary::Actions Farewell::actions() {
  Summary::Actions actions{.onShare = [this](ShareKind kind) { share(kind); },
                           .onRematch = [this] { rematch(); },
                           .onLobby = [this] { goToLobby(); }};
  // Against an opponent who is not a person the handler stays empty.
  if (table_.mode().traits().isOpponentAPerson) actions.onAddFriend = [this] { addFavouriteFriends(); };
  return actions;
}

void Farewell::saveSharePicture() const {
  App& app = table_.app;
  // The whole display, the chat or the store included where they cover the table, at the window's own scale:
  // as sharp as the player sees it, and drawn from the textures that the window has, with no file read again.
  std::optional<engine::Bitmap> picture =
      app.engine.picture(app.engine.stage(), app.engine.displayPixelsPerUnit());
  const auto failed = [&app] { app.engine.log("The picture of the score could not be saved."); };
  if (!picture) return failed();
  // The shared pointer lets the callback be copied without copying the pixels.
  scope_.after(kUntilPictureSaved,
               [&app, failed, picture = std::make_shared<engine::Bitmap>(std::move(*picture))] {
                 if (!picture->save(app.engine.areas().documents / kShareScorePicture)) failed();
               });
}

void Farewell::countReward() {
  App& app = table_.app;
  // A match that ended while the player was away is in the counter already.
  const int uncounted = std::clamp(app.player.coins - app.headerBar->coins(), 0, reward_.coinsWon);
  // The sound also plays for a reward of nothing; it is left out only when coins were won and the
  // counter already has them.
  if (uncounted > 0 || reward_.coinsWon == 0) app.soundEffects->play(SoundEffects::kCoinCounter);
  scope_.after(kPerCoin, [this, uncounted] { countUp(uncounted); });
}

// Counting back from the balance keeps the end right when a share is rewarded meanwhile.
void Farewell::countUp(int coinsToCome) {
  // From a balance of 120 with 20 to come the counter shows 100, then 101, and the last call, with
  // 0, sets the full balance.
  table_.app.headerBar->setCoins(table_.app.player.coins - coinsToCome);
  if (coinsToCome > 0) scope_.after(kPerCoin, [this, coinsToCome] { countUp(coinsToCome - 1); });
}

void Farewell::share(ShareKind kind) {
  struct Channel {
    std::string_view event;
    void (Sharing::*share)(const std::string&, std::function<void()>);
  };
  // Indexed by the value of ShareKind, so the rows must keep the order of that enum.
  constexpr std::array<Channel, 3> kChannels{{{"gameplay:btnEndFB", &Sharing::shareScoreOnSocialNetwork},
                                              {"gameplay:btnEndTwitter", &Sharing::shareScoreOnMicroblog},
                                              {"gameplay:btnEndEmail", &Sharing::shareScoreByMail}}};
  const Channel& channel = kChannels[static_cast<std::size_t>(kind)];
  App& app = table_.app;
  app.coinFlight->forceStop(false);
  app.analytics->report(channel.event);
  // The answer may come much later and touches `summary_`, so it goes through the scope's guard.
  std::invoke(channel.share, *app.sharing, table_.state().room().id,
              scope_.guard([this, kind] { summary_.disableShare(kind); }));
}

void Farewell::rematch() {
  App& app = table_.app;
  // Stays on when this method returns, as the rematch is still being arranged; goToLobby() does
  // the same.
  app.engine.setActivityIndicator(true);
  app.coinFlight->forceStop(false);
  app.analytics->report("gameplay:btnEndRematch");
  table_.mode().rematch();
}

void Farewell::goToLobby() {
  App& app = table_.app;
  app.engine.setActivityIndicator(true);
  app.coinFlight->forceStop(false);
  table_.backToLobby();
}

void Farewell::addFavouriteFriends() {
  App& app = table_.app;
  app.engine.setActivityIndicator(true);
  app.coinFlight->forceStop(false);
  // Turns the indicator off for a good or a bad reply alike. A reply that carries no `isSuccess`
  // counts as a success, and only an explicit false refuses.
  const auto accepts = [&app](const services::Reply& reply) {
    app.engine.setActivityIndicator(false);
    return reply.ok() && reply.results()["isSuccess"].flagOr(true);
  };
  // A refusal lets the player press again while its re-sends are still due.
  favourite_.close();
  request(app, favourite_,
          {.number = alertNumbers::kFarewell,
           .refusedNumber = alertNumbers::kFarewellRefused,
           .alert = {.title = &data::AlertTitles::requestError,
                     .message = &data::AlertMessages::favouriteNotAdded},
           .tag = FromTag::AddFavourite,
           .accepts = accepts},
          services::Action::AddFavourite, {{"PlayFabId", table_.state().opponent().playerId}},
          [this](const services::Reply&) { summary_.showFriendAdded(); });
}

}  // namespace quillori::match
