#include <algorithm>
#include <array>
#include <map>

#include <fmt/core.h>

#include "Pupil.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "data/Achievements.hpp"
#include "data/layout/Overlays.hpp"
#include "engine/core/Shapes.hpp"
#include "journeys/lobby/LobbyJourney.hpp"
#include "journeys/newgame/NewGameJourney.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/WordCheck.hpp"

namespace quillori::test {
namespace {

using match::Side;

class TutorialJourney : public NewGameJourney {
 protected:
  /// In a lobby that offers the tutorial.
  Phone& newcomer() {
    Phone& phone = guest("Anna", {.record = [](PlayerRecord& record) { record.needsHelp = true; }});
    closeFirstRunHelp(phone);
    return phone;
  }

  /// The help that a newcomer's lobby opens rises a moment after the lobby, and its close button acts only
  /// once it has come to rest.
  static void closeFirstRunHelp(Phone& phone) {
    waitForHelp(phone);
    phone.tap("btnHelpClose");
  }

  static std::string textOf(Phone& phone, std::string_view id) {
    return engine::Text(phone.find(id).node()).text();
  }

  /// Plays the whole lesson, and checks its words, its summary, its events and its record.
  static void takeLesson(Phone& phone, Pupil& pupil, std::string_view from, std::string_view id,
                         std::string_view name) {
    const int coins = phone.app.player.coins;
    EXPECT_EQ(textOf(phone, "txtNamePlayer"), name);
    struct Word {
      int step;
      std::string word;
      int value;
    };
    for (const Word& built : {Word{6, "PARADISE", 32}, Word{12, "THEFT", 25}, Word{19, "PERFECTION", 70},
                              Word{21, "PERFECTIONS", 132}}) {
      pupil.playUntil(built.step);
      EXPECT_EQ(phone.headerInfo()[0], built.word);
      EXPECT_EQ(std::stoi(phone.headerInfo()[1]), built.value);
    }
    // The lesson's room has a use of the Word and the Call of God alone, and both are spent.
    EXPECT_EQ(pupil.player.state().me().powerUses.counts, (std::array{0, 0, 0, 0}));

    pupil.playUntil(26);
    EXPECT_EQ(pupil.player.row(Side::Own), "THEFT PERFECTIONS - - - - -");
    // With no card left there is nothing to take back.
    EXPECT_FALSE(engine::Button(phone.find("btnUndo").node()).enabled());
    EXPECT_TRUE(engine::Button(phone.find("btnResign").node()).enabled());
    EXPECT_EQ(textOf(phone, "txtScorePlayer") + ":" + textOf(phone, "txtScoreOpponent"), "32:27");
    // Only the plates tell the scores: the room keeps 0, and Vaku has not accepted a match with anyone.
    for (const rules::PlayerEntry& player : pupil.player.state().room().players) {
      EXPECT_EQ(player.score, 0) << player.playerId;
      EXPECT_EQ(player.isInvited, player.playerId == "ID_VAKU") << player.playerId;
    }
    EXPECT_EQ(phone.app.player.matchScore, 32);
    pupil.followHint();
    pupil.waitForHint();
    // The finish leaves the turn with the player, and the header says so as in the script.
    const std::string yourTurn = phone.t().TEXT.HEADERSTATS.yourTurn;
    EXPECT_EQ(phone.headerInfo()[0], yourTurn);
    // The first panel leaves in 500 ms, and the summary follows.
    phone.tap("btnEndContinueClick");
    const auto shown = phone.timeline().now();
    phone.waitUntilStill("scorePlate");
    for (const std::string_view text :
         {name, std::string_view("VAKU"), std::string_view("378"), std::string_view("27")}) {
      EXPECT_GE(std::ranges::count(phone.texts(), text), text == "Anna" ? 1 : 2) << text;
    }
    // The lesson pays nothing, and its summary names no coins; Vaku has no picture of his own.
    EXPECT_FALSE(phone.sees("textCoin"));
    EXPECT_TRUE(phone.sees("scorePlate"));
    for (const std::string& text : phone.texts())
      EXPECT_EQ(text.find("coin"), std::string::npos) << text;
    EXPECT_FALSE(phone.sees("obj_ppmedium.png"));
    // Nothing cuts the summary short: it slides away after 3000 ms, and the last step comes 400 ms later.
    phone.tap("EndGameBar");
    phone.key(engine::Key::Back);
    const auto waitUntil = [&](engine::Duration since) {
      phone.waitFor([&] { return phone.timeline().now() - shown >= since; });
    };
    waitUntil(500ms + 2950ms);
    EXPECT_TRUE(phone.sees("scorePlate"));
    waitUntil(500ms + 3350ms);
    EXPECT_EQ(pupil.step(), Pupil::kLastStep - 1);
    EXPECT_EQ(phone.app.player.tutorialsWatched, 0);
    phone.waitFor([&] { return pupil.step() == Pupil::kLastStep; });
    EXPECT_LT(phone.timeline().now() - shown, 500ms + 3450ms);
    EXPECT_EQ(phone.headerInfo()[0], yourTurn);
    EXPECT_FALSE(pupil.waitForHint());

    std::vector<std::string> events{fmt::format("{} general:tutorialShow {}", from, id)};
    for (int step = 1; step <= Pupil::kLastStep; ++step) {
      events.push_back(fmt::format("tutorial tutorial:step:{} {}", step, id));
    }
    events.push_back(fmt::format("tutorial tutorial:finish {}", id));
    EXPECT_EQ(pupil.events(), events);
    EXPECT_EQ(phone.app.player.coins, coins);
    EXPECT_EQ(phone.app.player.matchScore, 378);
    pupil.followHint();
  }

