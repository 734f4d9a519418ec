#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

/// What Anna or Bo does at the table while one request on the way to the other table is lost, and how that
/// table must hear of it with no push to stand in for the nudge.
struct LostNews {
  const char* name;
  /// Whose phone loses the request, and which.
  bool isBosPhone;
  const char* lost;
  /// Answered by a server too busy to take it, rather than never seen.
  bool isBusy;
  std::function<void(Contender& anna, Contender& bo)> act;
  std::function<bool(Contender& anna, Contender& bo)> isHeard;
};

const auto kBadgeAtAnnasTable = [](Contender& anna, Contender&) {
  // Long enough for what stands in for the lost request, and for a second count to show.
  anna.phone.wait(30s);
  return anna.badge() == "1";
};

const auto kBoWrites = [](Contender&, Contender& bo) {
  bo.openChat();
  bo.say("Are you there?");
};

const auto kAnnaPasses = [](Contender& anna, Contender&) { anna.pass(); };
const auto kBoHasTheTurn = [](Contender&, Contender& bo) { return bo.waitForTurn(30s); };

const LostNews kLostNews[] = {
    {"ChatMessagesNudge", true, "/relay/set", false, kBoWrites, kBadgeAtAnnasTable},
    {"ChatMessagesNudgeBusy", true, "/relay/set", true, kBoWrites, kBadgeAtAnnasTable},
    {"ChatMessagesFetch", false, "getUnreadChat", false, kBoWrites, kBadgeAtAnnasTable},
    {"PassesNudge", false, "/relay/set", false, kAnnaPasses, kBoHasTheTurn},
    {"PassesNudgeBusy", false, "/relay/set", true, kAnnaPasses, kBoHasTheTurn},
};

void PrintTo(const LostNews& param, std::ostream* out) {
  *out << param.name;
}

/// What a server says when it has no room for one more request just now.
constexpr const char* kBusyReply =
    R"({"status": "ServiceUnavailable", "code": 503, "error": "TooManyRequests", "errorCode": 1092})";

class NewsJourney : public MatchJourney, public testing::WithParamInterface<LostNews> {};

TEST_P(NewsJourney, ReachesTheOtherTableThoughOneRequestIsLost) {
  const LostNews& news = GetParam();
  sitDown();
  Network& network = (news.isBosPhone ? bo : anna).phone.network();
  news.isBusy ? network.answer(news.lost, {.status = 503, .body = kBusyReply})
              : network.dropRequest(news.lost);
  news.act(anna, bo);
  EXPECT_TRUE(news.isHeard(anna, bo));
}

INSTANTIATE_TEST_SUITE_P(, NewsJourney, testing::ValuesIn(kLostNews),
                         [](const auto& info) { return std::string(info.param.name); });

// Anna passes while her phone's relay has lost its place in the room, and leaves the table at once, before
// the relay is back: the nudge that her pass owes still reaches Bo's table, which has no push to stand in.
TEST_F(MatchJourney, APassOwedToTheRelayReachesTheOtherTableThoughItsTableHasClosed) {
  sitDown();
  // The relay's poll breaks with a blink of the connection, and the relay stays out of reach.
  anna.phone.network().dropRequest("/relay/", engine::kForever);
  anna.phone.network().setOffline(true);
  anna.phone.waitFor([&] { return !anna.isListening(); });
  anna.phone.network().setOffline(false);
  anna.pass();
  anna.phone.waitForRequests("endTurn");
  // The pass is answered, and the table shows that Bo is to move.
  anna.phone.waitFor([&] { return anna.isAtTable() && !anna.state().isPlayersTurn(); });
  anna.phone.waitUntilNothingMoves();
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForLobby();
  anna.phone.network().mend();
  EXPECT_TRUE(bo.waitForTurn(30s));
}

}  // namespace
}  // namespace quillori::test
