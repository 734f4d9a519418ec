/*
 * Plays the game through a test phone, by the same touches that a player would make, and counts
 * what it holds on to. playMatch and visitEveryScreen both set out from the lobby and lead back to
 * it, so they can be repeated in any order. Between touches they wait for the expected state, let
 * the screen settle and draw a frame. Loops that look for a way out have a limit and throw when it
 * is reached, so that a lost path ends the run instead of hanging it.
 */
#include "Rounds.hpp"

#include <algorithm>
#include <array>
#include <fstream>

#include <malloc.h>
#include <unistd.h>

#include "BareLoop.hpp"
#include "BareWindow.hpp"
#include "app/MenuFrame.hpp"
#include "data/layout/BackgroundSelect.hpp"
#include "data/layout/Language.hpp"
#include "engine/core/Core.hpp"
#include "services/BackendCalls.hpp"
#include "support/Games.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::bench {
namespace {

using test::Phone;

/// What may stand between the end of a match and the lobby, in the order in which it is closed.
constexpr std::array<std::string_view, 6> kBetweenMatchAndLobby{
    "btnNOCharge", "adClose", "ads2BtnClose", "btnRateNo", "btnEndContinueClick", "btnEndMainMenu"};

/// The player's name and password on the social network.
constexpr std::string_view kName = "Anna";
constexpr std::string_view kPassword = "secret1";

/// What may open over the lobby after signing in: the help, since a sign-out forgets that it has been seen,
/// and the request for a rating.
constexpr std::array<std::string_view, 2> kOverLobby{"btnHelpClose", "btnRateNo"};
/// Until such a panel has come in and takes touches.
constexpr auto kSettlesOverLobby = 1500ms;

/// What leads from a screen towards the lobby; the first that can be reached is taken.
constexpr std::array<std::string_view, 3> kWaysBack{"btnNOCharge", "bFormClose", "bHeaderBack"};

// One trip from the lobby to a screen. None of its taps is optional: each has to become reachable
// before the trip goes on.
struct Visit {
  std::string_view name;
  /// Tapped in turn from the lobby, each waited for.
  std::vector<std::string_view> taps;
  // For a panel that opens over the lobby this is Lobby itself, so the state does not tell that
  // the panel is there; waiting for its closer does.
  GameState arrival;
  /// Tapped in turn to close what opens over the lobby.
  std::vector<std::string_view> closers = {};
};

// The flag's picture file also serves as the id by which its button is tapped.
std::string_view englishFlag() {
  return data::LANGUAGE::FLAG[static_cast<std::size_t>(rules::Language::English)].DEFAULTFILE;
}

std::vector<Visit> visits() {
  return {
      {"store", {"bHeaderCoin"}, GameState::Store},
      {"free coins", {"bHeaderCoin", "btnFreeCoin"}, GameState::EarnCoin},
      {"premium offer", {"btnUpgrade"}, GameState::Lobby, {"btnCloseShopPremiumGold"}},
      {"statistics", {"btnStat"}, GameState::Statistics},
      {"leaderboards", {"btnGC"}, GameState::Achievements},
      {"settings", {"btnSetting"}, GameState::SettingsMenu},
      {"credits", {"btnSetting", "btnCredits"}, GameState::Credits},
      {"game language", {"btnSetting", "btnLanguageSelection"}, GameState::AppLanguage},
      {"sign-in and forgotten password",
       {"btnSetting", "btnLoginQuillori", "bPlayfabSignin", "bFormForgot"},
       GameState::Forgot},
      {"sign-up", {"btnSetting", "btnLoginQuillori", "bPlayfabSignup"}, GameState::SignUp},
      {"new game", {"bHeaderNewGame", englishFlag()}, GameState::CreateGame},
      {"player search", {"bHeaderNewGame", englishFlag(), "btnSearchFriend"}, GameState::SearchFriend},
      {"friend list", {"bHeaderNewGame", englishFlag(), "btnFBFriend"}, GameState::FriendList},
      {"tutorial", {"bHeaderNewGame", englishFlag(), "btnTutorial"}, GameState::Tutorial},
      {"single player", {"btnSinglePlayer", englishFlag()}, GameState::SinglePlayer},
      {"online match", {"btnYourTurn"}, GameState::OnlineMatch},
      {"match chat", {"btnYourTurn", "btnNOCharge", "bHeaderChat"}, GameState::MatchChat},
  };
}

// The second number in statm is the resident size in pages: 12800 pages of 4096 bytes are 50 MB.
std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

Rounds::Rounds() : phone_(member()), player_(phone_, phone_.app) {
  // What the rounds hold is set beside a bare window, so the game draws into one of the same size.
  phone_.engine().core().ownCanvas = engine::Canvas::offscreen(kBareWindowWidth, kBareWindowHeight);
}

// Logs in twice, as the second needs the first: the social network gives a token, and the token
// gives the player's id and session ticket. The phone's record gets the same token and social id
// before the game is taken to the lobby.
Phone& Rounds::member() {
  const services::Reply social =
      world().call(services::Call("/social/login", {{"name", kName}, {"password", kPassword}}));
  const std::string token = social.data()["accessToken"].text();
  const services::Reply login = world().call(services::backendCalls::loginWithFacebook(token));
  const test::Account anna{login.data()["PlayFabId"].text(), login.data()["SessionTicket"].text(),
                           std::string(kName)};
  // Gives the player a match in progress against a second account, for the visits that go through
  // btnYourTurn.
  test::runningGame(world(), anna, world().newAccount("Bo"));
  Phone& phone = phoneOf(anna, {.record = [token, id = social.data()["id"].text()](PlayerRecord& record) {
                           record.socialIdentity.accessToken = token;
                           record.authentication.socialId = id;
                         }});
  phone.waitForLobby();
  return phone;
}

void Rounds::signIn() {
  phone_.tap("bFacebookSignin");
  phone_.fill("socialName", kName);
  phone_.fill("socialPassword", kPassword);
  phone_.tap("sheetConfirm");
  phone_.waitForLobby();
  // One panel may follow another, so after each one closed it waits and looks again. Only a pass
  // that finds nothing to close counts as done.
  for (int step = 0; step < 5; ++step) {
    phone_.wait(kSettlesOverLobby);
    const auto closer = std::ranges::find_if(kOverLobby, [&](auto id) { return phone_.canReach(id); });
    if (closer == kOverLobby.end()) return;
    phone_.tap(*closer);
  }
  throw std::runtime_error("The lobby stays covered after signing in");
}

void Rounds::arrive(GameState state) {
  phone_.waitForState(state);
  phone_.wait(MenuFrame::kEntryDelay);
  drawFrame(phone_.engine());
}

void Rounds::backToLobby() {
  for (int step = 0; phone_.app.navigator().state() != GameState::Lobby; ++step) {
    if (step == 20) throw std::runtime_error("The way back to the lobby is lost");
    // An alert is dealt with before anything else, by its last button: of three, the one with
    // index 2.
    if (phone_.alert()) {
      phone_.answerAlert(static_cast<int>(phone_.alert()->buttons.size()) - 1);
    } else if (phone_.app.navigator().state() == GameState::AccountMenu) {
      // The account menu is left forwards, by signing in again, which ends in the lobby.
      signIn();
    } else {
      // The order of kWaysBack decides when several can be reached: an offer or a form is closed
      // before the screen's own back button is used.
      const auto way = std::ranges::find_if(kWaysBack, [&](auto id) { return phone_.canReach(id); });
      phone_.tap(way != kWaysBack.end() ? *way : "bHeaderBack");
    }
    phone_.wait(MenuFrame::kEntryDelay);
    drawFrame(phone_.engine());
  }
  arrive(GameState::Lobby);
}

void Rounds::tapOnceSettled(std::string_view id) {
  // What pops in takes no touches until it has settled.
  phone_.waitFor([&] { return phone_.canReach(id); });
  phone_.wait(MenuFrame::kEntryDelay);
  phone_.tap(id);
  phone_.wait(MenuFrame::kEntryDelay);
  drawFrame(phone_.engine());
}

void Rounds::visitEveryScreen() {
  for (const Visit& visit : visits()) {
    arrive(GameState::Lobby);
    for (const std::string_view tap : visit.taps) {
      tapOnceSettled(tap);
    }
    arrive(visit.arrival);
    // Has to come before backToLobby, which goes by the state alone: with a panel open over the
    // lobby it would find nothing to do and leave the panel there.
    for (const std::string_view closer : visit.closers) {
      tapOnceSettled(closer);
    }
    backToLobby();
  }
}

void Rounds::playMatch(rules::Level level) {
  phone_.network().forgetRequests();
  static constexpr std::array kLevelButtons{"btnEasy", "btnMedium", "btnHard"};
  arrive(GameState::Lobby);
  phone_.tap("btnSinglePlayer");
  arrive(GameState::MatchLanguage);
  phone_.tap(englishFlag());
  arrive(GameState::SinglePlayer);
  // The level's number is the index, so 1 taps btnMedium; a level without a button throws.
  phone_.tap(kLevelButtons.at(static_cast<std::size_t>(level)));
  arrive(GameState::BackgroundSelect);
  phone_.tap(data::BACKGROUNDSELECT::BG[0].button.DEFAULTFILE);
  phone_.waitFor([this] { return player_.isAtTable(); });
  // Ends when the match does: awaitTurn answers false once the table is left, the room is closed
  // or an alert is up. Those last two can leave the phone still at the table, and the loop below
  // finds the way from there.
  while (awaitTurn()) {
    drawFrame(phone_.engine());
    player_.playLegalTurn(level);
    drawFrame(phone_.engine());
  }
  ++matches_;
  // Up to 100 steps of half a second. A step with nothing to close just lets time pass, since the
  // panels after a match need not come at once.
  for (int step = 0; phone_.app.navigator().state() != GameState::Lobby; ++step) {
    if (step == 100) throw std::runtime_error("The match does not lead back to the lobby");
    phone_.wait(500ms);
    drawFrame(phone_.engine());
    if (phone_.alert()) {
      phone_.answerAlert(static_cast<int>(phone_.alert()->buttons.size()) - 1);
      continue;
    }
    const auto closer =
        std::ranges::find_if(kBetweenMatchAndLobby, [&](auto id) { return phone_.canReach(id); });
    if (closer != kBetweenMatchAndLobby.end()) phone_.tap(*closer);
  }
  arrive(GameState::Lobby);
}

bool Rounds::awaitTurn() {
  static constexpr std::array<std::string_view, 2> kInTheWay{"btnNOCharge", "barInfoWordPointOppnt"};
  // The limit is two minutes on the engine's clock, not the computer's. The end of the match is
  // looked for before the turn, so that no move is tried on a closed table.
  for (const engine::Duration deadline = phone_.engine().now() + 2min; phone_.engine().now() < deadline;) {
    if (!player_.isAtTable() || !player_.room().isOpen() || phone_.alert()) return false;
    if (player_.canMove()) return true;
    const auto closer = std::ranges::find_if(kInTheWay, [&](auto id) { return phone_.canReach(id); });
    if (closer != kInTheWay.end()) phone_.tap(*closer);
    phone_.wait(20ms);
  }
  throw std::runtime_error("The player's turn never came");
}

Census Rounds::census() {
  // The test network's record of every request is no part of the game.
  phone_.network().forgetRequests();
  // Whatever was closed on the way has had the time to leave.
  phone_.wait(3s);
  drawFrame(phone_.engine());
  const engine::Core& core = phone_.engine().core();
  // Taken before malloc_trim hands freed memory back to the system, and measured again after it.
  // With 100 MB before and 80 MB after, 20 MB were only being kept by the allocator and are not
  // held by the game.
  const std::size_t kept = residentBytes();
  malloc_trim(0);
  return {.displayObjects = core.nodeCount,
          .timers = core.scheduler.activeCount(),
          .textures = engine::Canvas::textureCount(),
          .textureBytes = engine::Canvas::textureBytes(),
          .residentBytes = residentBytes(),
          .keptBytes = kept,
          .heapBytes = mallinfo2().uordblks};
}

std::chrono::steady_clock::duration Rounds::takeLongestHandler() {
  return phone_.engine().core().dispatcher.takeLongestHandler();
}

std::vector<std::string> Rounds::takeErrors() {
  return phone_.takeErrors();
}

}  // namespace quillori::bench
