// What one player may ask of the server: searches that look at a bounded number of names, reading at a
// player's pace, invitations and kept answers that take room as the changes they are, and a log that no
// caller can fill.

#include <regex>

#include <fmt/core.h>

#include "data/Products.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;

class Bounds : public ServerFixture {
 protected:
  Json search(Client& searcher, const std::string& key) {
    return searcher.exchange(actionOf("searchPlayer", {{"searchKey", key}}));
  }

  static std::vector<std::string> namesIn(const Json& reply) {
    std::vector<std::string> names;
    for (const Json& player : reply.at("data").at("Results").at("result")) {
      names.push_back(player.at("TitleInfo").at("DisplayName"));
    }
    return names;
  }

  /// How many changes the player may still make now.
  static int changesLeft(Client& player) {
    int made = 0;
    while (made < 20 && !player.exchange(actionOf("addCoinsForCBVideoRewards")).contains("errorCode")) {
      ++made;
    }
    return made;
  }
};

TEST_F(Bounds, ASearchFillsItsPageFromTheFewNamesThatHoldTheKeyWhole) {
  // The searcher's own name and thirty others begin with the key, and come first in the index.
  Client ivalo(port(), "Ivalo");
  sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
      "INSERT INTO players (id, display_name) SELECT 'I' || i, 'Ival ' || i FROM n WHERE i <= 30 "
      "UNION ALL SELECT 'R' || i, 'Rival ' || i FROM n UNION ALL SELECT 'X', 'Abc Bcd'");
  const auto names = namesIn(search(ivalo, "IVAL"));
  ASSERT_EQ(names.size(), 50);
  EXPECT_EQ(std::ranges::count_if(names.begin(), names.begin() + 30,
                                  [](const std::string& name) { return name.starts_with("Ival "); }),
            30);
  EXPECT_EQ(std::ranges::count_if(names.begin() + 30, names.end(),
                                  [](const std::string& name) { return name.starts_with("Rival "); }),
            20);

  // Each three letters of the key are in a name, but not the key as a whole.
  EXPECT_THAT(search(ivalo, "abcd"), holds(R"({"data": {"Results": {"result": []}}})"));
  EXPECT_THAT(search(ivalo, "l 3"), holds(R"({"data": {"Results": {"result": [
      {"TitleInfo": {"DisplayName": "Ival 3"}}, {"TitleInfo": {"DisplayName": "Ival 30"}},
      {"TitleInfo": {"DisplayName": "Rival 3"}}, {"TitleInfo": {"DisplayName": "Rival 30"}},
      {}, {}, {}, {}, {}, {}, {}, {}, {}]}}})"));
  // No name is longer than a display name may be.
  EXPECT_THAT(search(ivalo, std::string(101, 'l')), holds(R"({"data": {"Results": {"result": []}}})"));
}

TEST_F(Bounds, AKeyWithAControlCharacterIsRefusedAndLogsNothing) {
  testing::internal::CaptureStderr();
  for (const std::string& key : {std::string("ann\0bob", 7), std::string("an\tn"), std::string("bo\x7F")}) {
    SCOPED_TRACE(key);
    EXPECT_THAT(search(ann, key), holds(R"({"code": 400, "errorCode": 1000, "data": null})"));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Bounds, NoCallerFillsTheLogWithFailures) {
  // A fault that every search inside names meets.
  sql("DROP TABLE player_names");
  testing::internal::CaptureStderr();
  for (int failure = 0; failure < 30; ++failure) {
    ASSERT_EQ(search(ann, "bob").value("errorCode", 0), 1099);
  }
  advance(1min);
  search(ann, "bob");
  // The server's upkeep may meet the same fault, and says so once: no caller's doing.
  const std::string log = std::regex_replace(testing::internal::GetCapturedStderr(),
                                             std::regex("quillori-server: could not merge [^\n]*\n"), "");
  EXPECT_EQ(std::ranges::count(log, '\n'), 12) << log;
  EXPECT_THAT(log, testing::HasSubstr("quillori-server: 20 more failures were not logged\n"));
}

TEST_F(Bounds, ReadingIsPacedForEachPlayerApartFromChanges) {
  options.settings.playerLimits.readBurst = 3;
  restart();
  for (int change = 0; change < 5; ++change) {
    ann.act("addCoinsForCBVideoRewards");
  }
  for (int read = 0; read < 3; ++read) {
    EXPECT_FALSE(search(ann, "bob").contains("errorCode")) << read;
  }
  const auto before = everythingStored();
  EXPECT_THAT(search(ann, "bob"), holds(R"({"code": 429, "errorCode": 1092, "data": null})"));
  EXPECT_THAT(ann.exchange(actionOf("addCoinsForCBVideoRewards")), holds(R"({"errorCode": 1092})"));
  EXPECT_EQ(everythingStored(), before);
  // Polls have bounds of their own.
  EXPECT_TRUE(ann.call("/push/poll").contains("cursor"));
  EXPECT_FALSE(search(bob, "ann").contains("errorCode")) << "another player";
  advance(1s);
  EXPECT_THAT(search(ann, "bob"),
              holds(R"({"data": {"Results": {"result": [{"TitleInfo": {"DisplayName": "Bob"}}]}}})"));
}

TEST_F(Bounds, AFriendsPageIsShortStartsAfterTheLastOneAndAFarOffsetIsRefused) {
  sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
      "INSERT INTO social_users (id, name) SELECT 'u' || i, printf('user%05d', i) FROM n");
  const Json zed = ann.call("/social/login", {{"name", "Zed"}, {"password", "sociable"}});
  const auto page = [&](const std::string& address) { return Json::parse(ann.http().get(address).body); };
  const std::string start =
      "/v2.10/me/invitable_friends?limit=5000&access_token=" + zed.value("accessToken", "");

  // A name that comes in between pages is on none of them, and nobody is shown twice. However many are
  // asked for, a page holds no more than a leaderboard's, since everyone else waits while it is made.
  Json read = page(start);
  sql("INSERT INTO social_users (id, name) VALUES ('early', 'user00000a')");
  std::vector<std::string> names;
  for (int pages = 0; pages < 100 && read.contains("data"); ++pages) {
    EXPECT_LE(read["data"].size(), 100U);
    for (const Json& person : read["data"]) {
      names.push_back(person.value("name", ""));
    }
    const auto next = read["paging"].value("next", "");
    if (next.empty()) break;
    EXPECT_THAT(next, testing::HasSubstr("&after="));
    read = page(next);
  }
  ASSERT_EQ(names.size(), 6000);
  EXPECT_TRUE(std::ranges::is_sorted(names));
  EXPECT_EQ(std::ranges::adjacent_find(names), names.end());

  EXPECT_THAT(page(start + "&offset=500")["data"], testing::SizeIs(100));
  EXPECT_THAT(page(start + "&offset=501"), holds(R"({"error": {"code": 100}})"));
  EXPECT_THAT(page(start + "&offset=2000000000"), holds(R"({"error": {"code": 100}})"));
}

