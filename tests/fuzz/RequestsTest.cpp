/*
 * Sends the server good requests, damaged ones and garbled bytes over HTTP, and checks that it
 * keeps answering and that a refusal leaves the stored data as it was. sendTable walks kRequests
 * in order, fills in the round's values and keeps what some replies hand out for later entries.
 * The first test holds that table to the routes, so that a new route cannot go untried. Rounds on
 * the table or on a match begin with startAfresh, as they rely on an empty store.
 */
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "fuzz/Fuzzer.hpp"
#include "rules/RoomJson.hpp"
#include "server/Fixture.hpp"
#include "server/Routes.hpp"

namespace quillori::test {
namespace {

using rules::Room;

/// Every call and action that the services serve, with good parameters, in an order in which each can be
/// carried out: the recovery mail before its code, the link to the social network before its logins, the
/// invitation before its reward, the boost before its turn, the turns before the match is left. A string
/// "$NAME" stands for a value of the round, which is taken as the request is sent.
constexpr const char* kRequests = R"({
  "/api/getVersion": {},
  "/api/loginWithCustomID": {"deviceID": "another device"},
  "/api/loginWithIOSDeviceID": {"deviceID": "a tablet"},
  "/api/registerPlayFabUser": {"username": "carl", "email": "carl@example.org", "password": "secret1"},
  "/api/loginWithPlayFab": {"username": "carl", "password": "secret1"},
  "/api/sendAccountRecoveryEmail": {"email": "carl@example.org"},
  "/api/resetPassword": {"email": "carl@example.org", "code": "$MAILED_CODE", "password": "secret2"},
  "/social/login": {"name": "Dora", "password": "secret1"},
  "/api/linkPFPlayertoFacebookAccount": {"accessToken": "$TOKEN"},
  "/api/loginWithFacebook": {"accessToken": "$TOKEN"},
  "/api/loginWithFacebook2": {"accessToken": "$TOKEN"},
  "storeFacebookInfo": {},
  "/api/updateUserTitleDisplayName1": {"displayName": "Ann"},
  "/api/getAccountInfo": {},
  "/api/getUserAccountInfo": {"PlayFabId": "$BOB"},
  "/api/getUserCombinedInfo": {},
  "/api/getPlayFabIDsFromFacebookIDs": {"FacebookIDs": ["1", "2"]},
  "/api/updateUserStatistics": {},
  "/api/updateUserStatisticsAchievement": {"keys": ["ACHV_A", "ACHV_B"], "values": [1, 2]},
  "/api/getUserStatistics": {},
  "putAchiementsCounter": {"achievement": {"achievement": [0, 101], "Achv_steal_word": 2}},
  "getStatistic": {},
  "getOpponentStatistic": {"PlayFabId": "$BOB"},
  "getLeaderboard1": {"searchStartPos": 0, "SearchMaxResultsCount": 100},
  "getLeaderboard3": {"searchStartPos": 0, "SearchMaxResultsCount": 10},
  "searchPlayer": {"searchKey": "bo"},
  "addFavFriend": {"PlayFabId": "$BOB"},
  "getFavFriend": {},
  "remFavFriend": {"PlayFabId": "$BOB"},
  "/api/getContentDownloadUrl": {"_Key": "SE_dictionary"},
  "/ads/load": {},
  "isMyAds": {},
  "getMyAds": {},
  "myGetCatalog": {"v": "2"},
  "/store/products": {"ids": ["iap_vx_1_001", "iap_vx_1_005_u1"]},
  "/store/purchase": {"productIdentifier": "iap_vx_1_005", "transactionId": "one"},
  "getPurchasedItemListener": {},
  "/store/restore": {},
  "/social/invite": {"accessToken": "$TOKEN", "to": ["$FRIEND"], "message": "Come and play"},
  "addCoinsForInvitedFacebookFriend": {"totalInvite": 2},
  "addCoinsForFollowTwitter": {},
  "addCoinsForTwitterShare": {},
  "addCoinsForCBVideoRewards": {},
  "addSharedFacebookFinalGameScreen": {"roomid": "$ENDED_ROOM"},
  "addSharedTwitterFinalGameScreen": {"roomid": "$ENDED_ROOM"},
  "addSharedEmailFinalGameScreen": {},
  "registerPush": {"enabled": true},
  "/push/poll": {"after": "12345678-1"},
  "/relay/regions": {},
  "/relay/connect": {"region": "EU"},
  "/relay/join": {"roomid": "$ROOM"},
  "/relay/set": {"roomid": "$ROOM", "member": "$MEMBER", "name": "data", "value": "{}"},
  "/relay/poll": {"roomid": "$ROOM", "member": "$MEMBER", "after": 0},
  "/relay/leave": {"roomid": "$ROOM", "member": "$MEMBER"},
  "getMainscreen": {},
  "isInvitable1": {},
  "isInvitable2": {"PlayFabId": "$BOB"},
  "RandomMatchPlayer": {},
  "generateRoomName": {},
  "newGame": {"room": {"id": "new", "lang": "EN", "gMode": "F",
                       "players": [{"PlayFabId": "$ME", "bgIdx": 3}, {"PlayFabId": "$BOB"}]}},
  "newRandomGame": {"room": {"lang": "SE", "gMode": "N"}, "bgIdx": 2},
  "updateInvitation": {"roomid": "$ROOM"},
  "updateBgIdx": {"roomid": "$ROOM", "bgIdx": 4},
  "getRoom": {"roomid": "$ROOM"},
  "getRoomLastmove": {"roomid": "$ROOM"},
  "sendChat": {"roomid": "$ROOM", "chat": "aGVsbG8="},
  "getUnreadChat": {"roomid": "$ROOM"},
  "getUnreadCount": {"roomid": "$ROOM"},
  "resumeChatRoom": {"roomid": "$ROOM"},
  "useSpecialPower1": {"idx": 1},
  "writeSinglePlayerLeaderboard": {"word": "CAT", "lang": "EN", "point": 15},
  "updateIsFinishAnimBot": "$COMPUTER_MATCH",
  "useSpecialPower": {"roomid": "$ROOM", "idx": 3},
  "useSuperCharge": {},
  "useSuperSwap": {},
  "endTurnSuperSwap": "$SUPER_SWAP",
  "myPuff": {"roomid": "$ROOM"},
  "endTurn": "$SUBMITTED_WORD",
  "updateIsFinishAnim": {"roomid": "$ENDED_ROOM"},
  "resignGame": {"room": {"id": "new"}},
  "rejectGame": {"room": {"id": "$INVITATION"}}})";

