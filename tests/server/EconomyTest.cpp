/*
 * Drives a running server over its HTTP interface and checks how coins are earned, bought and
 * spent, which items a player may hold, and what settings and dictionaries the game receives. The
 * tests share the fixture's players Ann and Bob, its options and its database. Most of them
 * measure a payment as the difference between the balance before a call and the balance in its
 * answer, so the calls within a test build on each other and their order matters.
 */
#include <fstream>
#include <functional>

#include "data/Products.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using Economy = ServerFixture;

// Some answers carry JSON as text inside a JSON string, so it has to be parsed a second time. A
// value that is not a string, or text that is not JSON, throws and so fails the test.
Json parsed(const Json& text) {
  return Json::parse(text.get<std::string>());
}

TEST_F(Economy, RewardsArePaidAsOftenAsTheyMayBeAndAlwaysAnswered) {
  const auto paidFor = [&](std::string_view action, const Json& params = Json::object()) {
    const int before = ann.coins();
    const Json results = ann.act(action, params);
    // The message must be there even when nothing is paid, which is why this is checked for the
    // refused claims too.
    EXPECT_NE(results.at("message"), "");
    return results.at("balance").at("Balance").get<int>() - before;
  };
  const auto paidTwiceFor = [&](std::string_view action) {
    // A braced list evaluates its elements from left to right, so the first number belongs to the
    // first claim: {50, 0} means paid once and then refused.
    return std::vector{paidFor(action), paidFor(action)};
  };
  EXPECT_EQ(paidTwiceFor("addCoinsForFollowTwitter"), std::vector({50, 0}));
  EXPECT_EQ(paidTwiceFor("addCoinsForTwitterShare"), std::vector({25, 0}));
  EXPECT_EQ(paidTwiceFor("addCoinsForCBVideoRewards"), std::vector({20, 20}));
  EXPECT_EQ(paidFor("addCoinsForInvitedFacebookFriend", {{"totalInvite", 1'000'000}}), 0)
      << "Nobody has been invited";
  // No match has been completed yet, so there is nothing to share. The same action pays 10 in the
  // loop below.
  EXPECT_EQ(paidFor("addSharedEmailFinalGameScreen"), 0);
  // The second round shows that a claim is used up for its match and not for good: each of the
  // three ways of sharing pays 10 again once another match is complete.
  for (int match = 0; match < 2; ++match) {
    completeMatch(1, 2);
    for (const auto share : {"addSharedFacebookFinalGameScreen", "addSharedTwitterFinalGameScreen",
                             "addSharedEmailFinalGameScreen"}) {
      EXPECT_EQ(paidTwiceFor(share), std::vector({10, 0})) << share;
    }
  }
}

TEST_F(Economy, AShareThatNamesItsMatchIsPaidOnceForThatMatchAndOnlyForOneThePlayerHasFinished) {
  const auto shareOf = [&](const std::string& roomId) {
    const int before = ann.coins();
    const Json results = ann.act("addSharedEmailFinalGameScreen", {{"roomid", roomId}});
    return results.at("balance").at("Balance").get<int>() - before;
  };
  const std::string earlier = completeMatch(1, 2).id;
  const std::string later = completeMatch(1, 2).id;
  // This text is no id that completeMatch gave, so the claim pays nothing but is still answered
  // with a balance.
  EXPECT_EQ(shareOf("another player's match"), 0);
  // The earlier match is claimed while a later one is finished too. It pays 10 once, and that
  // leaves the later match's 10 untouched.
  EXPECT_EQ(shareOf(earlier), 10);
  EXPECT_EQ(shareOf(earlier), 0);
  EXPECT_EQ(shareOf(later), 10);
  // An id of 300 characters is refused with an error, unlike an unknown one, which is answered and
  // pays 0. The call goes through exchange because the error code itself is read.
  const Json tooLong = {{"roomid", std::string(300, 'x')}};
  EXPECT_EQ(ann.exchange(actionOf("addSharedEmailFinalGameScreen", tooLong))["errorCode"], 1000);
}

