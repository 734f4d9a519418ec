#include "app/App.hpp"

#include <algorithm>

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

const char* nameOf(SignOutCause cause) {
  switch (cause) {
    case SignOutCause::Asked: return "asked for";
    case SignOutCause::LostConnection: return "lost connection";
    case SignOutCause::RefusedPassword: return "refused password";
    case SignOutCause::ExpiredToken: return "expired social token";
    case SignOutCause::RefusedGuest: return "refused guest";
    case SignOutCause::SignInFailed: return "failed sign-in";
    case SignOutCause::RefusedAccountInfo: return "refused account information";
    case SignOutCause::NoWayIn: return "no way into the account";
  }
  return "unknown";
}

/// The account of a kept record; empty for a text that holds none.
std::string keptPlayerId(const std::string& text) {
  const std::optional<PlayerRecord> kept = readRecordText(text, {});
  return kept ? kept->authentication.playerId : std::string();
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
  std::vector<std::string> dropped;
  toldMoves = ToldMoves::read(player.toldMoves, dropped);
  for (const std::string& reason : dropped) {
    engine.log("A move told of is forgotten: " + reason);
  }
  for (const auto& module : modules_) {
    module->onStart();
  }
}

void App::saveRecord() {
  player.toldMoves = toldMoves.text();
  try {
    saveFile_->saveData(player);
  } catch (const std::runtime_error& error) {
    engine.log(std::string("The player record was not saved: ") + error.what());
  }
}

void App::signOut(SignOutCause cause) {
  engine.log(std::string("Signed out: ") + nameOf(cause));
  keepSignedOutRecord();
  session.close();
  for (const auto& module : modules_) {
    module->onSignOut();
  }
  PlayerRecord fresh = newPlayerRecord(engine.country(), engine.wallTime());
  fresh.ratingState = std::move(player.ratingState);
  fresh.unknown = std::move(player.unknown);
  fresh.unnamedGuest = std::move(player.unnamedGuest);
  fresh.signedOutRecords = std::move(player.signedOutRecords);
  fresh.journal = std::move(player.journal);
  fresh.switches.isMusicPaused = player.switches.isMusicPaused;
  // Whoever did not ask to leave hears and reads the game as before, up to the next sign-in and after it.
  if (cause != SignOutCause::Asked) {
    fresh.selection.appLanguage = player.selection.appLanguage;
    fresh.switches = player.switches;
    fresh.switches.notificationsOn = PlayerRecord::Switches{}.notificationsOn;
  }
  turnQueue = {};
  entitlements = {};
  takeUp(std::move(fresh));
  saveRecord();
  headerBar->hide();
  accountMenu->show();
}

void App::keepSignedOutRecord() {
  // A record on its way in would replace what its account kept here earlier.
  const std::string id = player.authentication.playerId;
  if (!player.authentication.isSignedIn || id.empty()) return;
  // A sign-in from the account menu that stops short has not yet taken up the account's record: the one in
  // force is the menu's own, and what was kept for the account waits for its next sign-in.
  if (navigator().state() == GameState::AccountMenu) return;
  PlayerRecord kept = player;
  kept.signedOutRecords.clear();
  kept.journal.clear();
  kept.toldMoves.clear();
  // What the device knows, but no way into the account: the next sign-in brings its own.
  kept.authentication = {.playerId = id};
  kept.socialIdentity = {};
  kept.unnamedGuest.clear();
  std::vector<std::string>& records = player.signedOutRecords;
  std::erase_if(records, [&id](const std::string& text) { return keptPlayerId(text) == id; });
  records.push_back(recordText(kept));
  if (records.size() > kSignedOutRecordCount) {
    records.erase(records.begin(), records.end() - kSignedOutRecordCount);
  }
}

void App::takeBackSignedOutRecord() {
  std::vector<std::string> records = std::move(player.signedOutRecords);
  const auto found = std::ranges::find_if(
      records, [this](const std::string& text) { return keptPlayerId(text) == playerId(); });
  if (found == records.end()) {
    player.signedOutRecords = std::move(records);
    return;
  }
  PlayerRecord earlier = *readRecordText(*found, newPlayerRecord(engine.country(), engine.wallTime()));
  records.erase(found);
  // The sign-in that has just been made is the way into the account from now on.
  earlier.authentication = player.authentication;
  earlier.socialIdentity = player.socialIdentity;
  earlier.unnamedGuest = player.unnamedGuest;
  earlier.ratingState = player.ratingState;
  earlier.signedOutRecords = std::move(records);
  earlier.journal = std::move(player.journal);
  earlier.switches.isMusicPaused = player.switches.isMusicPaused;
  takeUp(std::move(earlier));
}

void App::takeUp(PlayerRecord record) {
  player = std::move(record);
  soundEffects->followRecord();
  followAppLanguage();
}

}  // namespace quillori
