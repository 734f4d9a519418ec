/*
 * Plays deeds by touch and checks that they earn exactly the achievements listed for them. A table
 * pairs a deed with its expected numbers, and one parameterised test runs for each row: it plays
 * the deed, waits for the upload, compares the server, then reads the achievement screen after a
 * restart and on another device. Most match deeds share helpers that lay out a room one turn
 * before its end and play that turn.
 */
#include "Steps.hpp"
#include "data/Achievements.hpp"
#include "journeys/online/OnlineJourney.hpp"
#include "journeys/panels/Positions.hpp"
#include "journeys/social/SocialJourney.hpp"
#include "journeys/tutorial/Pupil.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::test {
namespace {

using namespace data::achievements;
using rules::Power;

/// What Anna can do for an achievement. The server sets the scene, and she plays it by touches.
class Deeds : public MatchJourney, public SocialJourney {
 public:
  void acceptAnInvitation() {
    inviteToGame(world(), bosAccount, annasAccount);
    accept(anna);
  }

  void findARandomOpponent() {
    openCreateGame(phone);
    phone.tap("btnRandomFriend");
    pickBackground(anna, 0);
  }

  void inviteThreeFriends() {
    constexpr std::array kFriends{"Carl", "Dina", "Eva"};
    for (const char* name : kFriends) {
      member(name);
    }
    arriveAt(phone, GameState::Lobby);
    phone.tap("btnFreeCoin");
    arriveAt(phone, GameState::EarnCoin);
    phone.tap("btnFacebook");
    phone.answerAlert(1);
    logIn(phone, "Anna");
    for (const char* name : kFriends) {
      phone.tap(name);
    }
    phone.tap("sheetConfirm");
    dismissAlert(phone);
  }

  /// A share starts no upload, so it takes a further deed to bring it to the server.
  void shareAScore() {
    // Cleo's invitation is kept for the end, where accepting it unlocks kFirstChallenge and that
    // upload carries the share along. The match is lost 0 to 50, so it adds no achievement of its
    // own.
    inviteToGame(world(), newPlayer("Cleo"), annasAccount);
    finishLast(0, 50);
    phone.tap("btnEndFB");
    phone.answerAlert(1);
    logIn(phone, "Anna");
    phone.waitFor("sharePicture");
    phone.tap("sheetConfirm");
    dismissAlert(phone);
    phone.tap("btnEndMainMenu");
    accept(anna);
  }

  void playALongWord() {
    sitDown({.own = kLongWordsLetters});
    anna.submit(anna.spell(kLongWord));
  }

  void playALongWordAgainstTheComputer() {
    phone.waitForLobby();
    anna.startComputerMatch({.own = kLongWordsLetters});
    anna.submit(anna.spell(kLongWord));
  }

  void playTenQuilCards() {
    // The ten cards of LIGHTHOUSE form row 0. Each becomes wild, takes the wild letter's points
    // and is copied to its place in room.cards, so that both records of the card agree.
    sitDown({.own = "LIGHTHOUSE A T S D O G"}, [](rules::Room& room) {
      for (rules::Card& card : room.players[0].row[0]) {
        card.isWild = true;
        card.value = rules::pointsOf(room.language, rules::kWildLetter).value();
        room.cards[card.index] = card;
      }
    });
    anna.submit(0);
  }

  void stealAWord() {
    // The C of SCAT is found only in the opponent's CAT, so the word cannot be spelled from Anna's
    // own cards alone.
    sitDown(kSteal);
    anna.submit(anna.spell("SCAT"));
  }

  void stealAWordAndMissTheReply() {
    sitDown(kSteal);
    missTheReplyTo([this] { anna.submit(anna.spell("SCAT")); });
  }

  void useAllFourPowers() {
    sitDown();
    useEachPower();
  }

  void useAllFourPowersAgainstTheComputer() {
    phone.waitForLobby();
    anna.startComputerMatch(RoomSketch{});
    useEachPower();
  }

  void useEachPower() {
    for (const Power power : {Power::Shield, Power::Call, Power::Word}) {
      anna.use(power);
      anna.waitForTurn();
    }
    // The Eye is used apart from the others because its panel has to be closed before the turn can
    // go on.
    anna.use(Power::Eye);
    anna.press("btnQuilClose");
    anna.waitForTurn();
    anna.save();
  }