constexpr int kTriesPerTurn = 8;

/// The table's names with their parameters, in its order.
std::vector<std::pair<std::string, Json>> requestsOfTable() {
  std::vector<std::pair<std::string, Json>> requests;
  // The ordered kind keeps the order of the text. A plain object sorts its keys, which would put
  // /api/resetPassword before /api/sendAccountRecoveryEmail, and so use the code before it is
  // mailed.
  const auto table = nlohmann::ordered_json::parse(kRequests);
  for (const auto& [name, params] : table.items()) {
    requests.emplace_back(name, Json(params));
  }
  return requests;
}

/// The table's names as its text writes them, a name written twice too, which a parsed object keeps once.
std::vector<std::string> namesAsWritten() {
  std::vector<std::string> names;
  const Json table = nlohmann::json::parse(
      kRequests, [&names](int depth, nlohmann::json::parse_event_t event, Json& parsed) {
        // Depth 1 is a key of the outermost object: newGame is taken, but its room, at depth 2,
        // and the id within that, at depth 3, are not.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key)
          names.push_back(parsed.get<std::string>());
        return true;
      });
  return names;
}

/// The table names what the services serve: a call by its path, an action by its id.
TEST(RequestTable, NamesEveryRouteAndNothingElse) {
  const server::Routes routes = server::everyRoute();
  std::set<std::string> named;
  for (const std::string& name : namesAsWritten()) {
    EXPECT_TRUE(named.insert(name).second) << name << " is named twice";
  }
  std::vector<std::string> missing;
  for (const auto& [path, route] : routes.calls) {
    // erase answers 0 for a name that is not there. A name that is found is used up, so what stays
    // in the set is served by no route.
    if (!named.erase(path)) missing.push_back(path);
  }
  for (const auto& [id, handler] : routes.actions) {
    if (!named.erase(id)) missing.push_back(id);
  }
  EXPECT_THAT(missing, testing::IsEmpty()) << "routes that the table leaves out";
  EXPECT_THAT(named, testing::IsEmpty()) << "names in the table that no route serves";
}

class RequestFuzz : public ServerFixture {
 protected:
  void startAfresh() {
    // The server goes before its data is removed, so that it cannot write to a directory that is
    // being deleted, and the options are set before the new server is built from them. The clients
    // come last: they need its port, and the old accounts went with the data.
    server.reset();
    std::filesystem::remove_all(options.dataDirectory);
    options.longPoll = std::chrono::milliseconds(1);
    server.emplace(options);
    ann = Client(port(), "Ann");
    bob = Client(port(), "Bob");
  }

