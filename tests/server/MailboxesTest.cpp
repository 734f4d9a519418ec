/*
 * Exercises Mailboxes directly, on a clock that moves only when a test adds to it, to check which
 * notifications a poll returns and when it says that some were missed. The fixture polls once
 * without a cursor, so that each test starts with a listening phone. Tests then deliver numbers
 * and poll with the stored cursor, which each call of `next` replaces.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "server/live/Mailboxes.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;

/// Ann's phone, which has listened once, and the news that comes for it.
class MailboxesTest : public testing::Test {
 protected:
  // The members are initialized before this body runs, so the poll already has its boxes and its
  // clock.
  MailboxesTest() { cursor = poll().cursor; }

  Mailboxes::Collection poll(const std::optional<std::string>& after) {
    return boxes.collect("ann", "phone", after, "ticket", now);
  }
  // Leaves the stored `cursor` as it was, unlike `next`.
  Mailboxes::Collection poll() { return poll(std::nullopt); }
  /// Polls after the cursor, and keeps the new one.
  Mailboxes::Collection next() {
    Mailboxes::Collection collection = poll(cursor);
    cursor = collection.cursor;
    return collection;
  }
  void deliver(int number, const std::string& replaces = {}) {
    boxes.deliver("ann", "phone", Json(number), now, replaces);
  }
  static std::vector<std::string> texts(const Mailboxes::Collection& collection) {
    std::vector<std::string> texts;
    for (const JsonText& notification : collection.notifications) {
      texts.push_back(notification.text());
    }
    return texts;
  }

  Mailboxes boxes;
  Mailboxes::Instant now{std::chrono::hours(24 * 365 * 50)};
  std::string cursor;
};

TEST_F(MailboxesTest, SaysWhatItCouldNotKeepUntilACursorShowsItArrived) {
  // One more than a box keeps: number 1 is pushed out, so the oldest left is "2".
  for (int number = 1; number <= int(Mailboxes::kMaxWaiting) + 1; ++number) {
    deliver(number);
  }
  // Kept aside because `next` overwrites `cursor`, and the repeat below needs the old one.
  const std::string before = cursor;
  const auto lostReply = next();
  EXPECT_TRUE(lostReply.missed);
  EXPECT_EQ(lostReply.notifications.size(), Mailboxes::kMaxWaiting);
  EXPECT_EQ(texts(lostReply).front(), "2");
  // The reply was lost, and the same cursor is told again.
  EXPECT_TRUE(poll(before).missed);
  EXPECT_FALSE(next().missed);
  EXPECT_FALSE(poll().missed) << "a device that begins to listen has nothing to catch up with";
}

TEST_F(MailboxesTest, ANewerNotificationOfTheSameThingTakesTheOldOnesPlaceAndCrowdsOutNothing) {
  deliver(1);
  // All 38 share one key, so only the last, 39, is left beside the unkeyed 1.
  for (int number = 2; number < 40; ++number) {
    deliver(number, "chat 7");
  }
  const auto collection = next();
  EXPECT_FALSE(collection.missed);
  EXPECT_THAT(texts(collection), testing::ElementsAre("1", "39"));
}

TEST_F(MailboxesTest, ABoxThatBeganAfreshSaysSo) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"the services started again", [&] { boxes = Mailboxes(); }},
      {"the phone was silent too long, and news came before the upkeep",
       [&] {
         now += Mailboxes::kSilenceLimit + 1s;
         deliver(1);
       }},
      {"the phone was silent too long, and the upkeep came first",
       [&] {
         now += Mailboxes::kSilenceLimit + 1s;
         boxes.dropSilent(now);
       }},
  };
  for (const auto& [what, happen] : cases) {
    SCOPED_TRACE(what);
    cursor = poll().cursor;
    happen();
    // Another box opened and filled after the change must not make Ann's old cursor look current.
    boxes.collect("bob", "phone", std::nullopt, "bob's", now);
    boxes.deliver("bob", "phone", Json(2), now);
    EXPECT_TRUE(next().missed);
    EXPECT_FALSE(next().missed);
  }
}

TEST_F(MailboxesTest, AQuietPhoneKeepsItsBoxUntilTheLimitOnTheServicesClock) {
  // Exactly the limit since the constructor's poll still keeps the box; one second more drops it.
  now += Mailboxes::kSilenceLimit;
  boxes.dropSilent(now);
  EXPECT_THAT(boxes.devicesOf("ann"), testing::ElementsAre("phone"));
  now += 1s;
  boxes.dropSilent(now);
  EXPECT_THAT(boxes.devicesOf("ann"), testing::IsEmpty());
}

}  // namespace
}  // namespace quillori::server