TEST_F(Economy, AnInvitedFriendIsPaidForOnceForAnAccountWhenTheRequestWasSent) {
  const auto join = [&](const std::string& name) {
    return ann.call("/social/login", {{"name", name}, {"password", "sociable"}});
  };
  const Json annie = join("Annie");
  const std::string bea = join("Bea")["id"], cid = join("Cid")["id"], dora = join("Dora")["id"];
  // A braced list of ids becomes a JSON array, even when it holds a single id, so `to` is a list
  // in both calls below.
  const auto invite = [&](const Json& to) {
    ann.call("/social/invite", {{"accessToken", annie["accessToken"]}, {"to", to}, {"message", "Come"}});
  };
  const auto paidFor = [&](Json params) {
    const int before = ann.coins();
    return ann.act("addCoinsForInvitedFacebookFriend", params).at("balance").at("Balance").get<int>() -
           before;
  };
  const Json token = annie["accessToken"];
  invite({bea, cid});
  // The payment follows the friends and not the number claimed: Bea brings 10 here. The next claim
  // names three and brings 10 for Cid alone, as Bea is paid for and Dora has no request yet.
  EXPECT_EQ(paidFor({{"totalInvite", 1}, {"to", {bea}}, {"accessToken", token}}), 10);
  // Another phone of the account, which knows nothing of Bea, and names Dora, who was never asked.
  EXPECT_EQ(paidFor({{"totalInvite", 3}, {"to", {bea, cid, dora}}, {"accessToken", token}}), 10);
  EXPECT_EQ(paidFor({{"totalInvite", 1}, {"to", {dora}}}), 0) << "The account has no inviter";

  // An older game names nobody, and is paid for those invited whom it has not been paid for.
  invite({dora});
  EXPECT_EQ(paidFor({{"totalInvite", 1'000'000}, {"accessToken", token}}), 10);
  EXPECT_EQ(paidFor({{"totalInvite", 1'000'000}, {"accessToken", token}}), 0);

  // The list has 51 entries, all the same id, and is refused for its length before a repeated
  // friend could matter.
  const Json tooMany = {{"totalInvite", 1}, {"to", Json(std::vector<std::string>(51, bea))}};
  EXPECT_EQ(ann.exchange(actionOf("addCoinsForInvitedFacebookFriend", tooMany))["errorCode"], 1000);
}

TEST_F(Economy, AnOlderGamesInvitationRewardReadsOnlyTheLatestRequestsHoweverManyWereSent) {
  const Json annie = ann.call("/social/login", {{"name", "Annie"}, {"password", "sociable"}});
  const Json dora = ann.call("/social/login", {{"name", "Dora"}, {"password", "sociable"}});
  // A sender who has asked the whole network, and been paid for all of it but the first of them.
  sql(
      fmt::format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  "INSERT INTO social_users (id, name) SELECT 'S' || i, 'Someone ' || i FROM n; "
                  "INSERT INTO social_requests (receiver, sender, message, sender_name) "
                  "SELECT id, '{0}', 'Come', 'Annie' FROM social_users WHERE id LIKE 'S%'; "
                  "INSERT INTO claimed_rewards (player, reward, room) "
                  "SELECT '{1}', 'invited friend', id FROM social_users WHERE id LIKE 'S%' AND id != 'S1'",
                  annie["id"].get<std::string>(), ann.id));
  // By now Annie has 20,000 requests on record, S1 to S20000, and Ann has been paid for 19,999 of
  // them. Dora's request is the newest, so two friends are unpaid: Dora and S1.
  ann.call("/social/invite",
           {{"accessToken", annie["accessToken"]}, {"to", {dora["id"]}}, {"message", "Come"}});
  const auto paidFor = [&] {
    const int before = ann.coins();
    const Json older = {{"totalInvite", 1'000'000}, {"accessToken", annie["accessToken"]}};
    return ann.act("addCoinsForInvitedFacebookFriend", older).at("balance").at("Balance").get<int>() - before;
  };
  // The friends just asked are among the latest; what was asked long before is not read again.
  EXPECT_EQ(paidFor(), 10) << "Dora's, and not the first of the twenty thousand";
  // S1 is still unpaid, yet brings nothing. Had the whole history been read, the first claim would
  // have paid 20, or this one 10.
  EXPECT_EQ(paidFor(), 0);
}

