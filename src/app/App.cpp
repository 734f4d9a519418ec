#include "app/App.hpp"

#include "app/Analytics.hpp"
#include "app/HeaderBar.hpp"
#include "app/Journal.hpp"
#include "app/Lifecycle.hpp"
#include "app/Loading.hpp"
#include "app/Login.hpp"
#include "app/SaveFile.hpp"
#include "app/Settings.hpp"
#include "app/SoundEffects.hpp"
#include "app/Splash.hpp"
#include "app/screens/Account.hpp"
#include "services/HttpBackend.hpp"

namespace quillori {
namespace {

data::Metrics metricsOf(const engine::Device& device) {
  const auto [top, left, bottom, right] = device.safeArea;
  return data::Metrics::of({device.content.width, device.content.height},
                           {device.screen.width, device.screen.height}, {top, left, bottom, right});
}

Layers layersIn(const engine::Group& root) {
  return {root.addGroup(), root.addGroup(), root.addGroup(), root.addGroup()};
}

}  // namespace

App::App(engine::Engine& engine, const Settings& settings, std::uint64_t seed)
    : engine(engine),
      settings(settings),
      metrics(metricsOf(engine.device())),
      layers(layersIn(engine.stage())),
      scope(engine),
      session(scope.child()),
      random(seed),
      backend(std::make_unique<services::HttpBackend>(settings.serverUrl, settings.identifiers.titleId)),
      player(newPlayerRecord(engine.country(), engine.wallTime())),
      saveFile_(std::make_unique<SaveFile>(engine.areas().documents, settings.savePassPhrase)) {
  followAppLanguage();
  wire<Lifecycle>(lifecycle);
  wire<Splash>(splash);
  wire<Journal>(journal);
  wire<Login>(login);
  wire<HeaderBar>(headerBar);
  wire<LoadingOverlay>(loadingOverlay);
  wire<BotThinking>(botThinking);
  wire<SoundEffects>(soundEffects);
  wire<Analytics>(analytics);
}

App::~App() {
  // Clean-ups may call other modules, so they run while all are still there.
  scope.close();
  while (!modules_.empty()) {
    modules_.pop_back();
  }
}

void App::followAppLanguage() {
  texts_ = &data::textsFor(player.selection.appLanguage);
}

void App::enter(GameState state) {
  gameState = state;
  analytics->playerEvent("application:area_changed");
  analytics->logScreenName();
}

void App::stopWaiting() {
  engine.setActivityIndicator(false);
  loadingOverlay->hide();
}

void App::start() {
  std::optional<PlayerRecord> stored;
  try {
    stored = saveFile_->loadData(player);
  } catch (const std::runtime_error& error) {
    engine.log(error.what());
  }
  if (stored) {
    player = std::move(*stored);
  } else {
    saveRecord();
  }
  followAppLanguage();
  for (const auto& module : modules_) {
    module->onStart();
  }
}

void App::saveRecord() {
  try {
    saveFile_->saveData(player);
  } catch (const std::runtime_error& error) {
    engine.log(std::string("The player record was not saved: ") + error.what());
  }
}

void App::signOut() {
  session.close();
  for (const auto& module : modules_) {
    module->onSignOut();
  }
  PlayerRecord fresh = newPlayerRecord(engine.country(), engine.wallTime());
  fresh.ratingState = std::move(player.ratingState);
  fresh.unknown = std::move(player.unknown);
  fresh.unnamedGuest = std::move(player.unnamedGuest);
  fresh.signedOutRecord = std::move(player.signedOutRecord);
  fresh.journal = std::move(player.journal);
  player = std::move(fresh);
  turnQueue = {};
  entitlements = {};
  soundEffects->applyPlayerChoices();
  saveRecord();
  followAppLanguage();
}

void App::signOutToAccountMenu(bool forLostConnection) {
  // Only a record that was signed in is kept: one on its way in would replace what an earlier one kept.
  if (forLostConnection && player.authentication.isSignedIn) {
    PlayerRecord kept = player;
    kept.signedOutRecord.clear();
    kept.journal.clear();
    // What the device knows, but no way into the account: the next sign-in brings its own.
    kept.authentication = {.playerId = player.authentication.playerId};
    kept.socialIdentity = {};
    player.signedOutRecord = recordText(kept);
  }
  signOut();
  headerBar->hide();
  accountMenu->show();
}

void App::takeBackSignedOutRecord() {
  const std::string kept = std::exchange(player.signedOutRecord, {});
  std::optional<PlayerRecord> earlier = kept.empty() ? std::nullopt : readRecordText(kept, player);
  if (!earlier || earlier->authentication.playerId != player.authentication.playerId) return;
  // The sign-in that has just been made is the way into the account from now on.
  earlier->authentication = player.authentication;
  earlier->socialIdentity = player.socialIdentity;
  earlier->unnamedGuest = player.unnamedGuest;
  earlier->signedOutRecord.clear();
  earlier->journal = std::move(player.journal);
  player = std::move(*earlier);
  soundEffects->applyPlayerChoices();
  followAppLanguage();
}

}  // namespace quillori