  void expectRecordedAfterRestart(Phone& phone) {
    restart(phone);
    const PlayerRecord& record = phone.app.player;
    EXPECT_EQ(record.tutorialsWatched, 1);
    EXPECT_FALSE(record.needsHelp);
    EXPECT_NE(record.achievementMarks[data::achievements::kViewTutorial - 1], 0);
    EXPECT_EQ(record.achievementMarks[data::achievements::kSpecialAction - 1], 0);
  }
};

TEST_F(TutorialJourney, IsTakenSignedOutAndWithoutAConnection) {
  Phone& phone = newPhone({.device = "android-short"});
  phone.waitForState(GameState::AccountMenu);
  phone.network().setOffline(true);
  phone.network().forgetRequests();
  Pupil pupil(phone);
  pupil.enterBy("bPlayfabTutorial");
  takeLesson(phone, pupil, nameOf(GameState::AccountMenu), "null", "PLAYER 1.");

  phone.waitForState(GameState::AccountMenu);
  EXPECT_FALSE(phone.sees("header"));
  // Nothing in it waited on the services: no call was tried, and no alert told of a lost one, while the
  // analytics that it sent on its way went into no connection.
  EXPECT_THAT(phone.calls(), testing::IsEmpty());
  EXPECT_GT(phone.network().count("/collect"), 0);
  EXPECT_FALSE(phone.alert());
  expectRecordedAfterRestart(phone);
}

TEST_F(TutorialJourney, IsTakenSignedInAndTellsTheServerOnlyOfTheAchievement) {
  Phone& phone = guest("Anna", {.device = "iphone-notched", .record = [](PlayerRecord& record) {
                                  record.hasAskedPushPermission = true;
                                }});
  openCreateGame(phone);
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  const auto before = std::ssize(phone.calls());
  takeLesson(phone, pupil, nameOf(GameState::CreateGame), phone.app.playerId(), "Anna");

  const std::vector<std::string> calls = phone.calls();
  EXPECT_EQ(calls.at(before), "putAchiementsCounter");
  EXPECT_THAT(phone.network().requests("putAchiementsCounter").back().request.body,
              testing::HasSubstr(R"("Achv_score_point":378)"));
  EXPECT_EQ(phone.network().count("ID_PLAYER1") + phone.network().count("2015110444133"), 0);
  // Its steps are reported, and no lift of a pile.
  EXPECT_EQ(phone.network().count("cardsListener"), 0);
  // The lesson has no relay room, so nothing of it is left for the next match to be stuck in.
  EXPECT_EQ(phone.network().count("/relay/join"), 0);
  phone.waitForState(GameState::CreateGame);
  expectRecordedAfterRestart(phone);
}

TEST_F(TutorialJourney, ATouchElsewhereDoesNoHarm) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");

