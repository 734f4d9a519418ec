#include "journeys/online/OnlineJourney.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;

/// How Bo's message has to reach Anna, who takes her pushes.
enum class Road {
  /// Bo's nudges through the relay are lost, and only the push brings it.
  Push,
  /// The nudge and the push both bring it.
  PushAndNudge,
  /// Anna is out of reach and out of the relay room while Bo writes twice, for so long that the services
  /// drop her mailbox: all that comes back is the word that she missed something.
  Missed,
};

struct ChatNews {
  const char* name;
  Road road;
  /// Whether Anna has the chat open, or the table.
  bool isChatOpen;
};

const ChatNews kChatNews[] = {
    {"PushAtTheTable", Road::Push, false},
    {"PushInTheOpenChat", Road::Push, true},
    {"PushAndNudgeAtTheTable", Road::PushAndNudge, false},
    {"PushAndNudgeInTheOpenChat", Road::PushAndNudge, true},
    {"MissedAtTheTable", Road::Missed, false},
    {"MissedInTheOpenChat", Road::Missed, true},
};

void PrintTo(const ChatNews& param, std::ostream* out) {
  *out << param.name;
}

/// The replies to Anna's polls for her pushes that hold this piece.
int pollsSaying(const Contender& player, std::string_view piece) {
  return static_cast<int>(
      std::ranges::count_if(player.phone.network().requests("/push/"), [&](const auto& record) {
        return record.reply && record.reply->body.find(piece) != std::string::npos;
      }));
}

class ChatNewsJourney : public MatchJourney, public testing::WithParamInterface<ChatNews> {
 protected:
  /// Both at the table, Anna to move and listening for her pushes.
  void sitDownWithPushes() {
    roomId = arrange(annasAccount, bosAccount, {});
    bo.refusePushes();
    anna.enter("btnYourTurn");
    bo.enter("btnOpponentTurn");
    anna.phone.waitFor([&] { return anna.phone.app.isPushTokenSent; });
    ASSERT_TRUE(anna.waitForTurn());
    anna.phone.waitForAnswers();
  }
};

TEST_P(ChatNewsJourney, TheOpponentsMessageReachesTheTableAndTheOpenChatOnce) {
  const ChatNews& news = GetParam();
  sitDownWithPushes();
  if (news.isChatOpen) anna.openChat();
  bo.openChat();
  if (news.isChatOpen) {
    EXPECT_THAT(anna.bubbles(), ElementsAre());
  } else {
    EXPECT_EQ(anna.badge(), "");
  }

  std::vector<std::string> expected = {"them: Are you there?"};
  if (news.road == Road::Push) bo.phone.network().dropRequest("/relay/set", engine::kForever);
  if (news.road == Road::Missed) {
    anna.phone.network().dropRequest("/relay/", engine::kForever);
    anna.phone.network().setOffline(true);
    anna.phone.waitFor([&] { return !anna.isListening(); });
  }
  bo.say("Are you there?");
  if (news.road == Road::Missed) {
    world().timeline().skip(11min);
    // The silent mailbox is found so and dropped as this one comes.
    bo.say("Still there?");
    expected.emplace_back("them: Still there?");
    anna.phone.network().setOffline(false);
  }
  // Long enough for every road to bring the message, and for a second showing of it to come.
  anna.phone.wait(30s);
  // The road is the one meant: the push came, or only the word that something was lost.
  EXPECT_EQ(pollsSaying(anna, R"("ev":4)") > 0, news.road != Road::Missed);
  EXPECT_EQ(pollsSaying(anna, R"("missed":true)") > 0, news.road == Road::Missed);
  if (news.road == Road::PushAndNudge) {
    EXPECT_GE(anna.requests("getUnreadChat").size(), 2U) << "both roads brought it";
  }

  if (news.isChatOpen) {
    EXPECT_THAT(anna.bubbles(), testing::ElementsAreArray(expected));
    anna.phone.tap("bHeaderBack");
    anna.phone.waitForState(GameState::OnlineMatch);
    EXPECT_EQ(anna.badge(), "") << "the open chat has shown them";
  } else {
    EXPECT_EQ(anna.badge(), std::to_string(expected.size()));
    anna.openChat();
    EXPECT_THAT(anna.bubbles(), testing::ElementsAreArray(expected));
  }
}

INSTANTIATE_TEST_SUITE_P(, ChatNewsJourney, testing::ValuesIn(kChatNews),
                         [](const auto& info) { return std::string(info.param.name); });

/// A fetch of the chat answered only after Bo has written again.
struct LateAnswer {
  const char* name;
  /// The request whose answer waits.
  const char* held;
  /// Whether Anna comes back to the table from the lobby as it goes out, or sits at the table.
  bool isEntering;
};

const LateAnswer kLateAnswers[] = {
    {"NewsAtTheTable", "getUnreadChat", false},
    {"NewsAsTheTableOpens", "getUnreadChat", true},
    {"HistoryAsTheTableOpens", "resumeChatRoom", true},
};

void PrintTo(const LateAnswer& param, std::ostream* out) {
  *out << param.name;
}

class LateChatAnswer : public MatchJourney, public testing::WithParamInterface<LateAnswer> {};

// Each message is counted once and shown once, in the order in which Bo wrote, however the answers cross.
TEST_P(LateChatAnswer, CountsAndShowsEachMessageOnceInOrder) {
  const LateAnswer& late = GetParam();
  sitDown();
  bo.openChat();
  bo.say("Zero");
  anna.openChat();
  anna.phone.waitFor("Zero", 10s);
  anna.phone.tap("bHeaderBack");
  anna.phone.waitForState(GameState::OnlineMatch);

  if (late.isEntering) {
    anna.phone.tap("bHeaderBack");
    anna.phone.waitForLobby();
    bo.say("One");
    anna.phone.network().holdReply(late.held);
    anna.phone.tap("btnYourTurn");
  } else {
    anna.phone.network().holdReply(late.held);
    bo.say("One");
  }
  anna.phone.wait(5s);
  ASSERT_EQ(anna.phone.network().heldCount(), 1) << late.held << " waits";
  bo.say("Two");
  anna.phone.wait(5s);
  anna.phone.network().release();
  // Long enough for every fetch to be answered, and for a second count to show.
  anna.phone.wait(30s);

  EXPECT_EQ(anna.badge(), "2");
  anna.openChat();
  EXPECT_THAT(anna.bubbles(), ElementsAre("them: Zero", "them: One", "them: Two"));
}

INSTANTIATE_TEST_SUITE_P(, LateChatAnswer, testing::ValuesIn(kLateAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillori::test
