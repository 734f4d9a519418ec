#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "app/Loading.hpp"
#include "data/Constants.hpp"
#include "data/layout/Language.hpp"
#include "fuzz/Fuzzer.hpp"
#include "rules/RoomJson.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"
#include "support/Rooms.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {
namespace {

using Tour = std::vector<std::string_view>;

constexpr std::string_view kEnglish = data::LANGUAGE::FLAG.front().DEFAULTFILE;
constexpr std::string_view kFinish = "btnFinishGame";

const std::vector<Tour> kTours = {
    {"btnStat", "bHeaderBack", "btnGC", "btnMostWin", "btnAchievement"},
    {"bHeaderCoin", "btnFreeCoin", "btnLikeTwitter", "alertButton1"},
    {"bHeaderNewGame", kEnglish, "btnFavouriteFriend"},
    {"bHeaderNewGame", kEnglish, "btnRandomFriend"},
    {"btnYourTurn", "bHeaderChat", "bHeaderBack", "btnEndTurn"},
    {"btnYourTurn", "btnTrigger", "btnQuilCaller", "btnBarPowerUse"},
    {"btnYourTurn", kFinish, "btnEndContinueClick", "btnEndAddFvrtFriend", "btnEndRematch"}};

/// Long enough for the re-send that follows a reply which could not be used.
constexpr engine::Duration kPatience = 12s;
/// A screen takes touches only this long after it has appeared.
constexpr engine::Duration kSettling = 1300ms;
/// Enough for a request to be re-sent five times and for the connection to be probed.
constexpr engine::Duration kRetriesRunOut = 5 * data::kRetryDelay + 15s;
constexpr int kAlertsAnsweredAsTheyCome = 4;
constexpr int kMostStepsToSettle = 10;

/// The whole game, with the real server's replies damaged on their way. It may stop at an alert, but the
/// phone fails the test at an unhandled error.
class ReplyFuzz : public Journey {
 protected:
  /// Anna is to move against Bo, who is her favourite and has written to her, and is to wait for Cas.
  void arrange(const Tour& tour = {}) {
    anna = world().newAccount("Anna");
    bo = world().newAccount("Bo");
    cas = world().newAccount("Cas");
    world().sql("UPDATE players SET ad_free = 1");
    world().run(anna, services::Action::AddFavourite, {{"PlayFabId", bo.id}});
    withBo = matchWithBo(std::ranges::count(tour, kFinish) > 0);
    sendChat(world(), bo, withBo);
    waiting = runningGame(world(), cas, anna);
    phone = &phoneOf(anna);
  }

  /// Damages one in so many of the replies that match.
  void damage(Fuzzer& fuzzer, const RequestFilter& filter, std::size_t oneIn) {
    phone->network().tamper([&fuzzer, filter, oneIn](const auto& request, engine::HttpResponse& response) {
      if (filter.matches(request) && fuzzer.random().below(oneIn) == 0)
        response.body = fuzzer.damaged(response.body);
    });
  }

  /// Taps one thing after another, for as long as the game offers them. Answers the first that it
  /// did not offer.
  std::string_view follow(const Tour& tour) {
    for (const std::string_view name : tour) {
      const auto isOffered = [&] { return phone->alert() || phone->canReach(name); };
      for (engine::Duration waited{}; waited < kPatience && !isOffered(); waited += kSettling) {
        phone->wait(kSettling);
      }
      phone->wait(kSettling);
      if (!phone->canReach(name)) return name;
      phone->tap(name);
    }
    phone->wait(2 * kSettling);
    return {};
  }

  std::string matchWithBo(bool isLastMove) {
    const RoomSketch lastMove{.own = "CAT DOG S - - - -", .opponent = "B - - - - - -", .deck = ""};
    rules::Room room = roomOf(isLastMove ? lastMove : RoomSketch{}, anna.id, bo.id);
    room.id = runningGame(world(), anna, bo);
    room.player(bo.id).hasFinished = isLastMove;
    world().sql(fmt::format("UPDATE rooms SET record = '{}' WHERE id = '{}'", roomToText(room), room.id));
    return room.id;
  }

