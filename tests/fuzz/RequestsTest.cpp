#include <vector>

#include <fmt/core.h>

#include "fuzz/Fuzzer.hpp"
#include "rules/RoomJson.hpp"
#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

using rules::Room;

/// Every call and action with good parameters. $ME, $BOB, $ROOM, $TOKEN and $MEMBER stand for those of a
/// round.
constexpr const char* kRequests = R"({
  "/api/loginWithCustomID": {"deviceID": "another device"},
  "/api/registerPlayFabUser": {"username": "carl", "email": "carl@example.org", "password": "secret1"},
  "/api/loginWithPlayFab": {"username": "carl", "password": "secret1"},
  "/api/sendAccountRecoveryEmail": {"email": "carl@example.org"},
  "/api/resetPassword": {"email": "carl@example.org", "code": "12345678", "password": "secret2"},
  "/api/loginWithFacebook2": {"accessToken": "$TOKEN"},
  "/api/linkPFPlayertoFacebookAccount": {"accessToken": "$TOKEN"},
  "/api/updateUserTitleDisplayName1": {"displayName": "Ann"},
  "/api/GetUserAccountInfo": {"PlayFabId": "$BOB"},
  "/api/getPlayFabIDsFromFacebookIDs": {"FacebookIDs": ["1", "2"]},
  "/api/updateUserStatisticsAchievement": {"keys": ["ACHV_A", "ACHV_B"], "values": [1, 2]},
  "/api/GetContentDownloadUrl": {"_Key": "SE_dictionary"},
  "/relay/connect": {"region": "EU"},
  "/relay/set": {"roomId": "$ROOM", "member": "$MEMBER", "name": "data", "value": "{}"},
  "/relay/poll": {"roomId": "$ROOM", "member": "$MEMBER", "after": 0},
  "/relay/leave": {"roomId": "$ROOM", "member": "$MEMBER"},
  "/relay/join": {"roomId": "$ROOM"},
  "/push/poll": {"after": "12345678-1"},
  "/store/products": {"ids": ["iap_vx_1_001", "iap_vx_1_005_u1"]},
  "/store/purchase": {"productIdentifier": "iap_vx_1_005", "transactionId": "one"},
  "/social/login": {"name": "Dora", "password": "secret1"},
  "/social/invite": {"accessToken": "$TOKEN", "to": ["1"], "message": "Come and play"},
  "newGame": {"room": {"id": "new", "lang": "EN", "gMode": "F",
                       "players": [{"PlayFabId": "$ME", "bgIdx": 3}, {"PlayFabId": "$BOB"}]}},
  "newRandomGame": {"room": {"lang": "SE", "gMode": "N"}, "bgIdx": 2},
  "getRoom": {"roomId": "$ROOM"},
  "getLastMove": {"roomId": "$ROOM"},
  "resignGame": {"room": {"id": "new"}},
  "rejectGame": {"room": {"id": "$ROOM"}},
  "updateInvitation": {"roomId": "$ROOM"},
  "setBackground": {"roomId": "$ROOM", "bgIdx": 4},
  "myPuff": {"roomId": "$ROOM"},
  "useSpecialPower": {"roomId": "$ROOM", "idx": 3},
  "useSpecialPower1": {"idx": 1},
  "markEndSeen": {"roomId": "$ROOM"},
  "isInvitable2": {"PlayFabId": "$BOB"},
  "searchPlayer": {"searchKey": "bo"},
  "addFavourite": {"PlayFabId": "$BOB"},
  "removeFavourite": {"PlayFabId": "$BOB"},
  "getOpponentStatistic": {"PlayFabId": "$BOB"},
  "getLeaderboard1": {"searchStartPos": 0, "SearchMaxResultsCount": 100},
  "putAchievementCounts": {"achievement": {"achievement": [0, 101], "Achv_steal_word": 2}},
  "registerPush": {"enabled": true},
  "sendChat": {"roomId": "$ROOM", "chat": "aGVsbG8="},
  "getUnreadChat": {"roomId": "$ROOM"},
  "addCoinsForInvitedFacebookFriend": {"totalInvite": 2},
  "myGetCatalog": {"v": "2"}})";

constexpr int kTriesPerTurn = 8;

std::string replaced(std::string text, std::string_view name, const std::string& value) {
  for (std::size_t at = 0; (at = text.find(name)) != text.npos;) {
    text.replace(at, name.size(), value);
  }
  return text;
}

class RequestFuzz : public ServerFixture {
 protected:
  void startAfresh() {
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
    message.idempotencyKey = std::to_string(fuzzer.random().next());
    const std::string before = everythingStored();
    const Json reply = sender.connectedTo(port()).exchange(message);
    const bool isChanged = everythingStored() != before;
    EXPECT_NE(reply["code"], 500) << message.body;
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
};

TEST_F(RequestFuzz, CallsAreCarriedOutOrChangeNothing) {
  Fuzzer::run(2, [this](Fuzzer& fuzzer) {
    startAfresh();
    const Room room = deal("CAT?QZV", "SHJKWBF");
    std::string text =
        replaced(replaced(replaced(kRequests, "$ME", ann.id), "$BOB", bob.id), "$ROOM", room.id);
    text = replaced(text, "$MEMBER", ann.call("/relay/join", in(room))["member"]);
    text = replaced(text, "$TOKEN",
                    ann.call("/social/login", {{"name", "A"}, {"password", "secret1"}})["accessToken"]);

    const auto requests = nlohmann::ordered_json::parse(text);
    for (const auto& [name, params] : requests.items()) {
      const Message message = name.starts_with('/') ? callOf(name, params) : actionOf(name, params);
      sendDamaged(fuzzer, ann, message);
      ann.exchange(message);
    }
    Room againstComputer = room;
    againstComputer.id = "on the device";
    againstComputer.players[1].playerId = "A002";
    againstComputer.completed = true;
    sendDamaged(fuzzer, ann, actionOf("updateIsFinishAnimBot", {{"room", toJson(againstComputer)}}));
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
    stranger.hasReplyWithin(std::chrono::milliseconds(2));
    EXPECT_EQ(bob.http().get("/ping").status, 200);
  });
}

}  // namespace
}  // namespace quillori::test