  pupil.playUntil(Pupil::kLastStep, [&] {
    if (phone.sees("EndGameBar")) return;
    const auto table = [&] {
      return fmt::format("{} {} {}", pupil.step(), pupil.player.row(Side::Own),
                         pupil.player.row(Side::Opponent));
    };
    const std::string before = table();
    const engine::Object pointer = phone.find("tutorFinger");
    for (const Touchable& touchable : phone.touchables()) {
      const engine::Box box = touchable.object.bounds();
      const std::string id = touchable.object.id();
      const bool isBalloon = id == "tutorActor" || (id == "tutorVaku" && phone.sees("obj_vakuexplain.png"));
      const bool isAskedFor =
          pointer ? box.contains(pointer.position()) : phone.sees("tutorTrainglePress") && isBalloon;
      if (isAskedFor || touchable.object.id() == "bHeaderBack") continue;
      phone.tap(touchable.point);
      // No word of the lesson is built in the last column.
      phone.press(touchable.point);
      phone.moveTo(pupil.player.pointOf(own(6)), 0ms);
      phone.release();
    }
    // Time for any of those touches to have acted, which none may.
    phone.wait(300ms);
    ASSERT_EQ(table(), before);
    ASSERT_EQ(phone.alert(), nullptr);
    ASSERT_EQ(phone.app.navigator().state(), GameState::Tutorial);
  });
  EXPECT_EQ(pupil.step(), Pupil::kLastStep);
}

// A pile laid on another column than the hand asks for lands there, and the lesson takes it back: the board
// is as it was, and the hand that was running goes on asking for the same move. Once a word is being built, a
// pile that goes back has the hand shown again.
TEST_F(TutorialJourney, TakesBackAPileLaidElsewhereThanAskedFor) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(5);
  const auto handOfANewPass = [&] {
    phone.waitUntilGone("tutorFingerSWIPE");
    phone.waitFor("tutorFingerSWIPE");
    return phone.find("tutorFingerSWIPE");
  };
  const std::string before = pupil.player.row(Side::Own);
  // The hand asks for the fourth pile on the first column.
  engine::Object hand = handOfANewPass();
  phone.drag(pupil.player.pointOf(own(3)), pupil.player.pointOf(own(2)));
  // A moment after the drop, before the lesson takes the pile back.
  phone.wait(50ms);
  EXPECT_EQ(pupil.player.state().board().arrangedIndex(), 2);
  phone.waitFor([&] { return !pupil.player.state().board().arrangedIndex(); });
  EXPECT_EQ(pupil.player.row(Side::Own), before);
  EXPECT_EQ(pupil.player.state().board().arrangedIndex(), std::nullopt);
  EXPECT_EQ(phone.headerInfo()[0], phone.t().TEXT.HEADERSTATS.yourTurn);
  EXPECT_EQ(pupil.step(), 5);
  EXPECT_TRUE(hand) << "the hand started again";
  // So it does for a pile that goes straight back.
  hand = handOfANewPass();
  phone.drag(pupil.player.pointOf(own(3)), pupil.player.pointOf(own(3)));
  // As long as a pile takes to go back, within which the hand must not start again.
  phone.wait(350ms);
  EXPECT_TRUE(hand) << "the hand started again";

  pupil.followHint();
  phone.waitFor([&] { return pupil.player.state().board().arrangedIndex().has_value(); });
  ASSERT_EQ(pupil.player.state().board().arrangedIndex(), 0);
  hand = handOfANewPass();
  // Into the hand's pass, and then the moment after the drop in which the hand must have gone.
  phone.wait(200ms);
  phone.drag(pupil.player.pointOf(own(2)), pupil.player.pointOf(own(2)));
  phone.wait(50ms);
  EXPECT_FALSE(hand);
  EXPECT_TRUE(phone.sees("tutorFingerSWIPE"));
  pupil.playUntil(6);
  EXPECT_EQ(phone.headerInfo()[0], "PARADISE");
}

