#include <cstdlib>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "RandomUser.hpp"
#include "services/BackendCalls.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"
#include "support/Places.hpp"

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

Holder holderAt(const Place& place) {
  return place.isSignedOut ? Holder::Nobody : place.needsMember ? Holder::Member : Holder::Player;
}

/// The language of the holder's matches. Runs that begin among the match languages hold matches whose
/// dictionary is missing, so that opening one offers the download.
rules::Language matchesAt(const Place& place) {
  return place.state == GameState::MatchLanguage ? rules::Language::Indonesian : rules::Language::English;
}

int numberFrom(const char* variable, int fallback) {
  const char* const value = std::getenv(variable);
  return value ? std::stoi(value) : fallback;
}

class RandomUse : public Journey, public testing::WithParamInterface<int> {
 protected:
  Phone& begin(const Place& start, std::uint64_t seed) {
    const PhoneOptions options{.device = std::string(engine::devices()[seed % engine::devices().size()].name),
                               .seed = seed};
    const bool isSignedOut = holderAt(start) == Holder::Nobody;
    Phone& phone = isSignedOut ? newPhone(options) : signedIn(start, options);
    isSignedOut ? phone.waitForAccountMenu() : phone.waitForLiveLobby();
    // Long enough for what each tap opens to have come in and taken taps, for which no one sign holds at
    // every place: the boost offer of a computer match comes a while after its table's buttons open, and
    // takes taps only once it has popped in.
    for (const std::string_view id : start.taps) {
      phone.tap(id);
      phone.wait(4s);
    }
    return phone;
  }

  /// Anna, in the lobby, with a match in which she is to move, one in which Bob is, and an invitation.
  Phone& signedIn(const Place& start, PhoneOptions options) {
    std::function<void(PlayerRecord&)> member;
    if (holderAt(start) == Holder::Member) {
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
    const rules::Language matches = matchesAt(start);
    games = {runningGame(world(), anna, bob, matches), runningGame(world(), bob, anna, matches),
             inviteToGame(world(), bob, anna, matches)};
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
  const Place& start = places()[GetParam()];
  const std::uint64_t seed = numberFrom("QUILLORI_RANDOM_SEED", 0) * places().size() + GetParam();
  Phone& phone = begin(start, seed);
  phone.waitForState(start.state);

  RandomUser user(phone, seed, [&] { restart(phone); });
  const int events = numberFrom("QUILLORI_RANDOM_EVENTS", 300);
  for (int event = 1; event <= events; ++event) {
    const GameState before = phone.app.navigator().state();
    user.act();
    if (event % kEventsBetweenBobsTurns == 0 && !games.empty())
      letBobPlay(games[event / kEventsBetweenBobsTurns % games.size()]);
    ASSERT_THAT(phone.takeErrors(), testing::IsEmpty())
        << fmt::format("at event {}, in {}", event, nameOf(before));
  }
  EXPECT_TRUE(user.findWayHome()) << "stuck in " << nameOf(phone.app.navigator().state()) << ": "
                                  << phone.sight().describe();
}

INSTANTIATE_TEST_SUITE_P(From, RandomUse, testing::Range<int>(0, places().size()),
                         [](const auto& run) { return std::string(places()[run.param].name); });

}  // namespace
}  // namespace quillori::test