TEST_F(Economy, TheStoreCreditsATransactionOnce) {
  const auto buy = [&](std::string_view product, std::string_view transaction) {
    return ann.exchange(
        callOf("/store/purchase", {{"productIdentifier", product}, {"transactionId", transaction}}));
  };
  EXPECT_EQ(buy("iap_vx_1_008_u1", "a")["data"]["coin"], 2000);
  // The repeated transaction is answered like the first, with the balance still at 2000. The new
  // transaction "b" then adds 200.
  EXPECT_EQ(buy("iap_vx_1_008_u1", "a")["data"]["coin"], 2000);
  EXPECT_EQ(buy("iap_vx_1_005", "b")["data"]["coin"], 2200);
  EXPECT_EQ(buy("iap_vx_1_001", "c")["code"], 200);
  // A repeat of "c" succeeds although Premium is held by now, so a game that missed the answer can
  // ask again. Only a new transaction, as "d" below, is refused for what the account holds.
  EXPECT_EQ(buy("iap_vx_1_001", "c")["code"], 200);
  EXPECT_EQ(buy("iap_vx_1_002", "d")["error"], "ItemAlreadyOwned");
  EXPECT_EQ(buy("_u1", "e")["error"], "NotFound");
  // Coins are used up and are not restored; only the lasting purchase is listed.
  EXPECT_EQ(ann.call("/store/restore")["products"], Json::array({"iap_vx_1_001"}));
  EXPECT_THAT(ann.act("getPurchasedItemListener"), holds(R"({"coin": 2200, "isPremium": 1, "isAdFree": 1,
      "isBackgroundUnlock": 1, "isHundredRooms": 1, "isDoubler": 0, "MaxRoomLimit": 100})"));
}

// A device may hear the answers in another order than the services gave them: each that carries the balance
// or the holdings carries its place in the order of the player's changes, which every change moves on.
TEST_F(Economy, EveryAnswerWithTheFiguresSaysWhereTheyStandInTheOrderOfChanges) {
  // The match is finished before the first order is read below, so that its own changes do not
  // count against the roads.
  const std::string ended = completeMatch(3, 1).id;
  // The product's id serves as the transaction's id too, so each product can be bought only once
  // through this helper.
  const auto buy = [&](std::string_view product) {
    return ann
        .exchange(callOf("/store/purchase", {{"productIdentifier", product}, {"transactionId", product}}))
        .at("data");
  };
  // The rows run in this order against one account, and some need the row before: the boost is
  // held already only because the previous row bought it.
  const struct {
    const char* road;
    std::function<Json()> answer;  // where the balance stands as `coin` or `Balance`, beside its order
    bool changes;
  } roads[] = {
      {"the lobby", [&] { return ann.act("getMainscreen"); }, false},
      {"the holdings", [&] { return ann.act("getPurchasedItemListener"); }, false},
      {"the balance",
       [&] {
         return Json{{"coin", ann.coins()},
                     {"figuresOrder", ann.call("/api/getUserCombinedInfo").at("figuresOrder")}};
       },
       false},
      {"a reward", [&] { return ann.act("addCoinsForCBVideoRewards").at("balance"); }, true},
      {"a power against the computer",
       [&] {
         return ann.act("useSpecialPower1", {{"idx", 0}}).at("result");
       },
       true},
      {"a boost", [&] { return ann.act("useSuperCharge").at("result"); }, true},
      {"a boost held already", [&] { return ann.act("useSuperCharge").at("result"); }, false},
      {"the end of a match",
       [&] {
         return ann.act("updateIsFinishAnim", {{"roomid", ended}}).at("player");
       },
       false},
      {"a purchase of coins", [&] { return buy("iap_vx_1_005"); }, true},
      {"a purchase of premium", [&] { return buy("iap_vx_1_001"); }, true},
  };
  std::int64_t last = ann.call("/api/getUserCombinedInfo").at("figuresOrder");
  for (const auto& [road, answer, changes] : roads) {
    SCOPED_TRACE(road);
    const Json figures = answer();
    Json balance;
    // The answers name the balance differently. If none of the names is there, `balance` stays
    // null and the comparison below fails.
    for (const char* name : {"coin", "Balance", "balance"}) {
      if (figures.contains(name)) balance = figures[name];
    }
    EXPECT_EQ(balance, ann.coins());
    // This has to stop the test, since reading a missing key of a constant Json is undefined.
    ASSERT_TRUE(figures.contains("figuresOrder"));
    const std::int64_t order = figures["figuresOrder"];
    if (changes) {
      // Only a rise is asked for, not a rise by one, as a single request may change the player's
      // figures more than once.
      EXPECT_GT(order, last);
    } else {
      EXPECT_EQ(order, last);
    }
    // Each road is measured from the one before, so a change that a road makes unannounced shows
    // up as well.
    last = order;
  }
}