  /// Answers whether the request changed anything. One that is refused must not, and none may break the
  /// server.
  bool sendDamaged(Fuzzer& fuzzer, Client& sender, Message message) {
    message.body = fuzzer.damaged(message.body);
    // A new key for each try, so that the server does not take it for a repeat of an earlier
    // request and give the same answer again.
    message.idempotencyKey = std::to_string(fuzzer.random().next());
    const std::string before = everythingStored();
    const Json reply = sender.connectedTo(port()).exchange(message);
    const bool isChanged = everythingStored() != before;
    EXPECT_NE(reply["code"], 500) << message.body;
    // A reply of 200 may change something or not, and one with another code may not. A wrong
    // recovery code is the exception, since the refusal itself stores that a try was used.
    const bool countsTheTry = reply.value("error", "") == "InvalidRecoveryCode";
    EXPECT_FALSE(reply["code"] != 200 && isChanged && !countsTheTry) << message.body;
    return isChanged;
  }

  /// With the game's own readers: what one player sent must never spoil the other's lobby.
  void expectReadableLobbies() {
    for (Client* player : {&ann, &bob}) {
      const Json reply = base::parseJson(player->exchange(actionOf("getMainscreen")).dump());
      for (const base::Field& room : base::Field(reply)["data"]["Results"]["rooms"].list()) {
        rules::readListing(room);
      }
    }
  }

  /// Sends every request of the table on a fresh server. With a fuzzer, each goes first as it damages it, and
  /// the undamaged one after it, on what the damaged one left, need only not break the server. Without, each
  /// must be carried out.
  void sendTable(Fuzzer* fuzzer) {
    startAfresh();
    // endTurnSuperSwap is played in the first match and endTurn in the second, so that neither
    // turn finds that the other has already moved.
    const Room room = deal("DOG?QZV", "SHJKWBF");
    const Room worded = deal("CAT?QZV", "SHJKWBF");
    const Room ended = completeMatch(20, 10);
    const Room invitation = bob.challenge(ann);
    Room againstComputer = room;
    againstComputer.id = "on the device";
    againstComputer.players[1].playerId = "A002";
    againstComputer.completed = true;
    const std::string token =
        ann.call("/social/login", {{"name", "A"}, {"password", "secret1"}})["accessToken"];
    // What the table's own requests hand out.
    std::string member;
    std::string friendId;
    // Functions rather than values, since some are not known yet: member and friendId are captured
    // by reference and stay empty until a reply fills them, and the mailed code is read from its
    // file only when it is asked for.
    const std::map<std::string, std::function<Json()>> values = {
        {"$ME", [&] { return Json(ann.id); }},
        {"$BOB", [&] { return Json(bob.id); }},
        {"$ROOM", [&] { return Json(room.id); }},
        {"$ENDED_ROOM", [&] { return Json(ended.id); }},
        {"$INVITATION", [&] { return Json(invitation.id); }},
        {"$FRIEND", [&] { return Json(friendId); }},
        {"$TOKEN", [&] { return Json(token); }},
        {"$MEMBER", [&] { return Json(member); }},
        {"$MAILED_CODE", [&] { return Json(mailedCode()); }},
        {"$COMPUTER_MATCH",
         [&] {
           return Json{{"room", toJson(againstComputer)}};
         }},
        {"$SUBMITTED_WORD",
         [&] {
           // The match is fetched as the turn is sent, so it carries what earlier requests
           // changed. Places 0, 1 and 2 of CAT?QZV spell CAT.
           return paramsOf(turnOf(submit(ann.fetch(worded.id), {0, 1, 2})));
         }},
        {"$SUPER_SWAP",
         [&] {
           // Places 4, 5 and 6 of DOG?QZV are Q, Z and V.
           return paramsOf(turnOf(swapAway(ann.fetch(room.id), {4, 5, 6}, true), "endTurnSuperSwap"));
         }},
    };

    for (auto [name, params] : requestsOfTable()) {
      fillIn(params, values);
      const Message message = name.starts_with('/') ? callOf(name, params) : actionOf(name, params);
      if (fuzzer) sendDamaged(*fuzzer, ann, message);
      const Json reply = ann.exchange(message);
      // The damaged request may have been carried out already, such as a registration, and the
      // whole one can then rightly be refused.
      if (fuzzer) {
        EXPECT_NE(reply["code"], 500) << name << " " << message.body << ": " << reply;
      } else {
        EXPECT_EQ(reply["code"], 200) << name << " " << message.body << ": " << reply;
      }
      // A refused reply need not hold these, and reading a missing key of a const Json is
      // undefined; the old value then stays.
      if (name == "/relay/join" && reply["code"] == 200) member = reply["data"]["member"];
      if (name == "/social/login" && reply["code"] == 200) friendId = reply["data"]["id"];
    }
  }