// As with the player's words, Vaku's score comes in with what is told of his move, not before it.
TEST_F(TutorialJourney, WritesVakusScoreOnceHisMoveIsTold) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(13);
  pupil.followHint();
  phone.waitFor("barInfoWordPointOppnt");
  EXPECT_EQ(textOf(phone, "txtScoreOpponent"), "0");
  pupil.playUntil(15);
  EXPECT_EQ(textOf(phone, "txtScoreOpponent"), "15");
}

// Vaku speaks the app's language, his words set at the size that their page asks for in it, smaller on
// Android where a page asks so; a page that asks for none, even one on which he is silent, keeps the size
// before it. The words of the submit step move aside only where the hand points under the balloon.
TEST_F(TutorialJourney, SaysVakusLinesAtTheSizeOfTheirPage) {
  struct Look {
    std::string_view device;
    rules::Language language;
    std::map<int, float> sizes;
    bool isIndented;
  };
  using enum rules::Language;
  const std::array looks{
      Look{"android",
           English,
           {{1, 14}, {2, 15}, {4, 15}, {15, 15}, {16, 11.5F}, {17, 14}, {19, 14}, {21, 13}, {22, 10}},
           true},
      Look{"iphone", English, {{16, 13}, {22, 13}}, true},
      Look{"iphone", Dutch, {{9, 15}, {10, 13}, {12, 15}}, true},
      Look{"android", Dutch, {{10, 12}}, true},
      Look{"ipad", English, {{7, 15}}, false},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(fmt::format("{} in {}", look.device, rules::codeOf(look.language)));
    Phone& phone = guest("Anna", {.device = std::string(look.device),
                                  .language = look.language,
                                  .record = [](PlayerRecord& record) { record.needsHelp = true; }});
    closeFirstRunHelp(phone);
    Pupil pupil(phone);
    pupil.enterBy("btnTutorial");
    std::map<int, engine::TextStyle> styles;
    std::map<int, std::string> words;
    const auto note = [&] {
      if (!phone.sees("tutorText")) return;
      styles[pupil.step()] = dynamic_cast<const engine::TextNode&>(*phone.find("tutorText").node()).style();
      words[pupil.step()] = textOf(phone, "tutorText");
    };
    pupil.playUntil(look.sizes.rbegin()->first, note);
    note();
    for (const auto& [page, size] : look.sizes) {
      ASSERT_TRUE(styles.contains(page)) << page;
      EXPECT_EQ(styles[page].size, size) << page;
    }
    if (look.sizes.rbegin()->first >= 7) {
      EXPECT_EQ(styles.at(6).wrapWidth < styles.at(7).wrapWidth, look.isIndented);
    }
    const data::TutorialLines& lines = data::textsFor(look.language).tutorial;
    EXPECT_EQ(words.at(1), lines.welcome);
    EXPECT_EQ(words.at(6), lines.submitWord);
    startAfresh();
  }
}

// Vaku explaining is a part of his balloon; praising or stealing, a tap on him only sounds.
TEST_F(TutorialJourney, OnlyTheExplainingVakuTurnsThePage) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  const Speaker& speaker = phone.speaker();
  struct Case {
    int step;
    std::string_view picture;
    int after;
  };
  for (const Case& tapped : {Case{1, "obj_vakuexplain.png", 2}, Case{10, "obj_vakusteal.png", 10}}) {
    pupil.playUntil(tapped.step);
    ASSERT_EQ(pupil.step(), tapped.step);
    ASSERT_TRUE(phone.sees(tapped.picture));
    const int presses = speaker.count("sfx_PressButt");
    phone.tap("tutorVaku");
    // Long enough for the page to turn, which only the explaining Vaku may do.
    phone.wait(500ms);
    EXPECT_EQ(speaker.count("sfx_PressButt"), presses + 1) << tapped.step;
    EXPECT_EQ(pupil.step(), tapped.after) << tapped.step;
  }
  phone.tap("btnTutorBaloon");
  phone.waitFor([&] { return pupil.step() != 10; });
  EXPECT_EQ(pupil.step(), 11);
}