  void scoreHighAndLose() { finishLast(450, 600); }
  void draw() { finishLast(50, 50); }
  // A margin of nine earns kNarrowWin and the ten below does not, so the pair holds the limit from
  // both sides.
  void winByNine() { finishLast(59, 50); }
  void winByTen() { finishLast(60, 50); }

  void drawAgainstTheComputer() {
    phone.waitForLobby();
    anna.startComputerMatch(lastTurn(anna, 50, 50));
    finishAndCollect();
  }

  void scoreHighAndMissTheReply() {
    // The opponent is not marked as finished here, so the turn passes to Bo, which is what
    // missTheReplyTo waits for.
    sitDown(kLastTurn, [](rules::Room& room) { room.players[0].score = 450; });
    missTheReplyTo([this] { anna.finish(); });
  }

  void winInTwoLanguages() {
    constexpr rules::Language kOther = rules::Language::Indonesian;
    arrange(annasAccount, newPlayer("Cleo"), kLastTurn, [](rules::Room& room) {
      room.language = kOther;
      leaveLastTurn(room, 100, 50);
    });
    phone.waitForLobby();
    // This first tap leads to the download of the room's dictionary. The match is entered by the
    // second tap, once the file exists.
    phone.tap("btnYourTurn");
    phone.waitUntilStill("btnDwnldDict");
    phone.tap("btnDwnldDict");
    arriveAt(phone, GameState::MatchLanguage);
    phone.waitFor(
        [this] { return exists(phone.engine().areas().documents / rules::dictionaryFileName(kOther)); });
    phone.key(engine::Key::Back);
    anna.enter("btnYourTurn");
    finishAndCollect();
    // The second win comes after a restart, so the first language must still be known then. Both
    // wins are by 50, too wide for kNarrowWin.
    restart(phone);
    finishLast(100, 50);
  }

  void winTheTwentyFifthOfFiftyMatches() {
    // The win that follows turns 49 and 24 into 50 and 25, which reaches two tiers for matches
    // played and the one for wins.
    world().sql(
        fmt::format("UPDATE players SET total_games = 49, total_wins = 24 WHERE id = '{}'", annasAccount.id));
    finishLast(100, 50);
    phone.tap("btnEndMainMenu");
    phone.waitForLobby();
  }

  void takeTheTutorial() {
    openCreateGame(phone);
    Pupil pupil(phone);
    pupil.enterBy("btnTutorial");
    pupil.playUntil(Pupil::kLastStep);
  }

 protected:
  Phone& phone = anna.phone;

 private:
  static constexpr std::string_view kLongWord = "STARTED";
  static constexpr std::string_view kLongWordsLetters = "D E T R A T S";
  static constexpr RoomSketch kSteal{.own = "S X T A D O G", .opponent = "CAT I R E N L U"};
  static constexpr RoomSketch kLastTurn{.own = "X - - - - - -", .opponent = "X - - - - - -", .deck = ""};

  // Player 0 is Anna. As the other player has already finished, her own finish ends the match.
  static void leaveLastTurn(rules::Room& room, int ownScore, int theirScore) {
    room.players[0].score = ownScore;
    room.players[1].score = theirScore;
    room.players[1].hasFinished = true;
  }

  void finishAndCollect() {
    anna.waitForTurn();
    anna.finish();
    anna.collectReward();
  }

  void finishLast(int ownScore, int theirScore) {
    arrange(annasAccount, bosAccount, kLastTurn,
            [=](rules::Room& room) { leaveLastTurn(room, ownScore, theirScore); });
    anna.enter("btnYourTurn");
    finishAndCollect();
  }