TEST_F(Bounds, TheSocialNetworksReadingIsPacedForEachAddress) {
  options.settings.playerLimits.readBurst = 3;
  restart();
  const Json zed = ann.call("/social/login", {{"name", "Zed"}, {"password", "sociable"}});
  const std::string friends = "/v2.10/me/invitable_friends?access_token=" + zed.value("accessToken", "");
  HttpClient here(port(), "127.0.0.2"), elsewhere(port(), "127.0.0.3");
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(here.get(friends).status, 200) << read;
  }
  const auto refused = here.get("/v2.10/me?access_token=" + zed.value("accessToken", ""));
  EXPECT_EQ(refused.status, 429);
  EXPECT_THAT(Json::parse(refused.body), holds(R"({"error": {"code": 1092}})"));
  EXPECT_EQ(elsewhere.get(friends).status, 200);
  advance(1s);
  EXPECT_EQ(here.get(friends).status, 200);
}

TEST_F(Bounds, AKeptAnswerTakesRoomAsTheChangesItFills) {
  options.settings.playerLimits.writeBurst = 5;
  options.settings.playerLimits.writeRefillSeconds = 10;
  restart();
  // A room is more than 8 KiB and less than 16: with its answer kept, a new match counts as two changes.
  ann.challenge(bob);
  EXPECT_EQ(changesLeft(ann), 3);

  const Json wish = {{"id", bob.act("generateRoomName").at("result")},
                     {"lang", "EN"},
                     {"gMode", "N"},
                     {"players", {{{"PlayFabId", bob.id}}, {{"PlayFabId", ann.id}}}}};
  Message unkept = actionOf("newGame", {{"room", wish}});
  unkept.idempotencyKey.clear();
  EXPECT_TRUE(bob.act(unkept).at("result").is_object());
  EXPECT_EQ(changesLeft(bob), 4);
}

TEST_F(Bounds, AnInvitationReachesAsManyFriendsAsOneRewardPaysForEachOnceAndAsAChangeEach) {
  options.settings.playerLimits.writeBurst = 6;
  options.settings.playerLimits.writeRefillSeconds = 10;
  restart();
  Client visitor(port());
  const auto login = [&](const char* name) {
    return visitor.call("/social/login", {{"name", name}, {"password", "sociable"}});
  };
  const Json sender = login("Sender"), cy = login("Cy"), di = login("Di");
  const auto invite = [&](const Json& to) {
    return visitor.exchange(
        callOf("/social/invite",
               {{"accessToken", sender["accessToken"]}, {"to", to}, {"message", "Come and play Quillori"}}));
  };
  const auto before = everythingStored();
  Json many = Json::array();
  for (int receiver = 0; receiver < 51; ++receiver) {
    many.push_back(receiver % 2 == 0 ? cy["id"] : di["id"]);
  }
  EXPECT_THAT(invite(many), holds(R"({"code": 400, "errorCode": 1000, "data": null})"));
  EXPECT_EQ(everythingStored(), before);

  // Three social logins have taken three of the address's changes.
  many.erase(many.begin());
  const Json reached = {{"data", {{"to", Json::array({di["id"], cy["id"]})}}}};
  EXPECT_THAT(invite(many), holds(reached));
  EXPECT_THAT(invite(many), holds(R"({"code": 429, "errorCode": 1092})"));
  advance(10s);
  EXPECT_THAT(invite(many), holds(reached));
}