TEST_F(TutorialJourney, AWordIsSentWithoutWordsAndVakusMoveIsToldInTheMiddleOfTheTable) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  // The sixth step submits the player's word, which is taken at once: nothing but the burst tells of it.
  pupil.playUntil(6);
  ASSERT_EQ(pupil.step(), 6);
  phone.tap(match::WordCheck::submitId(0));
  // The first moment after the tap, at which a match would say it is sending.
  phone.wait(0ms);
  EXPECT_FALSE(phone.reads(phone.t().TEXT.SAVINGINFO.submitting)) << "Vaku has the say";
  for (std::size_t frame = 0; frame < data::PULLSPINNER.size(); ++frame) {
    EXPECT_FALSE(phone.sees(data::PULLSPINNER[frame].NAME())) << frame;
  }
  // The seventh ends the turn, and Vaku saves HEFT.
  pupil.playUntil(7);
  ASSERT_EQ(pupil.step(), 7);
  pupil.followHint();
  phone.waitFor("bar_infoword.png", 10s);
  // Where a match shows it: half the content height below the header bar.
  EXPECT_NEAR(phone.find("bar_infoword.png").bounds().centre().y,
              phone.app.metrics.HH + phone.app.headerBar->bottom(), 0.5F);
}

/// The parameter is the step at which the player leaves.
class LeavingTheTutorial : public TutorialJourney, public testing::WithParamInterface<int> {};

TEST_P(LeavingTheTutorial, LeadsBackAndLeavesNothingBehind) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(GetParam(), [&] { EXPECT_TRUE(pupil.player.table().gates.headerButtons.isOpen()); });
  // The header's button and the device's key by turns.
  GetParam() % 2 == 0 ? phone.tap("bHeaderBack") : phone.key(engine::Key::Back);
  phone.waitForLobby();
  // Time for a timer of the lesson that was left running to bring a part of it back, which none may.
  phone.wait(3s);

  for (const std::string_view part : {"tutorVaku", "tutorFinger", "tutorFingerSWIPE", "btnTrigger"}) {
    EXPECT_FALSE(phone.sees(part)) << part;
  }
  EXPECT_EQ(phone.app.player.tutorialsWatched, 0);
  EXPECT_FALSE(phone.app.room);
  openCreateGame(phone);
  pupil.enterBy("btnTutorial");
  EXPECT_EQ(pupil.step(), 1);
}

// The last step, once the lesson is over, is left at the end of every whole lesson above.
INSTANTIATE_TEST_SUITE_P(AtStep, LeavingTheTutorial, testing::Range(1, Pupil::kLastStep));

// Of the letters only the one asked for acts, and it sounds like a card; the others sound like a button.
TEST_F(TutorialJourney, ItsWordsAndLettersSoundAsTheyAct) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  const Speaker& speaker = phone.speaker();
  const std::string letterA = match::LetterGrid::cellId("A");
  const std::string letterS = match::LetterGrid::cellId("S");
  const auto followUntil = [&](std::string_view cell) {
    while (!phone.sees(cell)) {
      ASSERT_TRUE(pupil.waitForHint());
      pupil.followHint();
    }
    pupil.waitForHint();
  };
  const auto expectSounds = [&](std::string_view touched, int presses, int moves) {
    const int pressesBefore = speaker.count("sfx_PressButt");
    const int movesBefore = speaker.count("sfx_MoveCard");
    phone.press(touched);
    EXPECT_EQ(speaker.count("sfx_PressButt") - pressesBefore, presses) << touched;
    EXPECT_EQ(speaker.count("sfx_MoveCard") - movesBefore, moves) << touched;
    // Released away from the letter: the letter that was touched is chosen, if it may be.
    phone.moveTo(phone.find("blackRectQuil").position() + engine::Point{0, 200}, 0ms);
    phone.release();
    // Time for a chosen letter to go, which the others must not.
    phone.wait(300ms);
  };

  // The word is handed in with its sound as soon as the icon is touched.
  pupil.playUntil(6);
  const std::string submit = match::WordCheck::submitId(0);
  ASSERT_TRUE(phone.sees(submit));
  const int submits = speaker.count("sfx_SubmitCard");
  phone.press(submit);
  EXPECT_EQ(speaker.count("sfx_SubmitCard"), submits + 1);
  phone.release();
  // Time for a second sound on letting go, which must not come.
  phone.wait(300ms);
  EXPECT_EQ(speaker.count("sfx_SubmitCard"), submits + 1);

  pupil.playUntil(17);
  followUntil(letterA);
  expectSounds(letterA, 1, 0);
  EXPECT_TRUE(phone.sees(letterA));

  pupil.playUntil(20);
  followUntil(letterS);
  expectSounds(letterA, 1, 0);
  expectSounds(letterS, 0, 1);
  phone.waitUntilGone(letterS);
  EXPECT_FALSE(phone.sees(letterS));
  pupil.playUntil(21);
  EXPECT_EQ(phone.headerInfo()[0], "PERFECTIONS");
}