  // Gives the word after "Code:" in carl's mail. If no mail was written, as after a refused
  // registration, the reads fail quietly and the result is empty.
  std::string mailedCode() {
    std::ifstream mail(server->outbox() / "recovery-carl.txt");
    std::string word;
    while (mail >> word && word != "Code:") {
    }
    mail >> word;
    return word;
  }

  /// The parameters of a turn, as the game sends them.
  static Json paramsOf(const Message& turn) { return Json::parse(turn.body).at("_params"); }

  /// Puts the round's values in place of the strings that stand for them.
  static void fillIn(Json& value, const std::map<std::string, std::function<Json()>>& values) {
    // The whole string is the name, and it may stand for more than a string: "$SUBMITTED_WORD"
    // becomes the object of all the parameters.
    if (value.is_string() && value.get_ref<const std::string&>().starts_with('$')) {
      const auto found = values.find(value.get<std::string>());
      if (found == values.end()) throw std::invalid_argument("the round has no value for " + value.dump());
      value = found->second();
    }
    // Not an else: a value just put in is walked too, so a string in it that begins with a dollar
    // sign must also be a name of the map.
    if (value.is_structured()) {
      for (Json& part : value) {
        fillIn(part, values);
      }
    }
  }
};

TEST_F(RequestFuzz, EveryRequestOfTheTableIsCarriedOutUndamaged) {
  // Shows that the table is good as it stands: entries refused even when whole would make the
  // damaged rounds prove little.
  sendTable(nullptr);
}

TEST_F(RequestFuzz, CallsAreCarriedOutOrChangeNothing) {
  Fuzzer::run(2, [this](Fuzzer& fuzzer) {
    sendTable(&fuzzer);
    expectReadableLobbies();
  });
}

TEST_F(RequestFuzz, NoTurnSpoilsTheMatchForTheOpponent) {
  CasualPlayer player = installation.casualPlayer();
  Fuzzer::run(1, [&](Fuzzer& fuzzer) {
    startAfresh();
    for (Room room = deal("CATSDOG", "HERBINU", "ETAOIN"); room.isOpen(); room = ann.fetch(room.id)) {
      Client& mover = room.playerToMove == ann.id ? ann : bob;
      const Message turn = turnOf(player.turnIn(room));
      bool isPlayed = false;
      // Stops at the first try that changed the store, as the turn built from the old room may
      // then be out of date.
      for (int tries = 0; tries < kTriesPerTurn && !isPlayed; ++tries) {
        isPlayed = sendDamaged(fuzzer, mover, turn);
      }
      if (!isPlayed) mover.play(turn);
      expectReadableLobbies();
    }
  });
}

TEST_F(RequestFuzz, GarbledHttpHoldsUpNobody) {
  const std::string token =
      ann.call("/social/login", {{"name", "A"}, {"password", "secret1"}})["accessToken"];
  // A query, two requests in one go, a body announced with Expect and a chunked body, so that
  // damage can hit each way of framing. In the last, fmt turns the doubled braces into {}, two
  // bytes as the chunk size says.
  const std::vector<std::string> requests = {
      fmt::format("GET /v2.10/me/friends?access_token={}&limit=1&offset=0 HTTP/1.1\r\nHost: a\r\n\r\n",
                  token),
      "GET /v2.10/123/picture HTTP/1.1\r\n\r\nGET /content/house_ad.png HTTP/1.0\r\n\r\n",
      "POST /api/getVersion HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}",
      fmt::format(
          "POST /store/restore HTTP/1.1\r\nAuthorization: Bearer {}\r\nTransfer-Encoding: chunked\r\n\r\n"
          "2\r\n{{}}\r\n0\r\n\r\n",
          ann.ticket)};
  Fuzzer::run(50, [&](Fuzzer& fuzzer) {
    HttpClient stranger(port());
    stranger.sendBytes(fuzzer.garbled(fuzzer.random().pick(requests)));
    // The result is ignored: a garbled request may be cut short, and the server is right to wait
    // for the rest.
    stranger.hasReplyWithin(std::chrono::milliseconds(2));
    // Asked while the stranger's connection is still open, which is when a server held up by it
    // would show.
    EXPECT_EQ(bob.http().get("/ping").status, 200);
  });
}

}  // namespace
}  // namespace quillori::test
