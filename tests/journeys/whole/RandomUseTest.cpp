#include <cstdlib>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "RandomUser.hpp"
#include "services/BackendCalls.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

// QUILLORI_RANDOM_EVENTS makes each run longer, and QUILLORI_RANDOM_SEED makes it another.
namespace quillori::test {
namespace {

/// Who holds the phone when a run begins.
enum class Holder {
  /// Nobody is signed in: the game opens at the account menu.
  Nobody,
  Player,
  /// A player who signs in with the social network, so that the friend list opens.
  Member,
};

/// Where a run begins, as the taps that lead there from the account menu or the lobby.
struct Start {
  const char* name;
  std::vector<const char*> taps;
  GameState state;
  Holder holder = Holder::Player;
  /// The language of the holder's matches: in one whose dictionary is missing, opening a match offers the
  /// download.
  rules::Language matches = rules::Language::English;
};

const std::vector<Start> kStarts{
    {"AccountMenu", {}, GameState::AccountMenu, Holder::Nobody},
    {"SignIn", {"bPlayfabSignin"}, GameState::SignIn, Holder::Nobody},
    {"SignUp", {"bPlayfabSignup"}, GameState::SignUp, Holder::Nobody},
    {"ForgottenPassword", {"bPlayfabSignin", "bFormForgot"}, GameState::Forgot, Holder::Nobody},
    {"Lobby", {}, GameState::Lobby},
    {"Statistics", {"btnStat"}, GameState::Statistics},
    {"FreeCoins", {"btnFreeCoin"}, GameState::EarnCoin},
    {"SinglePlayer", {"btnSinglePlayer", "btnFlag"}, GameState::SinglePlayer},
    {"ComputerMatch", {}, GameState::BotMatch},
    {"OnlineMatch", {"btnYourTurn"}, GameState::OnlineMatch},
    {"MatchChat", {"btnOpponentTurn", "bHeaderChat"}, GameState::MatchChat},
    {"Tutorial", {"bHeaderNewGame", "btnFlag", "btnTutorial"}, GameState::Tutorial},
    {"CreateGame", {"bHeaderNewGame", "btnFlag"}, GameState::CreateGame},
    {"PlayerSearch", {"bHeaderNewGame", "btnFlag", "btnSearchFriend"}, GameState::SearchFriend},
    {"FriendList", {"bHeaderNewGame", "btnFlag", "btnFBFriend"}, GameState::FriendList, Holder::Member},
    {"Store", {"bHeaderCoin"}, GameState::Store},
    {"Leaderboards", {"btnGC"}, GameState::Achievements},
    {"Settings", {"btnSetting"}, GameState::SettingsMenu},
    {"Credits", {"btnSetting", "btnCredits"}, GameState::Credits},
    {"GameLanguage", {"btnSetting", "btnLanguageSelection"}, GameState::AppLanguage},
    {"MatchLanguage",
     {"bHeaderNewGame"},
     GameState::MatchLanguage,
     Holder::Player,
     rules::Language::Indonesian},
    {"Backgrounds", {"btnSinglePlayer", "btnFlag", "btnMedium"}, GameState::BackgroundSelect},
};

int numberFrom(const char* variable, int fallback) {
  const char* const value = std::getenv(variable);
  return value ? std::stoi(value) : fallback;
}

class RandomUse : public Journey, public testing::WithParamInterface<int> {
 protected:
  Phone& begin(const Start& start, std::uint64_t seed) {
    const PhoneOptions options{.device = std::string(engine::devices()[seed % engine::devices().size()].name),
                               .seed = seed};
    Phone& phone = start.holder == Holder::Nobody ? newPhone(options) : signedIn(start, options);
    phone.wait(2s);
    for (const char* id : start.taps) {
      phone.tap(id);
      phone.wait(2s);
    }
    if (start.state == GameState::BotMatch) {
      phone.app.player.selection.language = rules::Language::English;
      TablePlayer(phone, phone.app).startComputerMatch();
    }
    return phone;
  }

  /// Anna, in the lobby, with a match in which she is to move, one in which Bob is, and an invitation.
  Phone& signedIn(const Start& start, PhoneOptions options) {
    std::function<void(PlayerRecord&)> member;
    if (start.holder == Holder::Member) {
      const services::Reply social =
          world().call(services::Call("/social/login", {{"name", "Anna"}, {"password", "secret1"}}));
      const std::string token = social.data()["accessToken"].text();
      const services::Reply login = world().call(services::backendCalls::loginWithFacebook(token));
      anna = {login.data()["PlayFabId"].text(), login.data()["SessionTicket"].text(), "Anna"};
      member = [token, id = social.data()["id"].text()](PlayerRecord& record) {
        record.socialIdentity.accessToken = token;
        record.authentication.socialId = id;
      };
    } else {
      anna = world().newAccount("Anna");
    }
    games = {runningGame(world(), anna, bob, start.matches), runningGame(world(), bob, anna, start.matches),
             inviteToGame(world(), bob, anna, start.matches)};
    options.record = [member](PlayerRecord& record) {
      record.hasAskedPushPermission = true;
      if (member) member(record);
    };
    Phone& phone = phoneOf(anna, std::move(options));
    phone.waitForLobby();
    return phone;
  }

  /// Bob answers, and writes, while Anna is busy.
  void letBobPlay(const std::string& game) {
    const rules::Room room = storedRoom(world(), bob, game);
    if (room.isOpen() && room.playerToMove == bob.id) passTurn(world(), bob, game);
    sendChat(world(), bob, game);
  }

  const Account bob = world().newAccount("Bob");
  Account anna;
  std::vector<std::string> games;
};

TEST_P(RandomUse, NothingBreaksAndThereIsAlwaysAWayHome) {
  constexpr int kEventsBetweenBobsTurns = 50;
  const Start& start = kStarts[GetParam()];
  const std::uint64_t seed = numberFrom("QUILLORI_RANDOM_SEED", 0) * kStarts.size() + GetParam();
  Phone& phone = begin(start, seed);
  phone.waitForState(start.state);

  RandomUser user(phone, seed, [&] { restart(phone); });
  const int events = numberFrom("QUILLORI_RANDOM_EVENTS", 300);
  for (int event = 1; event <= events; ++event) {
    const GameState before = phone.app.gameState;
    user.act();
    if (event % kEventsBetweenBobsTurns == 0 && !games.empty())
      letBobPlay(games[event / kEventsBetweenBobsTurns % games.size()]);
    ASSERT_THAT(phone.takeErrors(), testing::IsEmpty())
        << fmt::format("at event {}, in {}", event, nameOf(before));
  }
  EXPECT_TRUE(user.findWayHome()) << "stuck in " << nameOf(phone.app.gameState) << ": "
                                  << phone.sight().describe();
}

INSTANTIATE_TEST_SUITE_P(From, RandomUse, testing::Range<int>(0, kStarts.size()),
                         [](const auto& run) { return kStarts[run.param].name; });

}  // namespace
}  // namespace quillori::test