// The deck runs out before the lesson comes to finishing, and only then does the finish button come in.
TEST_F(TutorialJourney, TheFinishButtonComesWhenTheLessonAsksForIt) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(24);
  ASSERT_GT(pupil.player.state().closedCards(), 0);
  pupil.followHint();
  phone.waitFor([&] { return pupil.player.state().closedCards() == 0; });
  EXPECT_EQ(pupil.step(), 25);
  EXPECT_FALSE(phone.sees("btnFinishGame"));
  pupil.playUntil(26);
  phone.waitFor([&] { return phone.canReach("btnFinishGame"); });
}

// The pointer asks for a power's switch, which opens its description with the button's sound.
TEST_F(TutorialJourney, APowerSwitchSoundsLikeAButton) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(17);
  pupil.followHint();
  ASSERT_TRUE(pupil.waitForHint());
  const int presses = phone.speaker().count("sfx_PressButt");
  phone.tap("btnEyeGod");
  phone.waitFor(phone.t().TEXT.TEXTPOWERS[1].INFO);
  EXPECT_EQ(phone.speaker().count("sfx_PressButt"), presses + 1);
}

// The lesson's cards land without a sound, and its long word and the glow behind it stay compact.
TEST_F(TutorialJourney, DealsQuietlyAndClosesUpItsLongWord) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  phone.speaker().clear();
  pupil.enterBy("btnTutorial");
  EXPECT_EQ(phone.speaker().count("sfx_CardReplace"), 0);

  pupil.playUntil(19);
  ASSERT_EQ(phone.headerInfo()[0], "PERFECTION");
  const match::Board& board = pupil.player.state().board();
  const rules::Pile& word = board.arrangedPile();
  ASSERT_EQ(word.size(), 10U);
  match::BoardView& view = pupil.player.table().boardView();
  const auto yOf = [&](const rules::Card& card) {
    return view.findSprite(card.index)->group().toContent({}).y;
  };
  EXPECT_NEAR(yOf(word.back()) - yOf(word.front()), 9 * 1.5F, 0.01);
  // A card high, a step for each card, and 0.3 of a card beyond them.
  EXPECT_NEAR(phone.find("cardbacklight").height(), 60 + 10 * 1.5F + 18, 0.01);
}

// Tickets last a week: the look that a pull asks for in a lesson left open for longer signs in again.
TEST_F(TutorialJourney, APullAfterAWeekIsAnswered) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(5);
  world().timeline().skip(std::chrono::days(8));
  phone.press(pupil.player.pointOf(theirs(1)) + engine::Point{0, 80});
  phone.moveTo(pupil.player.pointOf(own(3)));
  // Held past the two seconds after which letting go asks for the room.
  phone.wait(3s);
  phone.release();
  const auto isAnswered = [&] {
    const auto looks = phone.network().requests("getRoomLastmove");
    return !looks.empty() && looks.back().reply.has_value() && looks.back().reply->status == 200;
  };
  phone.waitFor(isAnswered);
  EXPECT_TRUE(pupil.player.table().gates.boardTouches.isOpen());
}

