/*
 * Checks the smaller social parts one by one. Decoding invite replies and ordering friends are
 * plain functions fed with values; the friends client runs against a stub network whose answers
 * the test gives when it likes; the friend list is shown on a signed-in phone, in the app's own
 * layers.
 */
#include "app/Portrait.hpp"
#include "journeys/social/SocialJourney.hpp"
#include "social/FriendListView.hpp"
#include "social/FriendOrder.hpp"
#include "social/GameNetworkFriends.hpp"
#include "social/InviteResponse.hpp"

namespace quillori::test {
namespace {

using testing::ElementsAre;
using testing::Field;

TEST(InviteResponse, IsDecoded) {
  // A plus becomes a space while an escaped one stays a plus. Incomplete or non-hex escapes are
  // kept as written. Line feeds go, each with one carriage return before it: the last text loses
  // its \r\n and its \n but keeps the first two \r.
  const std::pair<const char*, const char*> cases[] = {{"a+b%2Bc", "a b+c"},   {"%5b%5D", "[]"},
                                                       {"100%", "100%"},       {"%4g%-1", "%4g%-1"},
                                                       {"a%0D%0Ab\nc", "abc"}, {"a\rb\r\r\n\n", "a\rb\r"}};
  for (const auto& [text, decoded] : cases) {
    EXPECT_EQ(inviteResponse::urlDecode(text), decoded) << text;
  }
}

TEST(InviteResponse, YieldsOnlyTheInvitedIds) {
  // Values that parse as a JSON object, array or quoted text are left out, while true and the
  // unclosed [broken count as plain text. f=1=2 yields 1, the part between the equals signs.
  EXPECT_THAT(
      inviteResponse::invitedFriendIds("x://success?RequestID=9&to%5B0%5D=402871539604417&alone&empty=&=lost"
                                       "&a=%5B1%5D&b=%7B%7D&c=%22text%22&d=true&e=%5Bbroken&f=1=2"),
      ElementsAre("402871539604417", "true", "[broken", "1"));
}

TEST(FriendOrder, SortsByBytesAndNamesakesByTheTextOfTheirPlace) {
  std::vector<services::SocialFriend> friends(10, {.name = "bob"});
  friends[1] = {"second", "Ann"};
  friends[4] = {"longer", "Ann Berg"};
  friends[9] = {"tenth", "Ann"};
  const auto sorted = sortedFriends(friends);
  ASSERT_EQ(sorted.size(), friends.size());
  // Name and place, counted from one, act as one text: "Ann Berg5" comes before "Ann10", as a
  // space sorts before a digit, and "Ann10" before "Ann2". Uppercase sorts ahead of the lowercase
  // bob.
  EXPECT_THAT((std::vector{sorted[0].id, sorted[1].id, sorted[2].id}),
              ElementsAre("longer", "tenth", "second"));
}

TEST(FriendOrder, MatchesPlainTextInAnyCase) {
  EXPECT_TRUE(nameMatches("JOANNE", "an"));
  // The typed text is no pattern: a bracket is found as itself, and a dot does not stand for any
  // letter.
  EXPECT_TRUE(nameMatches("Bo (work)", "("));
  EXPECT_FALSE(nameMatches("Bob", "."));
}

/// Keeps its listeners, for the test to answer.
struct PatientNetwork : services::GameNetwork {
  void login(std::function<void(bool)> listener) override { onLogin = listener; }
  void loadFriends(std::function<void(const std::vector<std::string>&)> listener) override {
    onFriends = listener;
  }
  void loadPlayerPhoto(const std::string& id,
                       std::function<void(const services::GameNetworkPlayer&)> listener) override {
    onPhoto[id] = listener;
  }

  std::function<void(bool)> onLogin;
  std::function<void(const std::vector<std::string>&)> onFriends;
  std::map<std::string, std::function<void(const services::GameNetworkPlayer&)>> onPhoto;
};

TEST(GameNetworkFriends, LoadsFriendsOnlyAfterASignInAndReportsWithTheLastPhoto) {
  Driver driver;
  engine::Scope scope(driver.engine());
  PatientNetwork network;
  GameNetworkFriends client(scope, network);
  int reports = 0;
  client.login();
  network.onLogin(false);
  client.loadFriends([&] { ++reports; });
  EXPECT_FALSE(network.onFriends);

  network.onLogin(true);
  client.loadFriends([&] { ++reports; });
  network.onFriends({"1", "2"});
  // Answered in reverse: the report waits for the second photo, and the friends still come in the
  // order of the listed ids.
  network.onPhoto["2"]({"2", "Bob", "bob.png"});
  EXPECT_EQ(client.photosLoaded(), 1);
  EXPECT_EQ(reports, 0);
  network.onPhoto["1"]({"1", "Anna", "anna.png"});
  EXPECT_EQ(reports, 1);
  using services::GameNetworkPlayer;
  EXPECT_THAT(client.friends(),
              ElementsAre(Field(&GameNetworkPlayer::alias, "Anna"), Field(&GameNetworkPlayer::alias, "Bob")));
}

using PlainFriendList = SocialJourney;

TEST_F(PlainFriendList, ShowsPicturesAndReportsATapButNotADrag) {
  Phone& anna = socialPlayer();
  const std::string picture = portraitUrl(anna.app, anna.app.player.authentication.socialId);
  FriendListView list(anna.app);
  std::vector<std::string> picked;
  const auto onPick = [&](const std::string& id, const std::string& name) { picked.push_back(id + name); };
  list.show(anna.app.layers.overlays, {{"1", "Bob", picture}, {"2", "Carl", picture}}, onPick);
  anna.waitFor("quillori_2.png");
  // Had the drag counted as a pick, picked would hold more than 2Carl.
  anna.drag("Bob", "Carl");
  anna.waitUntilStill("Carl");
  anna.tap("Carl");
  EXPECT_THAT(picked, ElementsAre("2Carl"));

  list.show(anna.app.layers.overlays, {}, onPick);
  EXPECT_FALSE(anna.sees("Carl"));
}

}  // namespace
}  // namespace quillori::test
