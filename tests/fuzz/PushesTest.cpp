#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "fuzz/Fuzzer.hpp"
#include "rules/RoomJson.hpp"
#include "services/Backend.hpp"
#include "services/PushClient.hpp"
#include "support/Driver.hpp"
#include "support/Rooms.hpp"

namespace quillori::test {
namespace {

using base::Json;

constexpr int kPollsPerRound = 12;

/// One of each kind that the server sends, as it sends them.
Json goodMessages() {
  rules::Room listed = roomOf({});
  listed.id = "R1";
  const Json room = rules::toJson(listed);
  return {{{"message", "Bo challenges you"}, {"data", {{"ev", 1}, {"event", 0}, {"room", room}}}},
          {{"message", "Bo has played"}, {"data", {{"ev", 2}, {"event", 1}, {"room", room}}}},
          {{"message", "Bo sent you a message."}, {"data", {{"ev", 4}, {"roomid", "R1"}, {"ur", 3}}}},
          {{"message", "Bo poked you."}, {"data", {{"ev", "6"}, {"roomid", "R1"}}}},
          {{"message", "Bo has resigned"}, {"data", {{"ev", 7}, {"roomid", "R1"}}}}};
}

/// Answers every poll with the messages, damaged, and a new cursor. Now and then the whole reply is
/// damaged, envelope and all.
class DamagingService final : public services::Backend {
 public:
  struct Poll {
    std::string after;
    std::string cursor;
    bool isEnvelopeWhole = false;
    Json messages;
    /// Whether the game's JSON reader takes the body, which it does not at every depth.
    bool isReadable = false;
    /// The lines that the device had logged when the poll went out.
    std::size_t logged = 0;
    std::vector<std::pair<std::string, services::PushData>> delivered;
  };

  DamagingService(Fuzzer& fuzzer, const Driver& device) : fuzzer_(fuzzer), device_(device) {}

  engine::Task send(engine::Scope& scope, const services::Call& call,
                    services::ReplyListener listener) override {
    Poll& poll = polls.emplace_back();
    poll.after = Json::parse(call.body).value("after", "");
    poll.cursor = "c" + std::to_string(polls.size());
    poll.logged = device_.log().size();
    poll.isEnvelopeWhole = fuzzer_.random().below(4) > 0;
    std::string body;
    if (poll.isEnvelopeWhole) {
      poll.messages = fuzzer_.mutated(good_);
      body = base::toText(envelope(poll.cursor, poll.messages));
    } else {
      body = fuzzer_.damaged(base::toText(envelope(poll.cursor, good_)));
    }
    try {
      base::parseJson(body);
      poll.isReadable = true;
    } catch (const base::JsonError&) {
    }
    return scope.after(1ms, [listener, reply = services::Reply::parse(body)] { listener(reply); });
  }

  const std::string& getTitleId() const override { return title_; }
  std::optional<base::Date> serverTime() const override { return std::nullopt; }
  std::chrono::seconds clockDifference() const override { return {}; }

  /// The client answers each reply by polling again before it delivers what the reply brought.
  void deliver(const std::string& message, const services::PushData& data) {
    polls.at(polls.size() - 2).delivered.emplace_back(message, data);
  }

  std::vector<Poll> polls;

 private:
  static Json envelope(const std::string& cursor, const Json& messages) {
    return {{"status", "OK"}, {"code", 200}, {"data", {{"cursor", cursor}, {"messages", messages}}}};
  }

  Fuzzer& fuzzer_;
  const Driver& device_;
  const Json good_ = goodMessages();
  const std::string title_ = "Q";
};

/// Each must say which notification it was.
std::size_t droppedBetween(const std::vector<std::string>& log, std::size_t from, std::size_t to) {
  return std::count_if(log.begin() + from, log.begin() + to, [](const std::string& line) {
    const bool isDrop = line.starts_with("A notification was dropped: ");
    if (isDrop) {
      EXPECT_THAT(line, testing::HasSubstr("messages["));
    }
    return isDrop;
  });
}

/// A damaged notification is dropped with its place in the log and takes none of the others with it; a
/// reply that cannot be read is asked for again, from where the last good one ended; and whatever comes,
/// the listening goes on.
TEST(Fuzz, APushIsDeliveredOrDroppedByNameAndTheRestArrive) {
  // Compared as texts, since JSON's own comparison takes the largest unsigned number for -1.
  std::vector<std::string> good;
  for (const Json& message : goodMessages()) {
    good.push_back(base::toText(message));
  }
  Fuzzer::run(3, [&](Fuzzer& fuzzer) {
    Driver device;
    engine::Scope scope(device.engine());
    DamagingService service(fuzzer, device);
    services::PushClient push(
        scope, service,
        {.ticket = [] { return "ticket"; },
         .onIdsAvailable = [](const auto&, const auto&) {},
         .onNotification = [&](const std::string& message, const services::PushData& data,
                               bool) { service.deliver(message, data); }},
        "device");
    push.registerForNotifications();
    device.waitFor([&] { return service.polls.size() > kPollsPerRound; }, 10min);

    const auto& polls = service.polls;
    for (std::size_t at = 0; at + 2 < polls.size(); ++at) {
      const DamagingService::Poll& poll = polls[at];
      if (!poll.isEnvelopeWhole) continue;
      const bool isTaken = polls[at + 1].after == poll.cursor;
      const bool isList = poll.messages.is_array() || poll.messages.is_null();
      EXPECT_EQ(isTaken, poll.isReadable && isList) << base::toText(poll.messages);
      if (!isTaken) {
        EXPECT_EQ(polls[at + 1].after, poll.after);
        EXPECT_THAT(poll.delivered, testing::IsEmpty());
        continue;
      }
      const std::size_t dropped = droppedBetween(device.log(), polls[at + 1].logged, polls[at + 2].logged);
      EXPECT_EQ(poll.delivered.size() + dropped, poll.messages.size()) << base::toText(poll.messages);
      // What came whole must be among what was delivered, in its order.
      auto next = poll.delivered.begin();
      for (const Json& message : poll.messages) {
        if (std::ranges::find(good, base::toText(message)) == good.end()) continue;
        const Json& ev = message["data"]["ev"];
        const int event = ev.is_string() ? std::stoi(ev.get<std::string>()) : int(ev);
        next = std::find_if(next, poll.delivered.end(), [&](const auto& delivered) {
          const auto& [text, data] = delivered;
          return text == message["message"] && static_cast<int>(data.kind) == event && data.roomId == "R1" &&
                 data.unreadChats == message["data"].value("ur", 0) &&
                 data.room.has_value() == message["data"].contains("room");
        });
        ASSERT_NE(next, poll.delivered.end()) << message << " in " << base::toText(poll.messages);
        ++next;
      }
    }
  });
}

}  // namespace
}  // namespace quillori::test