// The connection goes as the pull asks, and stays away past the re-sends: the lesson goes on, and once the
// connection is back nothing is asked unasked, and the next pull is answered.
TEST_F(TutorialJourney, APullWithoutAConnectionLeavesTheLessonToGoOnAndTheNextIsAnswered) {
  Phone& phone = newcomer();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(5);
  const auto pull = [&] {
    phone.press(pupil.player.pointOf(theirs(1)) + engine::Point{0, 80});
    phone.moveTo(pupil.player.pointOf(own(3)));
    // Held past the two seconds after which letting go asks for the room.
    phone.wait(3s);
    phone.release();
  };
  phone.network().dropRequest("getRoomLastmove", engine::kForever);
  phone.network().dropRequest("/ping", engine::kForever);
  pull();
  EXPECT_EQ(phone.waitForAlert(2min).message, phone.t().messages.noConnection);
  phone.answerAlert();
  phone.waitFor([&] { return !phone.alert(); });
  EXPECT_EQ(phone.app.navigator().state(), GameState::Tutorial);
  EXPECT_TRUE(pupil.player.table().gates.boardTouches.isOpen());
  EXPECT_EQ(pupil.player.row(Side::Own), "P A R A D I S");
  const int tries = phone.network().count("getRoomLastmove");
  EXPECT_EQ(tries, 6);

  phone.network().mend();
  // Past the re-sends' pauses, in which nothing must be asked again.
  phone.wait(20s);
  EXPECT_EQ(phone.network().count("getRoomLastmove"), tries);
  pull();
  phone.waitFor([&] {
    const auto looks = phone.network().requests("getRoomLastmove");
    return std::ssize(looks) == tries + 1 && looks.back().reply.has_value() &&
           looks.back().reply->status == 200;
  });
  EXPECT_EQ(phone.alert(), nullptr);
  pupil.playUntil(6);
}

TEST_F(TutorialJourney, APullAndATimeAwayChangeNothing) {
  Phone& phone = newcomer();
  const std::string id = phone.app.playerId();
  Pupil pupil(phone);
  pupil.enterBy("btnTutorial");
  pupil.playUntil(5);

  // The pull asks after the room as in a match, and the board springs back as it was.
  auto calls = phone.calls();
  calls.push_back("getRoomLastmove");
  const engine::Point card = pupil.player.pointOf(own(3));
  phone.press(pupil.player.pointOf(theirs(1)) + engine::Point{0, 80});
  phone.moveTo(card);
  // Held past the two seconds after which letting go asks for the room.
  phone.wait(3s);
  phone.release();
  // Time for the board to spring back, and for any call beyond the one asked for, which must not come.
  phone.wait(1s);
  EXPECT_EQ(pupil.player.pointOf(own(3)), card);
  EXPECT_EQ(phone.calls(), calls);
  EXPECT_TRUE(pupil.player.table().gates.boardTouches.isOpen());

  phone.press(card);
  phone.moveTo(pupil.player.pointOf(own(0)));
  phone.leaveFor(90s);
  phone.waitForState(GameState::Tutorial);
  EXPECT_EQ(pupil.player.row(Side::Own), "P A R A D I S");
  pupil.playUntil(6);

  phone.suspend();
  restart(phone);
  EXPECT_EQ(phone.app.playerId(), id);
}

// The lesson needs no connection, so a return to it after a while away asks nothing of the server: no
// loading overlay to wait under, and no alert.
TEST_F(TutorialJourney, ATimeAwayWithoutAConnectionLeavesTheLessonAsItWas) {
  for (const bool isSignedIn : {false, true}) {
    SCOPED_TRACE(isSignedIn ? "signed in" : "signed out");
    Phone& phone = isSignedIn ? newcomer() : newPhone();
    if (!isSignedIn) phone.waitForState(GameState::AccountMenu);
    Pupil pupil(phone);
    pupil.enterBy(isSignedIn ? "btnTutorial" : "bPlayfabTutorial");
    pupil.playUntil(5);
    phone.network().setOffline(true);
    phone.network().forgetRequests();

    phone.leaveFor(90s);
    // Time for a return to ask the server or show its overlay, which it must not.
    phone.wait(1s);
    EXPECT_FALSE(phone.app.loadingOverlay->isShown());
    EXPECT_FALSE(phone.alert());
    EXPECT_THAT(phone.calls(), testing::IsEmpty());
    pupil.playUntil(6);
    EXPECT_EQ(phone.app.navigator().state(), GameState::Tutorial);
    phone.network().setOffline(false);
  }
}

}  // namespace
}  // namespace quillori::test