TEST_F(Bounds, TheStoreAnswersEachProductOnceAndNoLongerListThanItSells) {
  const auto products = [&](const Json& ids) {
    return ann.exchange(callOf("/store/products", {{"ids", ids}}));
  };
  const auto idsIn = [](const Json& reply) {
    std::vector<std::string> ids;
    for (const Json& product : reply.at("data").at("products")) {
      ids.push_back(product.at("productIdentifier"));
    }
    return ids;
  };
  EXPECT_THAT(idsIn(products({"iap_vx_1_005", "unknown", "iap_vx_1_005", "iap_vx_1_001_u1", "iap_vx_1_005"})),
              testing::ElementsAre("iap_vx_1_005", "iap_vx_1_001_u1"));

  // Every id of both versions of the catalogue, which is as many as a list may name.
  std::vector<std::string> sold;
  for (const auto version : {"1", "2"}) {
    for (const data::Product& product : data::productsOf(version)) {
      sold.push_back(product.id);
    }
  }
  EXPECT_EQ(idsIn(products(sold)), sold);
  sold.push_back(sold.front());
  EXPECT_THAT(products(sold), holds(R"({"code": 400, "errorCode": 1000, "data": null})"));
  // A body of a few fields would hold a list of some 1,000.
  EXPECT_THAT(products(std::vector<std::string>(16'000, "iap_vx_1_005")),
              holds(R"({"code": 413, "errorCode": 1091, "data": null})"));
}

TEST_F(Bounds, CallsOpenToAllReadFromTheBucketOfTheirAddress) {
  options.settings.playerLimits.readBurst = 3;
  restart();
  HttpClient here(port(), "127.0.0.2"), elsewhere(port(), "127.0.0.3");
  const auto call = [](HttpClient& http, const Message& message) {
    http.send("POST", message.path, message.body);
    return Json::parse(http.receive().body);
  };
  const std::vector<Message> open = {callOf("/api/getVersion"), callOf("/ads/load"),
                                     callOf("/store/products", {{"ids", {"iap_vx_1_005"}}})};
  for (const Message& message : open) {
    EXPECT_THAT(call(here, message), holds(R"({"code": 200})")) << message.path;
  }
  for (const Message& message : open) {
    EXPECT_THAT(call(here, message), holds(R"({"code": 429, "errorCode": 1092, "data": null})"))
        << message.path;
  }
  // The social network's reading takes from the same bucket.
  EXPECT_EQ(here.get("/v2.10/me?access_token=none").status, 429);
  // A sign-in is a change, paced as such, and not a read.
  EXPECT_THAT(call(here, callOf("/api/loginWithCustomID", {{"deviceID", "shared"}})),
              holds(R"({"code": 200})"));
  EXPECT_THAT(call(elsewhere, open.back()), holds(R"({"code": 200})"));
  advance(1s);
  EXPECT_THAT(call(here, open.back()), holds(R"({"code": 200})"));

  // None takes more of a body than a few fields or a short list need, nor does any address but those of
  // the calls with a ticket, and a longer body is not even read.
  const Json padded = {{"padding", std::string(16 * 1024, 'x')}};
  for (const char* path :
       {"/api/getVersion", "/ads/load", "/store/products", "/social/invite", "/social/login", "/collect",
        "/ping", "/v2.10/me", "/no/such/address", "/api/loginWithCustomID", "/api/loginWithIOSDeviceID",
        "/api/loginWithPlayFab", "/api/loginWithFacebook", "/api/loginWithFacebook2",
        "/api/registerPlayFabUser", "/api/sendAccountRecoveryEmail", "/api/resetPassword"}) {
    HttpClient http(port(), "127.0.0.4");
    EXPECT_THAT(call(http, callOf(path, padded)), holds(R"({"code": 413, "errorCode": 1091})")) << path;
  }
}

TEST_F(Bounds, ALookupBySocialIdsNamesAHundredAtMost) {
  const Json annie = ann.call("/social/login", {{"name", "Annie"}, {"password", "sociable"}});
  ann.call("/api/linkPFPlayertoFacebookAccount", annie);
  const auto lookUp = [&](int count) {
    Json ids = Json::array();
    for (int id = 1; id < count; ++id) {
      ids.push_back(std::to_string(id));
    }
    ids.push_back(annie["id"]);
    return bob.exchange(callOf("/api/getPlayFabIDsFromFacebookIDs", {{"FacebookIDs", ids}}));
  };
  const Json found = {{"data", {{"Data", {{{"FacebookId", annie["id"]}, {"PlayFabId", ann.id}}}}}}};
  EXPECT_THAT(lookUp(100), holds(found));
  EXPECT_THAT(lookUp(101), holds(R"({"code": 400, "errorCode": 1000, "data": null})"));
  EXPECT_THAT(lookUp(20'000), holds(R"({"code": 413, "errorCode": 1091, "data": null})"));
}

}  // namespace
}  // namespace quillori::test
