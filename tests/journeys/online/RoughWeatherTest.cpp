#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "base/Random.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"

namespace quillori::test {
namespace {

constexpr auto kStep = 400ms;
/// Longer than any run of failures that the weather can cause.
constexpr auto kLongestStandstill = 10min;
/// How long a player looks at the opponent's turn before pulling the table.
constexpr auto kPatience = 40s;

constexpr int kFewestCardsToSwap = 10;

constexpr std::array kTargets{"endTurn",    "endTurn", "getRoom", "/relay/",
                              "/relay/set", "/push/",  "useS",    "updateIsFinishAnim"};
constexpr std::array<std::string_view, 9> kWaysOn{
    "btnHideNotEnoughCoin", "btnHideNoSpecialAction", "btnQuilClose",   "btnCancelSwap",      "btnCloseInfo",
    "btnNOCharge",          "barInfoWordPointOppnt",  "quilloriLetter", "btnEndContinueClick"};
constexpr std::array<std::string_view, 3> kRows{"btnAccept", "btnYourTurn", "btnOpponentTurn"};

int turnsIn(const rules::Room& room) {
  return room.players[0].turnsTaken + room.players[1].turnsTaken;
}

/// What the two players' rooms must agree on. Each ticks off its own announcements.
auto essenceOf(const rules::Room& room) {
  const auto& [first, second] = room.players;
  return std::tuple(room.completed, room.lastMove.text(), room.closedCards(), first.score, second.score,
                    sketchOf(first.row), sketchOf(second.row), turnsIn(room));
}

/// Two people play a match to its end while messages are lost and held up, and everything restarts.
class RoughWeather : public MatchJourney, public testing::WithParamInterface<int> {
 protected:
  using Time = Timeline::TimePoint;

  Time now() { return world().timeline().now(); }

  static bool isDone(Contender& player) {
    return player.isAtTable() && player.table().ending().isEndScreenReady();
  }

  void disturb(Contender& player) {
    Network& network = player.phone.network();
    const int times = random.coinFlip() ? 1 : random.between(2, 7);
    switch (random.below(8)) {
      case 0: return network.dropRequest(random.pick(kTargets), times);
      case 1:
      case 2: return network.dropReply(random.pick(kTargets), times);
      case 3: return network.holdReply(random.pick(kTargets));
      case 4: return network.setOffline(player.isAtTable());
      case 5: return world().configure([](server::Settings&) {});
      case 6:
        // The lobby no longer opens a match whose end has been seen.
        if (player.isAtTable() && !player.room().isOpen()) return;
        audit(player);
        return restart(player.phone);
      default: return player.phone.leaveFor(0ms);
    }
  }

  void calmDown(Contender& player) {
    if (random.below(15) == 0) player.phone.network().release();
    if (random.below(70) == 0) player.phone.network().setOffline(false);
  }

  /// Does the next thing that a player would, if there is one.
  void act(Contender& player) {
    Phone& phone = player.phone;
    if (phone.alert()) return phone.answerAlert();
    if (phone.app.loadingOverlay->isShown() || phone.engine().activityIndicator()) return;
    if (phone.app.navigator().state() == GameState::BackgroundSelect)
      return tapFirst(phone, std::array{tileOf(0)});
    if (phone.app.navigator().state() == GameState::Lobby) return tapFirst(phone, kRows);
    if (!player.isAtTable()) return;
    if (player.canMove()) return move(player);
    if (!player.table().gates.tableButtons.isOpen()) return;
    tapFirst(phone, kWaysOn);
    if (now() - std::max(lastProgress, lastPull[&player]) > kPatience && phone.canReach("BG") &&
        !player.state().isPlayersTurn()) {
      lastPull[&player] = now();
      player.pullDown();
    }
  }

  static void tapFirst(Phone& phone, std::span<const std::string_view> names) {
    const auto name = std::ranges::find_if(names, [&](auto each) { return phone.canReach(each); });
    if (name != names.end()) phone.tap(*name);
  }

  void move(Contender& player) {
    if (!player.table().bottomBar().areMainButtonsShown()) return player.phone.tap("btnTrigger");
    if (player.state().board().isMadeAction())
      return player.state().closedCards() > 0 ? player.phone.tap("btnUndo") : player.finish();
    if (random.coinFlip()) disturb(random.below(3) == 0 ? otherThan(player) : player);
    if (!player.canMove()) return;
    try {
      makeLegalMove(player);
    } catch (const std::runtime_error&) {
      // An alert, or news from the server, may take the table from under the player's fingers.
      if (player.canMove() && !player.state().board().isMadeAction() && turnsIn(player.room()) == turns)
        throw;
    }
  }

