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
}

}  // namespace
}  // namespace quillori::test
