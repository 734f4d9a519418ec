#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

/// What one player does at the table while one of their relay sends is lost, and how the other's table must
/// hear of it with no push to stand in for the nudge.
struct LostNudge {
  const char* name;
  bool isBosSend;
  std::function<void(Contender& anna, Contender& bo)> act;
  std::function<bool(Contender& anna, Contender& bo)> isHeard;
};

const LostNudge kLostNudges[] = {
    {"ChatMessage", true,
     [](Contender&, Contender& bo) {
       bo.openChat();
       bo.say("Are you there?");
     },
     [](Contender& anna, Contender&) {
       anna.phone.wait(30s);
       return anna.badge() == "1";
     }},
    {"Pass", false, [](Contender& anna, Contender&) { anna.pass(); },
     [](Contender&, Contender& bo) { return bo.waitForTurn(30s); }},
};

void PrintTo(const LostNudge& param, std::ostream* out) {
  *out << param.name;
}

class NudgeJourney : public MatchJourney, public testing::WithParamInterface<LostNudge> {};

TEST_P(NudgeJourney, ALostRelaySendIsSentAgain) {
  const LostNudge& nudge = GetParam();
  sitDown();
  Contender& sender = nudge.isBosSend ? bo : anna;
  sender.phone.network().dropRequest("/relay/set");
  nudge.act(anna, bo);
  EXPECT_TRUE(nudge.isHeard(anna, bo));
}

INSTANTIATE_TEST_SUITE_P(, NudgeJourney, testing::ValuesIn(kLostNudges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