  void makeLegalMove(Contender& player) {
    const int column = random.between(0, rules::kColumns - 1);
    const rules::Power power = random.pick(rules::kPowers);
    const bool stocked = player.state().closedCards() > 0;
    const bool maySwap =
        player.state().closedCards() > kFewestCardsToSwap && player.state().me().row[column].size() == 1;
    switch (random.below(10)) {
      case 0: return stocked ? player.drag(random.pick(match::kSlots), column) : void();
      case 1: return stocked && player.state().passesInRow() == 0 ? player.pass() : void();
      case 2: return maySwap ? player.swap(column, random.coinFlip()) : void();
      case 3: return stocked && player.state().me().powerUses[power] > 0 ? player.use(power) : void();
      default: return player.playLegalTurn(random.pick(rules::kLevels), random.below(4) == 0);
    }
  }

  Contender& otherThan(const Contender& player) { return &player == &anna ? bo : anna; }

  /// Notes which request played which turn, and that only a table that was behind was ever refused.
  void audit(Contender& player) {
    player.phone.waitForAnswers();
    for (const Network::Record& record : player.phone.network().requests("\"endTurn")) {
      if (!record.reply) continue;
      const base::Json body = base::parseJson(record.request.body);
      const rules::Room sent = rules::roomFromText(base::Field(body)["_params"]["room"].text());
      const services::Reply reply = services::Reply::parse(record.reply->body).value();
      const rules::Room result = rules::readRoom(reply.results()["result"]);
      if (reply.results()["isSucces"].flag()) {
        EXPECT_EQ(turnsIn(result), turnsIn(sent) + 1);
        // A replay is marked as one, and otherwise answers what the first time did.
        outcomes[turnsIn(result)].insert(base::toText(reply.data().json()));
      } else {
        EXPECT_GT(turnsIn(result), turnsIn(sent)) << reply.results()["reason"].text();
      }
    }
    auditPurchases(player);
    player.phone.network().forgetRequests();
  }

  void auditPurchases(Contender& player) {
    for (const Network::Record& record : player.phone.network().requests("\"useS")) {
      if (!record.reply) continue;
      const services::Reply reply = services::Reply::parse(record.reply->body).value();
      if (!reply.results()["result"]["isDec"].flagOr()) continue;
      const base::Json body = base::parseJson(record.request.body);
      const auto power = base::Field(body)["_params"]["idx"].optionalInteger();
      prices[&player][base::toText(reply.data().json())] =
          power ? rules::coins::priceOf(rules::kPowers.at(*power)) : rules::coins::kSuperSwap;
    }
  }

  void playToTheEnd() {
    for (lastProgress = now(); !(isDone(anna) && isDone(bo));) {
      for (Contender* player : {&anna, &bo}) {
        calmDown(*player);
        if (!isDone(*player)) act(*player);
        if (player->isAtTable() && turnsIn(player->room()) > turns) {
          turns = turnsIn(player->room());
          lastProgress = now();
        }
      }
      anna.phone.wait(kStep);
      ASSERT_LT(now() - lastProgress, kLongestStandstill) << "Anna:\n"
                                                          << anna.phone.sight().describe() << "\nBo:\n"
                                                          << bo.phone.sight().describe();
    }
  }

  base::Random random{static_cast<std::uint64_t>(GetParam())};
  int turns = 0;
  Time lastProgress;
  std::map<const Contender*, Time> lastPull;
  /// The different answers that each turn was played with.
  std::map<int, std::set<std::string>> outcomes;
  /// What each player has bought, by the answer that it came with.
  std::map<const Contender*, std::map<std::string, int>> prices;
};

TEST_P(RoughWeather, EveryTurnIsPlayedOnceAndBothEndAlike) {
  // The server's decks come in a fixed order, so this gives each seed one of its own.
  for (int game = 0; game < GetParam() % 8; ++game) {
    startGame(world(), newPlayer("Cas"), newPlayer("Dee"));
  }
  roomId = inviteToGame(world(), annasAccount, bosAccount);
  ASSERT_NO_FATAL_FAILURE(playToTheEnd());

  const rules::Room result = stored();
  for (Contender* player : {&anna, &bo}) {
    audit(*player);
    int balance = rules::coins::kNewAccount + rewardOf(result, player->phone.app.playerId());
    for (const auto& [receipt, price] : prices[player]) {
      balance -= price;
    }
    EXPECT_EQ(essenceOf(player->room()), essenceOf(result));
    EXPECT_EQ(player->storedCoins(world()), balance);
    EXPECT_EQ(player->phone.app.headerBar->coins(), balance);
  }
  // The first turn is the invitation's.
  EXPECT_EQ(std::ssize(outcomes), turnsIn(result) - 1);
  for (const auto& [turn, answers] : outcomes) {
    EXPECT_EQ(answers.size(), 1U) << "turn " << turn;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoughWeather, testing::Range(1, 4));

}  // namespace
}  // namespace quillori::test
