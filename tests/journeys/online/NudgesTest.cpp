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
  std::function<void(Contender& anna, Contender& bo)> act;
  std::function<bool(Contender& anna, Contender& bo)> isHeard;
};

const auto kBadgeAtAnnasTable = [](Contender& anna, Contender&) {
  anna.phone.wait(30s);
  return anna.badge() == "1";
};

const auto kBoWrites = [](Contender&, Contender& bo) {
  bo.openChat();
  bo.say("Are you there?");
};

const LostNews kLostNews[] = {
    {"ChatMessagesNudge", true, "/relay/set", kBoWrites, kBadgeAtAnnasTable},
    {"ChatMessagesFetch", false, "getUnreadChat", kBoWrites, kBadgeAtAnnasTable},
    {"PassesNudge", false, "/relay/set", [](Contender& anna, Contender&) { anna.pass(); },
     [](Contender&, Contender& bo) { return bo.waitForTurn(30s); }},
};

void PrintTo(const LostNews& param, std::ostream* out) {
  *out << param.name;
}

class NewsJourney : public MatchJourney, public testing::WithParamInterface<LostNews> {};

TEST_P(NewsJourney, ReachesTheOtherTableThoughOneRequestIsLost) {
  const LostNews& news = GetParam();
  sitDown();
  (news.isBosPhone ? bo : anna).phone.network().dropRequest(news.lost);
  news.act(anna, bo);
  EXPECT_TRUE(news.isHeard(anna, bo));
}

INSTANTIATE_TEST_SUITE_P(, NewsJourney, testing::ValuesIn(kLostNews),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