  /// Mends the connection and lets the game finish what it had begun. Anna answers an alert with its first
  /// button, which sends again or goes on. A damaged name of a match or a player can look like a real one and
  /// be refused for ever, so after a few alerts she takes the last button and the back key instead.
  void settle() {
    phone->network().mend();
    for (int step = 0; step < kMostStepsToSettle; ++step) {
      phone->wait(kRetriesRunOut);
      // A reply taken to say that the server is down or the version too old ends the game, and the player
      // starts it again.
      if (phone->engine().exitRequested()) {
        restart(*phone);
        continue;
      }
      if (!phone->alert()) return;
      if (step < kAlertsAnsweredAsTheyCome) {
        phone->answerAlert(0);
      } else {
        phone->answerAlert(static_cast<int>(phone->alert()->buttons.size()) - 1);
        phone->key(engine::Key::Back);
      }
    }
    ADD_FAILURE() << "One alert follows another on a good connection, in "
                  << nameOf(phone->app.navigator().state());
  }

  /// Anna is not kept waiting without a word, and her turn against Bo, if she played it, is played once and
  /// is on her table if she is there. A damaged value that could be true, such as another date, may stay.
  void expectNothingLost(const rules::Room& before) {
    const rules::Room stored = storedRoom(world(), anna, withBo);
    EXPECT_FALSE(phone->engine().activityIndicator());
    EXPECT_FALSE(phone->app.loadingOverlay->isShown()) << nameOf(phone->app.navigator().state());
    EXPECT_LE(stored.player(anna.id).turnsTaken, before.player(anna.id).turnsTaken + 1);
    const TablePlayer player(*phone, phone->app);
    if (player.isAtTable() && player.room().id == withBo) {
      EXPECT_EQ(player.room().playerToMove, stored.playerToMove);
      EXPECT_EQ(player.room().player(anna.id).turnsTaken, stored.player(anna.id).turnsTaken);
    }
  }

  void endRound(const Fuzzer& fuzzer) {
    EXPECT_THAT(phone->takeErrors(), testing::IsEmpty()) << fuzzer.latest();
    startAfresh();
  }

  Account anna, bo, cas;
  std::string withBo;
  std::string waiting;
  Phone* phone = nullptr;
};

/// A tour that the screens no longer allow would quietly stop finding anything.
TEST_F(ReplyFuzz, EveryTourCanBeFollowedToItsEnd) {
  for (const Tour& tour : kTours) {
    arrange(tour);
    EXPECT_EQ(follow(tour), "") << phone->sight().describe();
    startAfresh();
  }
}

TEST_F(ReplyFuzz, DamagedRepliesBreakNoScreenKeepNobodyWaitingAndLoseNoTurn) {
  Fuzzer::run(2, [this](Fuzzer& fuzzer) {
    const Tour tour = fuzzer.random().pick(kTours);
    arrange(tour);
    // Damage to the start would end most rounds before the lobby.
    if (fuzzer.random().below(4) > 0) phone->waitForLobby();
    const rules::Room before = storedRoom(world(), anna, withBo);
    damage(fuzzer, {}, 2);
    follow(tour);
    settle();
    expectNothingLost(before);
    endRound(fuzzer);
  });
}

TEST_F(ReplyFuzz, DamagedPushesNeverBreakTheLobbyOrAMatch) {
  Fuzzer::run(1, [this](Fuzzer& fuzzer) {
    arrange();
    phone->waitForLobby();
    phone->waitFor([this] { return phone->network().count("registerPush") > 0; });
    if (fuzzer.random().coinFlip()) follow({"btnOpponentTurn"});
    damage(fuzzer, "/push/poll", 1);

    const std::function<void()> news[] = {
        [this] { inviteToGame(world(), bo, anna); }, [this] { sendChat(world(), cas, waiting); },
        [this] { passTurn(world(), cas, waiting); }, [this] { runningGame(world(), anna, cas); },
        [this] { resignGame(world(), cas, waiting); }};
    for (const auto& happen : news) {
      const bool isAway = fuzzer.random().below(3) == 0;
      if (isAway) phone->suspend();
      happen();
      phone->wait(kSettling);
      if (isAway) phone->resume();
    }
    follow({"btnYourTurn"});
    endRound(fuzzer);
  });
}

}  // namespace
}  // namespace quillori::test