TEST_F(Economy, NothingIsSoldWhoseGrantTheAccountHoldsByAnyProduct) {
  int transaction = 0;
  const auto buy = [&](Client& buyer, std::string_view product) {
    // Each purchase has a transaction of its own, so a refusal comes from what the account holds
    // and none is taken for a repeat.
    return buyer.exchange(callOf("/store/purchase", {{"productIdentifier", product},
                                                     {"transactionId", std::to_string(++transaction)}}));
  };
  // Bob has the ad-free item alone, which leaves Premium and the other two single items to sell.
  EXPECT_EQ(buy(bob, "iap_vx_1_017")["code"], 200);
  EXPECT_EQ(buy(bob, "iap_vx_1_017_u1")["error"], "ItemAlreadyOwned");
  EXPECT_EQ(buy(bob, "iap_vx_1_018")["code"], 200);
  // Bob holds two of the three single items, so Premium still grants him something and is sold.
  EXPECT_EQ(buy(bob, "iap_vx_1_001")["code"], 200);

  // Premium grants the three single items.
  EXPECT_EQ(buy(ann, "iap_vx_1_001")["code"], 200);
  for (const char* product : {"iap_vx_1_017", "iap_vx_1_018", "iap_vx_1_019_u1", "iap_vx_1_002"}) {
    Json refused = buy(ann, product);
    EXPECT_EQ(refused["error"], "ItemAlreadyOwned") << product;
    EXPECT_NE(refused.value("errorMessage", ""), "") << product;
  }
  // The doubler is not among Premium's grants, so it is sold to Ann even now.
  EXPECT_EQ(buy(ann, "iap_vx_2_003")["code"], 200);
  EXPECT_EQ(buy(ann, "iap_vx_2_004")["error"], "ItemAlreadyOwned") << "the doubler's second product";
  EXPECT_EQ(buy(ann, "iap_vx_1_005")["data"]["coin"], 700) << "coins are sold again and again";
  EXPECT_EQ(ann.call("/store/restore")["products"], Json::array({"iap_vx_1_001", "iap_vx_2_003"}));
}

