/*
 * Downloads language dictionaries from the flags of the language menu and checks the flag, the
 * progress bar, the file on disk and the idle timer at each stage. Replies are held at the network
 * so that a test can look at, or damage, a download that has arrived but is not yet reported. A
 * flag's parent node tells its state: btnFlagDownload while the dictionary is missing, btnFlag
 * once it can be played.
 */
#include "app/screens/Settings.hpp"
#include "journeys/newgame/NewGameJourney.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::test {
namespace {

namespace fs = std::filesystem;
using rules::Language;

class Dictionaries : public NewGameJourney {
 protected:
  fs::path fileOf(Language language) {
    return anna.engine().areas().documents / rules::dictionaryFileName(language);
  }
  std::string stateOf(Language language) { return anna.find(flagOf(language)).parent().id(); }
  // Gives a copy of the newest content request, so at least one must have been sent. Its progress
  // callback and target path let a test act in the network's place.
  engine::HttpRequest lastDownload() { return anna.network().requests("/content/").back().request; }

  /// Leaves the download arrived, but not yet reported.
  void startHeld(Language language) {
    // Earlier downloads may still be held, so the wait is for one more than now, not for a fixed
    // number. The hold has to be in place before the tap sends the request.
    const int held = anna.network().heldCount();
    anna.network().holdReply("/content/");
    anna.tap(flagOf(language));
    anna.waitFor([&] { return anna.network().heldCount() > held; });
  }

  // After a failure the flag must offer the download again, the idle timer must be back on and the
  // activity indicator off. The prefix search also catches partial files that carry a longer name
  // than the dictionary's own.
  void expectFailedAndClean() {
    anna.waitForAnswers();
    anna.waitFor([&] { return stateOf(Language::Indonesian) == "btnFlagDownload"; });
    EXPECT_EQ(stateOf(Language::Indonesian), "btnFlagDownload");
    EXPECT_TRUE(anna.engine().idleTimer());
    EXPECT_FALSE(anna.engine().activityIndicator());
    for (const auto& entry : fs::directory_iterator(anna.engine().areas().documents)) {
      EXPECT_THAT(entry.path().filename().string(), testing::Not(testing::StartsWith("ID.db")));
    }
  }