  /// The turn is played, but Anna learns of it only from the room that she fetches afterwards.
  void missTheReplyTo(const std::function<void()>& turn) {
    // The server still receives and plays the turn; its replies are lost, also those to any
    // re-sends.
    phone.network().dropReply("endTurn", engine::kForever);
    turn();
    phone.waitForRequests("endTurn");
    phone.waitForAnswers();
    // Goes offline only after the request has left, or the turn might never reach the server.
    phone.network().setOffline(true);
    phone.waitForAlert(60s);
    // The network is back before the alert is answered, so that the phone can fetch the room on
    // its return.
    phone.network().mend();
    phone.answerAlert();
    phone.leaveFor(2min);
    anna.waitForRoom([this](const rules::Room& room) { return room.playerToMove == bosAccount.id; });
  }
};

struct Deed {
  const char* name;
  void (Deeds::*play)();
  /// All that it earns, in order.
  std::vector<int> earns;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Deed's namespace. The
// output becomes part of the test's name, so deed names must be unique and hold only letters,
// digits and underscores.
void PrintTo(const Deed& deed, std::ostream* out) {
  *out << deed.name;
}

// Against the computer a long word or a draw earns nothing, while the four powers still count. A
// deed that misses its reply must earn the same as its plain form.
const Deed kDeeds[]{
    {"Invitation", &Deeds::acceptAnInvitation, {kFirstChallenge}},
    {"RandomOpponent", &Deeds::findARandomOpponent, {kChallengeRandomOpponent}},
    {"SharedScore", &Deeds::shareAScore, {kFirstChallenge, kShareScore}},
    {"InvitedFriends", &Deeds::inviteThreeFriends, {kInviteStart}},
    {"HighScore", &Deeds::scoreHighAndLose, {kScoreStart, kScoreStart + 1}},
    {"HighScoreWithoutReply", &Deeds::scoreHighAndMissTheReply, {kScoreStart, kScoreStart + 1}},
    {"LongWord", &Deeds::playALongWord, {kWordPointStart, kWordLetterStart}},
    {"LongWordAgainstTheComputer", &Deeds::playALongWordAgainstTheComputer, {}},
    {"QuilCards",
     &Deeds::playTenQuilCards,
     {kWordPointStart, kWordPointStart + 1, kWordPointStart + 2, kWordPointEnd, kWordLetterStart,
      kWordLetterEnd, kUseQuilCard}},
    {"Steal", &Deeds::stealAWord, {kStealStart}},
    {"StealWithoutReply", &Deeds::stealAWordAndMissTheReply, {kStealStart}},
    {"TwoLanguages", &Deeds::winInTwoLanguages, {kWinInLanguages}},
    {"ManyMatches",
     &Deeds::winTheTwentyFifthOfFiftyMatches,
     {kPlayMatchStart, kPlayMatchStart + 1, kWinMatches}},
    {"Draw", &Deeds::draw, {kDrawMatch}},
    {"DrawAgainstTheComputer", &Deeds::drawAgainstTheComputer, {}},
    {"NarrowWin", &Deeds::winByNine, {kNarrowWin}},
    {"ClearWin", &Deeds::winByTen, {}},
    {"AllPowers", &Deeds::useAllFourPowers, {kSpecialAction}},
    {"AllPowersAgainstTheComputer", &Deeds::useAllFourPowersAgainstTheComputer, {kSpecialAction}},
    {"Tutorial", &Deeds::takeTheTutorial, {kViewTutorial}},
};

class EarningJourney : public Deeds, public testing::WithParamInterface<Deed> {
 protected:
  static std::vector<int> lookUp(Phone& device) {
    device.waitForLobby();
    openLeaderboards(device);
    device.tap("btnAchievement");
    return achievementsOnScreen(device);
  }
};

TEST_P(EarningJourney, ShowsOnTheServerOnTheScreenAndOnANewDevice) {
  const Deed& deed = GetParam();
  (this->*deed.play)();
  if (deed.earns.empty()) {
    // Long enough for any upload that the deed would wrongly start.
    phone.wait(3s);
  } else {
    // The upload may end some time after the deed, so this polls until the whole list matches; one
    // number too many fails as well as one missing.
    phone.waitFor([&] { return achievementsOnServer(world(), phone) == deed.earns; });
  }
  EXPECT_EQ(achievementsOnServer(world(), phone), deed.earns);

  // A restart drops what the app held in memory, so the screen must show what was stored or loaded
  // again. The further phone below has only the account to go by.
  restart(phone);
  EXPECT_EQ(lookUp(phone), deed.earns);
  EXPECT_EQ(lookUp(phoneOf(annasAccount)), deed.earns);
}

INSTANTIATE_TEST_SUITE_P(Achievements, EarningJourney, testing::ValuesIn(kDeeds),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillori::test