TEST_F(Economy, TheStoreSellsWhatTheGameThanksFor) {
  for (const auto version : {"1", "2"}) {
    std::map<std::string, std::string> thanks;
    for (const data::Product& product : data::productsOf(version)) {
      thanks[product.id] = product.thanks;
      // The unknown id is left out of the answer without an error, which leaves one product.
      const Json sold = ann.call("/store/products", {{"ids", {product.id, "unknown"}}})["products"];
      ASSERT_EQ(sold.size(), 1U) << product.id;
      const std::string title = sold[0]["title"];
      // The first word of a coin product's title is its amount, so a title that begins with
      // "50,000" needs thanks that begin with "50,000 coins". For a product that is not consumable
      // the two must not match.
      EXPECT_EQ(product.thanks.starts_with(title.substr(0, title.find(' ')) + " coins"),
                product.isConsumable());
    }
    // The catalog's order matters: its entries are looked up by place, and the `index` in their
    // data counts from 1, so entry 11 says "12". An id missing from `thanks` would give an empty
    // text and fail.
    const Json catalog = ann.act("myGetCatalog", {{"v", version}})["Catalog"];
    ASSERT_EQ(catalog.size(), 12U);
    EXPECT_EQ(thanks[catalog[1]["ItemId"]], "Adv Free purchased!");
    EXPECT_EQ(thanks[catalog[11]["ItemId"]], "50,000 coins purchased!");
    EXPECT_THAT(parsed(catalog[11]["CustomData"]), holds(R"({"index": "12", "img": "obj_storecoin7.png"})"));
  }
}

TEST_F(Economy, SettingsReachTheGame) {
  EXPECT_EQ(parsed(ann.call("/api/getVersion")["Data"]["serverstat"])["maintenance"], "0");
  EXPECT_EQ(ann.act("isMyAds")["isMyAds2"], 0);
  EXPECT_THAT(parsed(ann.act("getMyAds")), holds(R"({"d2": "2000-01-02T00:00:00Z", "iap": null})"));

  const auto file = options.dataDirectory / "settings.toml";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before readSettings opens it.
  std::ofstream(file)
      << "dictionary.key = 'k'\n[server]\nmaintenance = true\nnew_version = '0.15'\nmatch_ads = true\n"
         "house_ad = {until = '2030-01-01T00:00:00Z', product = 'iap_vx_1_001', close_x = 0.25}";
  options.settings = server::readSettings(file);
  restart();
  const Json version = Client(port()).call("/api/getVersion")["Data"];
  EXPECT_EQ(version["key"], "k");
  // The file sets no old version, and "0.13" is served all the same. The flags in this text are
  // strings, while isMyAds2 is a number.
  EXPECT_THAT(parsed(version["serverstat"]), holds(R"({"maintenance": "1", "old": "0.13", "new": "0.15"})"));
  EXPECT_EQ(ann.act("isMyAds")["isMyAds2"], 1);
  EXPECT_THAT(parsed(ann.act("getMyAds")),
              holds(R"({"d2": "2030-01-01T00:00:00Z", "iap": "iap_vx_1_001", "btnClose": {"x": 0.25}})"));
}

TEST_F(Economy, DictionariesAreServedWhole) {
  for (const auto& [key, file] :
       {std::pair{"NL_dictionary1", "NL.db"}, {"SE_dictionary", "SE.db"}, {"ID_dictionary", "ID.db"}}) {
    const std::string address = ann.call("/api/getContentDownloadUrl", {{"_Key", key}})["URL"];
    const HttpReply download = ann.http().get(address);
    EXPECT_TRUE(download.body.starts_with("SQLite format 3"));
    // The header alone would also pass for a download that was cut short, so the length is
    // compared with the file on disk.
    EXPECT_EQ(download.body.size(), std::filesystem::file_size(options.resourceDirectory / "content" / file));
  }
  EXPECT_EQ(ann.http().get("/ping").body, "pong");
  ann.http().send("POST", "/collect", "v=1&t=event");
  // The reply has to be taken separately, as send does not return it.
  EXPECT_EQ(ann.http().receive().status, 200);
}

}  // namespace
}  // namespace quillori::test