  Phone& anna = guest();
};

TEST_F(Dictionaries, AllThreeDownloadSideBySideAlsoWhileThePlayerIsAway) {
  const std::map<Language, std::string> words{
      {Language::Dutch, "FIETS"}, {Language::Swedish, "SJÖ"}, {Language::Indonesian, "RUMAH"}};
  openLanguages(anna, "btnSinglePlayer");
  for (const auto& [language, word] : words) {
    startHeld(language);
    // All the bytes are there, but the dictionary gets its final name only after the download is
    // reported.
    EXPECT_FALSE(exists(fileOf(language)));
  }
  EXPECT_EQ(anna.sight().named("100%").size(), words.size());
  EXPECT_FALSE(anna.engine().idleTimer());

  // Leaving the menu must not cancel the held downloads, nor may coming back start them again.
  anna.tap("bHeaderBack");
  openLanguages(anna, "btnSinglePlayer");
  // Shown anew, the bars start from nothing until their downloads report again.
  EXPECT_EQ(anna.sight().named("0%").size(), words.size());
  lastDownload().onProgress(1, 1000);
  // One byte in a thousand is 0.1 percent, yet the bar already shows 1%.
  EXPECT_TRUE(anna.sees("1%"));
  lastDownload().onProgress(500, 1000);
  // The full bar is 0.8 of the front picture's width, so at 500 of 1000 it is 0.4 of it, and twice
  // that is compared.
  EXPECT_FLOAT_EQ(2 * anna.find("50%").parent().children()[1].width(),
                  0.8F * data::LANGUAGE::BAR_DOWNLOAD_FRONT.W);

  anna.network().release();
  // The timer comes back on only when the last of the three downloads has ended.
  anna.waitFor([&] { return anna.engine().idleTimer(); });
  for (const auto& [language, word] : words) {
    EXPECT_TRUE(rules::Dictionary(fileOf(language), anna.app.dictionaryKey).contains(word)) << word;
  }
  anna.tap(flagOf(Language::Swedish));
  anna.tap("btnEasy");
  anna.tap(tileOf(0));
  anna.waitForState(GameState::BotMatch);
  EXPECT_EQ(anna.app.room->language, Language::Swedish);
}

TEST_F(Dictionaries, ABrokenDownloadLeavesNoFileAndCanBeTriedAgain) {
  openLanguages(anna, "btnSinglePlayer");
  // The first try loses its reply and the second gets a 404, hence the two rounds below.
  anna.network().dropReply("/content/");
  anna.network().answer("/content/", {.status = 404});
  for (int i = 0; i < 2; ++i) {
    anna.tap(flagOf(Language::Indonesian));
    expectFailedAndClean();
  }
  // Three files that arrive with a good status but are no dictionary: a login page, a half and an
  // empty file.
  const std::function<void(const fs::path&)> damages[] = {
      [](const fs::path& file) { engine::replaceFile(file, "<html>Please log in to this network.</html>"); },
      [](const fs::path& file) { resize_file(file, file_size(file) / 2); },
      [](const fs::path& file) { resize_file(file, 0); },
  };
  for (const auto& damage : damages) {
    startHeld(Language::Indonesian);
    // The file is spoiled between its arrival and the report, so the app meets the damage when it
    // checks what was saved.
    damage(lastDownload().saveAs);
    anna.network().release();
    expectFailedAndClean();
  }
  // An undisturbed try succeeds, so the failures before it left nothing behind that blocks the
  // language.
  anna.tap(flagOf(Language::Indonesian));
  anna.waitFor([&] { return stateOf(Language::Indonesian) == "btnFlag"; });
}

TEST_F(Dictionaries, WithoutAnAddressTheFlagOffersTheDownloadAgain) {
  openLanguages(anna, "btnSinglePlayer");
  anna.network().answer("getContentDownloadUrl", {.status = 500, .body = R"({"status":"Error","code":500})"});
  for (const std::string& message :
       {anna.t().messages.dictionaryNotDownloaded, anna.t().messages.noConnection}) {
    anna.tap(flagOf(Language::Indonesian));
    EXPECT_EQ(anna.waitForAlert(60s).message, message);
    anna.answerAlert();
    expectFailedAndClean();
    // The first round fails on the server's error; from here on the phone is offline, so the
    // second gets the other message.
    anna.network().setOffline(true);
  }
}

TEST_F(Dictionaries, AGameInAMissingLanguageOffersItsDownload) {
  runningGame(world(), anna.account(), world().newAccount("Bob"), Language::Indonesian);
  restart(anna);
  anna.tap("btnYourTurn");
  // The offer zooms in, and its buttons answer only once it has.
  anna.waitUntilStill("btnCloseDwnldDict");
  EXPECT_FALSE(anna.canReach("btnYourTurn"));
  anna.tap("btnCloseDwnldDict");
  // The offer is closing by now, so this tap must not start a download or leave the lobby.
  anna.tap("btnDwnldDict");
  EXPECT_EQ(anna.app.navigator().state(), GameState::Lobby);

  anna.tap("btnYourTurn");
  anna.waitUntilStill("btnCloseDwnldDict");
  // With the address held back, the download is still under way when it is asked for a second time
  // below.
  anna.network().holdReply("getContentDownloadUrl");
  anna.tap("btnDwnldDict");
  anna.app.matchLanguage->showDownload();
  arriveAt(anna, GameState::MatchLanguage);
  EXPECT_EQ(anna.sight().named("@btnFlag").size(), rules::kLanguages.size());
  anna.network().release();
  anna.tap("btnFlag");
  // The second request joined the running download instead of asking for another address.
  EXPECT_EQ(anna.network().count("getContentDownloadUrl"), 1);
  EXPECT_EQ(anna.app.navigator().state(), GameState::CreateGame);
  EXPECT_EQ(anna.app.player.selection.language, Language::Indonesian);
}

TEST_F(Dictionaries, ALanguageThatIsStillToComeDownloadsNothing) {
  // The language is set directly, to bring the offer for one that has no dictionary to fetch yet.
  anna.app.player.selection.language = Language::French;
  anna.app.dictionaryDownload->offer();
  anna.waitUntilStill("btnCloseDwnldDict");
  anna.tap("btnDwnldDict");
  arriveAt(anna, GameState::MatchLanguage);
  EXPECT_EQ(anna.sight().named(anna.t().TEXT.LANGCOMINGSOON.text).size(), 5U);
  EXPECT_EQ(anna.network().count("getContentDownloadUrl"), 0);
  anna.tap("bHeaderBack");
  anna.waitForState(GameState::Lobby);
}

}  // namespace
}  // namespace quillori::test
