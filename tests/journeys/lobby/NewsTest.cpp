#include <fmt/format.h>

#include "LobbyJourney.hpp"

namespace quillori::test {
namespace {

/// Ann's lobby is open and listening, and her match with Bo waits on Bo. Whatever befalls the news on its
/// way, his pass reaches her lobby without a pull.
TEST_F(LobbyJourney, AMoveReachesTheLobbyHoweverItsNewsWasLost) {
  struct Mishap {
    std::string_view what;
    /// Bo's pass, and whatever befalls its news.
    std::function<void(Phone& anns, const Account& bo, const std::string& match)> happen;
  };
  const std::vector<Mishap> mishaps{
      {"the services started again, and he moved before the phone was listening again",
       [&](Phone&, const Account& bo, const std::string& match) {
         world().configure([](server::Settings&) {});
         passTurn(world(), bo, match);
       }},
      {"the phone was out of reach for a minute, while he moved and then wrote 17 messages",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         passTurn(world(), bo, match);
         for (int message = 0; message < 17; ++message) {
           sendChat(world(), bo, match);
         }
         anns.wait(1min);
         anns.network().setOffline(false);
       }},
      {"the phone was out of reach longer than the services keep its box",
       [&](Phone& anns, const Account& bo, const std::string& match) {
         anns.network().setOffline(true);
         anns.wait(11min);
         passTurn(world(), bo, match);
         anns.network().setOffline(false);
       }},
  };
  int round = 0;
  for (const auto& [what, happen] : mishaps) {
    SCOPED_TRACE(what);
    const Account ann = world().newAccount(fmt::format("Ann {}", ++round));
    const Account bo = world().newAccount(fmt::format("Bo {}", round));
    const std::string match = runningGame(world(), bo, ann);
    Phone& phone = lobbyOf(ann);
    listen(phone);
    ASSERT_TRUE(phone.sees("btnOpponentTurn"));

    happen(phone, bo, match);
    phone.waitFor("btnYourTurn", 2min);
    EXPECT_FALSE(phone.sees("btnOpponentTurn"));
  }
}

}  // namespace
}  // namespace quillori::test
