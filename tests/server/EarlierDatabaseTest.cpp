#include <filesystem>
#include <fstream>

#include "server/Fixture.hpp"

namespace quillori::test {
namespace {

namespace fs = std::filesystem;

// fixtures/earlier-server.db was made by an earlier version of the server, before the code's modules and
// functions were renamed: Ann and Bob signed in by device, Ann challenged Bob, and Olga signed up with a
// password. fixtures/earlier-room.json is what `getRoom` answered Ann then.
class EarlierDatabase : public ServerFixture {
 protected:
  EarlierDatabase() {
    server.reset();
    fs::remove_all(options.dataDirectory);
    fs::create_directories(options.dataDirectory);
    fs::copy_file(fixtures / "earlier-server.db", options.dataDirectory / "server.db");
    server.emplace(options);
  }

  const fs::path fixtures = QUILLORI_SERVER_FIXTURES;
};

TEST_F(EarlierDatabase, ServesTheAccountsAndTheMatchItHolds) {
  Client olga(port());
  olga.signIn("/api/loginWithPlayFab", {{"username", "olga"}, {"password", "asp-and-fig"}});
  EXPECT_EQ(olga.id, "AE02FB4158797D3E");
  EXPECT_THAT(olga.call("/api/getAccountInfo"), holds(R"({"UserInfo": {"Username": "olga",
      "PrivateInfo": {"Email": "olga@example.org"}, "TitleInfo": {"Created": "2017-08-09T14:25:30.000Z"}}})"));

  Client annAgain(port(), "Ann");
  EXPECT_EQ(annAgain.id, "9A3AC78D8C98E57C");
  EXPECT_EQ(annAgain.act("getRoom", {{"roomid", "0BDFCE567D017DB50865"}}),
            Json::parse(std::ifstream(fixtures / "earlier-room.json")));
  // What this version keeps beside the rooms and the players is made for them at the start.
  EXPECT_THAT(annAgain.act("getMainscreen"),
              holds(R"({"rooms": [{"id": "0BDFCE567D017DB50865", "cards": null}]})"));
  const Json board = annAgain.act("getLeaderboard1");
  ASSERT_EQ(board["leaderboard"].size(), 3U);
  for (std::int64_t position = 0; position < 3; ++position) {
    if (board["leaderboard"][position]["playerData"]["PlayFabId"] == annAgain.id) {
      EXPECT_EQ(board["me"]["Position"], position);
    }
  }
}

}  // namespace
}  // namespace quillori::test
