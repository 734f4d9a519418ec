/*
 * Checks the lobby's game lists: what they show and in which order, which touches scroll them and
 * which open something, and how invitations, resignations and pokes are carried out. Tests first
 * build the world's games with helpers, moving the clock between them to give each its age, and
 * then open a phone on the lobby, which reads that state. Whatever changes later reaches the phone
 * through a pull or, once it listens, by itself. The account named first in runningGame is the one
 * whose turn it is, and the expected lists depend on that.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "LobbyJourney.hpp"

namespace quillori::test {
namespace {

using rules::Language;
using testing::ElementsAre;
using testing::HasSubstr;

/// The texts on screen that begin with one of these, from the top down.
std::vector<std::string> lines(Phone& phone, std::initializer_list<std::string_view> openings) {
  // Keeps the order in which the phone gives its texts, which lets the tests compare whole lists.
  // A text stays if any of the openings fits, so an empty list of openings leaves nothing.
  std::vector<std::string> found = phone.texts();
  std::erase_if(found, [&](const std::string& text) {
    return std::ranges::none_of(openings,
                                [&](std::string_view opening) { return text.starts_with(opening); });
  });
  return found;
}

TEST_F(LobbyJourney, ListsGamesByTurnAndAgeWithTheirFlagsAndBadges) {
  runningGame(world(), anna, bo, Language::Swedish);
  runningGame(world(), bo, anna);
  // The two games with Bo are now two hours older than those that follow. With the ten minutes
  // skipped below, they read 2 h 10 min and the open game with Cas reads 10 min.
  world().timeline().skip(2h);
  const std::string chatty = runningGame(world(), anna, cas);
  sendChat(world(), cas, chatty);
  sendChat(world(), cas, chatty);
  resignGame(world(), cas, runningGame(world(), cas, anna));
  world().timeline().skip(10min);
  inviteToGame(world(), world().newAccount("Dewi"), anna);

  Phone& phone = lobbyOf(anna);
  EXPECT_THAT(lines(phone, {"Your turn", "Opponent's", "Completed", "Dewi", "Playing", "Last move", "Score"}),
              ElementsAre("Your turn", "Dewi", "Playing with Cas", "Last move: 10 min", "Playing with Bo",
                          "Last move: 2 h 10 min", "Opponent's", "Playing with Bo", "Last move: 2 h 10 min",
                          "Completed", testing::StartsWith("Score: ")));
  EXPECT_TRUE(phone.sees("bar_lang_3se.png"));
  // One badge with the number 2, not two badges: both messages belong to the same game.
  EXPECT_EQ(phone.sight().named("chatNotif").size(), 1U);
  EXPECT_TRUE(phone.sees("2"));

  // The invitation and the game whose dictionary is missing are not queued.
  const TurnQueue& queue = phone.app.turnQueue;
  ASSERT_EQ(queue.waiting.size(), 1U);
  EXPECT_EQ(queue.playersTurn.at(queue.waiting[0]).id, chatty);
}

TEST_F(LobbyJourney, ANameThatWouldShowNothingIsDrawnAsAMissingOne) {
  const Account dewi = world().newAccount("Dewi");
  // The name is put into the statement as an SQL expression, so callers bring their own quotes and
  // can build characters with char().
  const auto rename = [&](const Account& account, const std::string& name) {
    world().sql("UPDATE players SET display_name = " + name + " WHERE id = '" + account.id + "'");
  };
  // As names stored before they were checked: an escape that draws as boxes, and zero-width spaces.
  rename(bo, "char(7, 27) || '[31mBo'");
  rename(dewi, "char(8203, 8203, 8203, 8203)");
  // A letter followed by a combining mark does show something, so this name must come through
  // unchanged.
  rename(cas, "'Zoe' || char(776)");
  runningGame(world(), anna, bo);
  world().timeline().skip(1min);
  runningGame(world(), anna, cas);
  world().timeline().skip(1min);
  inviteToGame(world(), dewi, anna);

  Phone& phone = lobbyOf(anna);
  // The inviter's name is a text of its own, which is why "-Can" is among the openings. The games
  // after it run from the newest to the oldest, a minute apart.
  EXPECT_THAT(lines(phone, {"You are invited", "Playing with", "-Can"}),
              ElementsAre("You are invited to play by", "-Can Not Get Name-", "Playing with Zoe\u0308",
                          "Playing with -Can Not Get Name-"));
}

TEST_F(LobbyJourney, AGameWhoseLastActionIsUnknownIsListedWithoutAWord) {
  runningGame(world(), anna, bo);
  runningGame(world(), anna, cas);
  Phone& phone = lobbyOf(anna);
  EXPECT_FALSE(phone.sees("Word: -"));
  // As a back-end that knows more actions than this game may send.
  phone.network().tamper([](const engine::HttpRequest& request, engine::HttpResponse& reply) {
    // Other replies pass through untouched; only the lobby's own is changed, and in it just the
    // first room.
    if (request.body.find("getMainscreen") == std::string::npos) return;
    base::Json body = base::parseJson(reply.body);
    body["data"]["Results"]["rooms"][0]["lastAction"]["id"] = 9;
    reply.body = body.dump();
  });
  // The lobby was loaded before the reply was changed, so a pull is needed to fetch the altered
  // list.
  pull(phone, 250);
  phone.release();
  phone.waitFor("Word: -");
  EXPECT_TRUE(phone.sees("Playing with Bo"));
  EXPECT_TRUE(phone.sees("Playing with Cas"));
}

TEST_F(LobbyJourney, DeclinesAnInvitationEvenWithoutAReply) {
  const std::string id = inviteToGame(world(), bo, anna);
  Phone& phone = lobbyOf(anna);
  phone.network().dropReply("rejectGame");
  phone.tap("btnReject");
  phone.waitForLobby();
  // The invitation has to go from the screen and be stored as rejected, even though the first
  // reply was lost.
  EXPECT_FALSE(phone.sees("btnAccept"));
  EXPECT_TRUE(storedRoom(world(), bo, id).rejected);
  // Sent again for the lost reply, under the same key, and carried out once.
  const auto sent = phone.network().requests("rejectGame");
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].request.headers, sent[1].request.headers);
}

TEST_F(LobbyJourney, ResignsTheGameThatWasTappedWhateverArrivesMeanwhile) {
  const std::string withBo = runningGame(world(), bo, anna);
  const std::string withCas = runningGame(world(), anna, cas);
  Phone& phone = lobbyOf(anna);
  // Makes the phone hear of Bo's turn while the question below is still open.
  listen(phone);

  phone.tap("btnOppntResign");
  // Answer 1 turns the question down, so no resignation may be sent.
  phone.answerAlert(1);
  EXPECT_EQ(phone.network().count("resignGame"), 0);

  phone.tap("btnYouResign");
  // Bo's pass moves his game over to Anna's own turn while she is being asked about the game with
  // Cas. The answer must still hit the game she tapped and not whichever row now stands in its
  // place.
  passTurn(world(), bo, withBo);
  phone.waitUntilGone("btnOpponentTurn");
  phone.answerAlert(0);
  phone.waitForLobby();
  EXPECT_TRUE(storedRoom(world(), anna, withCas).resigned);
  EXPECT_TRUE(storedRoom(world(), anna, withBo).isOpen());
  EXPECT_THAT(lines(phone, {"Playing"}), ElementsAre("Playing with Bo"));
}

TEST_F(LobbyJourney, AGameResignedWhileAheadIsLostByWhoeverResigned) {
  const std::string id = runningGame(world(), anna, bo);
  // The seat is looked up because the score is stored by position among the players, and Anna's
  // position is not taken for granted.
  const int seat = storedRoom(world(), anna, id).seatOf(anna.id);
  // Puts Anna 90 to 0 ahead before her phone loads the lobby. She still loses by resigning, and
  // the win is counted for Bo.
  world().sql(fmt::format(
      "UPDATE rooms SET record = json_set(record, '$.players[{}].score', 90) WHERE id = '{}'", seat, id));
  Phone& phone = lobbyOf(anna);
  phone.tap("btnYouResign");
  phone.answerAlert(0);
  phone.waitFor("btnComplete");
  EXPECT_THAT(lines(phone, {"You ", "Score"}), ElementsAre("You lost to Bo", "Score: 90 - 0"));

  phone.waitForLiveLobby();
  phone.tap("btnStat");
  phone.waitFor([&] { return phone.reads("Playing since : 0") || phone.reads("Playing since : 1"); });
  EXPECT_EQ(phone.app.player.matchesWon, 0);
  EXPECT_THAT(phone.texts(), testing::IsSupersetOf({"1", "0", "90"}));

  Phone& his = lobbyOf(bo);
  EXPECT_THAT(lines(his, {"You "}), ElementsAre("You beat Anna"));
  his.waitForLiveLobby();
  his.tap("btnStat");
  his.waitFor([&] { return his.app.player.matchesWon == 1; });
}

TEST_F(LobbyJourney, PokesOnlyAnOpponentWhoHasBeenQuietForSixHours) {
  // Bo will have been quiet for 6 h 1 min and Cas for 5 h 1 min when the lobby opens, one on each
  // side of the six-hour limit, so a single poke button is expected.
  const std::string slow = runningGame(world(), bo, anna);
  world().timeline().skip(1h);
  runningGame(world(), cas, anna);
  world().timeline().skip(5h + 1min);

  Phone& phone = lobbyOf(anna);
  ASSERT_EQ(phone.sight().named("btnOppntPuff").size(), 1U);
  phone.tap("btnOppntPuff");
  // The button goes with the tap itself; the request is waited for only afterwards.
  EXPECT_FALSE(phone.sees("btnOppntPuff"));
  phone.waitForRequests("myPuff");
  EXPECT_THAT(phone.network().requests("myPuff").at(0).request.body, HasSubstr(slow));
}

TEST_F(LobbyJourney, APullRefreshesUnlessItIsPushedBack) {
  Phone& phone = lobbyOf(anna);
  // Sent after the lobby has loaded, so the accept button can appear only through a refresh.
  inviteToGame(world(), bo, anna);
  phone.network().forgetRequests();

  const engine::Point start = phone.locate("btnFreeCoin");
  pull(phone, 250);
  EXPECT_TRUE(phone.sees("disableRect1"));
  // The finger ends 20 points above where it started, which takes the pull back before it is
  // released.
  phone.moveTo(start - engine::Point{0, 20});
  phone.release();
  // Long enough for a refresh that must not come.
  phone.wait(1s);
  EXPECT_FALSE(phone.sees("disableRect1"));
  EXPECT_EQ(phone.network().count("getMainscreen"), 0);

  pull(phone, 250);
  phone.release();
  // The lobby takes no touches while the refresh is under way and opens again once the answer has
  // come.
  EXPECT_FALSE(phone.canReach("btnSinglePlayer"));
  phone.waitFor("btnAccept");
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
  EXPECT_EQ(phone.network().count("getMainscreen"), 1);
}

TEST_F(LobbyJourney, ADragOnARowScrollsItsListAndOpensNothing) {
  for (int game = 0; game < 5; ++game) {
    runningGame(world(), anna, bo);
  }
  Phone& phone = lobbyOf(anna);
  // The row is kept as a handle whose bounds are read again after the drag, so the two positions
  // show how far it has moved.
  const engine::Object row = phone.sight().named("btnYourTurn").at(1);
  const engine::Point start = row.bounds().centre();
  // Eight points are too many for a press, so the game stays shut; the longer drag after it then
  // has to carry the row along by more than 50.
  phone.drag(start, start - engine::Point{0, 8});
  EXPECT_EQ(phone.app.room, std::nullopt);
  phone.drag(start, start - engine::Point{0, 60});
  EXPECT_LT(row.bounds().centre().y, start.y - 50);
}

TEST_F(LobbyJourney, ADragAlongAShortListOpensNoGame) {
  // Lists of one and two rows have nothing to scroll, and still a finger that moves along them is theirs.
  for (const char* row : {"btnYourTurn", "btnOpponentTurn"}) {
    for (int rows = 1; rows <= 2; ++rows) {
      SCOPED_TRACE(fmt::format("{} of {}", row, rows));
      // A new account for each case keeps the number of rows exact. The fourth letter of the row's
      // name and the count give Y1, Y2, O1 and O2.
      const Account me = world().newAccount(fmt::format("{}{}", row[3], rows));
      for (int game = 0; game < rows; ++game) {
        // Compared as a string_view, since == on two char pointers would compare addresses and not
        // the text.
        if (row == std::string_view("btnYourTurn")) {
          runningGame(world(), me, bo);
        } else {
          runningGame(world(), bo, me);
        }
      }
      Phone& phone = lobbyOf(me);
      ASSERT_EQ(phone.sight().named(row).size(), static_cast<std::size_t>(rows));
      const engine::Point start = phone.locate(phone.sight().named(row).at(0));
      // Six points are the first step past a press; the same movement with five, further down,
      // opens the game.
      phone.drag(start, start + engine::Point{0, 6});
      // Long enough for a game that must not open.
      phone.wait(2s);
      EXPECT_EQ(phone.app.room, std::nullopt);
      EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);

      // A finger that moves no more than that still plays the game.
      phone.drag(start, start + engine::Point{0, 5});
      phone.waitForState(GameState::OnlineMatch);
    }
  }
}

TEST_F(LobbyJourney, AFingerThatSlipsOffATopButtonOpensNothing) {
  Phone& phone = lobbyOf(anna);
  const engine::Point start = phone.locate("btnFreeCoin");
  // One point past the limit of ten, to the right, to the left and downwards.
  for (const engine::Point slip : {engine::Point{11, 0}, engine::Point{-11, 0}, engine::Point{0, 11}}) {
    SCOPED_TRACE(fmt::format("{}, {}", slip.x, slip.y));
    phone.waitForLiveLobby();
    phone.drag(start, start + slip);
    // Long enough for a screen that must not open.
    phone.wait(2s);
    EXPECT_EQ(phone.app.navigator().state(), GameState::Lobby);
    EXPECT_TRUE(phone.sees("scrollMain"));
  }
  // Ten points along either axis are still a press.
  phone.drag(start, start + engine::Point{10, 10});
  phone.waitForState(GameState::EarnCoin);
}

TEST_F(LobbyJourney, AFinishedGameGivesAnyMoveToItsList) {
  for (int game = 0; game < 4; ++game) {
    resignGame(world(), bo, runningGame(world(), bo, anna));
  }
  Phone& phone = lobbyOf(anna);
  const engine::Object row = phone.sight().named("btnComplete").at(1);
  const engine::Point start = phone.locate(row);
  // Four points would still be a press on a running game, but a finished one opens nothing, so
  // even this small move scrolls.
  phone.drag(start, start - engine::Point{0, 4});
  EXPECT_LT(row.bounds().centre().y, start.y);
}

TEST_F(LobbyJourney, ShowsTheOpponentsPictureFromTheSocialNetwork) {
  world().sql(
      "INSERT INTO social_users (id, name) VALUES ('1001', 'Bo');"
      "UPDATE players SET social_id = '1001' WHERE display_name = 'Bo'");
  runningGame(world(), anna, bo);
  runningGame(world(), bo, anna);
  runningGame(world(), cas, anna);
  Phone& phone = lobbyOf(anna);
  phone.waitForAnswers();
  // Bo's picture shows once in each of the two games with him.
  EXPECT_EQ(phone.sight().named(bo.id + ".png").size(), 2U);
  // Equal counts mean that no picture was asked for except Bo's; Cas has no social id.
  EXPECT_EQ(phone.network().count("/picture"), phone.network().count("/1001/picture"));
}

TEST_F(LobbyJourney, AsksForARatingOnceAtTheFifthMatch) {
  world().sql("UPDATE players SET total_games = 5");
  // Not lobbyOf, because the rating question is expected to stand over the lobby and block its
  // buttons.
  Phone& phone = phoneOf(anna);
  phone.waitFor("btnRateNo");
  // It grows a fifth past its size before it settles.
  float widest = 0;
  // Samples the button for about a second, every 10 ms, and keeps the greatest width. Settled at
  // 100, it should have peaked between 118 and 122.
  for (int step = 0; step < 100; ++step) {
    widest = std::max(widest, phone.find("btnRateNo").bounds().size().width);
    phone.wait(10ms);
  }
  EXPECT_NEAR(widest / phone.find("btnRateNo").bounds().size().width, 1.2F, 0.02F);
  EXPECT_FALSE(phone.canReach("btnSinglePlayer"));
  phone.tap("btnRateNo");
  phone.waitUntilGone("btnRateNo");
  EXPECT_EQ(phone.app.player.ratingState, "postpone");

  // Putting the question off is remembered, so a restart must lead to a lobby that can be used
  // straight away.
  restart(phone);
  phone.waitForLobby();
  EXPECT_TRUE(phone.canReach("btnSinglePlayer"));
}

TEST_F(LobbyJourney, TheCompletedGamesTitleSitsBetweenItsRibbonsGoldBands) {
  // The box's ribbon is 40 units high from its first unit; its face leaves a sixth below for the fold, and a
  // gold band of 1.12 units runs at a tenth and at nine tenths of the face.
  constexpr float kRibbonTop = 1;
  constexpr float kRibbon = 40;
  // Comes to 40 - 6.8 - 1 = 32.2 units.
  constexpr float kFace = kRibbon - kRibbon * 0.17F - 1;
  constexpr float kBand = 1.12F;
  // The inner edges of the two bands, measured from the top of the box: 1.5 + 3.22 + 0.56 = 5.28
  // for the upper one and 1.5 + 28.98 - 0.56 = 29.92 for the lower. Both lines of the title have
  // to fit into the 24.64 units between them.
  constexpr float kUpperBand = kRibbonTop + 0.5F + kFace * 0.1F + kBand / 2;
  constexpr float kLowerBand = kRibbonTop + 0.5F + kFace * 0.9F - kBand / 2;
  // The title's words differ in width and height from language to language, so each playable one
  // is measured on a phone and account of its own.
  for (const Language language : rules::kPlayableLanguages) {
    const Account player = world().newAccount(fmt::format("Player {}", static_cast<int>(language)));
    Phone& phone =
        lobbyOf(player, {.record = [&](PlayerRecord& record) { record.selection.appLanguage = language; }});
    const float box = phone.sight().named("bar_boxcomplete.png").back().bounds().top;
    const auto& lines = phone.t().TEXT.RBNCOMPLETEDGAMES;
    // The first line is held against the upper band and the last against the lower, which covers
    // the whole title only if there are exactly two.
    ASSERT_EQ(lines.size(), 2U);
    // A line's box holds its letters from the tallest to the deepest.
    EXPECT_GE(phone.sight().named(lines.front().text).back().bounds().top - box, kUpperBand)
        << lines.front().text;
    EXPECT_LE(phone.sight().named(lines.back().text).back().bounds().bottom - box, kLowerBand)
        << lines.back().text;
  }
}

}  // namespace
}  // namespace quillori::test
