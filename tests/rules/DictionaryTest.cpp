/*
 * Tests the built dictionaries and seed lists, then the store of words that grows as words are
 * learnt. KnowledgeTest gives Knowledge one scratch folder for both of its paths. There
 * writeSwedishSeeds lays a list, prepare fills the table from it, learn raises or adds a word, and
 * words gives them by rank and then by score. The list must be in place before prepare for its
 * words to be taken up.
 */
#include <fstream>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "base/Utf8.hpp"
#include "rules/Knowledge.hpp"
#include "rules/fixtures/Files.hpp"

namespace quillori::test {
namespace {

using namespace rules;
using namespace base;

using testing::ElementsAre;
using Words = std::vector<std::string>;

// The lower-case great is found too, so its look-up does not depend on case. Swedish letters do
// count: SMÖRGÅS is held, SMORGAS is not.
TEST(Dictionary, HoldsRealWordsAndNoNamesOrAbbreviations) {
  const struct {
    Language language;
    Words words;
    Words others;
  } cases[] = {{Language::English,
                {"QI", "HMM", "NTH", "COLOUR", "COLOR", "CAFE", "great"},
                {"KB", "MB", "BS", "XS", "A", "LONDON", "XYZZY"}},
               {Language::Dutch, {"FIETS", "IJS", "IDEEEN"}, {"KM", "DVD", "AMSTERDAM"}},
               {Language::Swedish, {"SMÖRGÅS", "ÄLG", "ÖL"}, {"SMORGAS", "PC", "STOCKHOLM"}},
               {Language::Indonesian,
                {"MEMBACA", "BERJALAN", "DITULIS", "MENULIS", "PEKERJAAN"},
                {"MEBACA", "MENTULIS", "TGL", "JAKARTA"}}};
  for (const auto& [language, words, others] : cases) {
    const Dictionary dictionary = builtDictionary(language);
    for (const std::string& word : words) {
      EXPECT_TRUE(dictionary.contains(word)) << word;
    }
    for (const std::string& other : others) {
      EXPECT_FALSE(dictionary.contains(other)) << other;
    }
  }
}

TEST(Dictionary, RanksWordsByTheirValue) {
  // The keys are letters in sorted order, so EFHT finds HEFT, and ACT finds both ACT and CAT. The
  // results come by value, not in the order of the keys.
  EXPECT_THAT(builtDictionary(Language::English).anagramsOf(Words{"ACT", "EFHT", "AXZ"}),
              ElementsAre("ZAX", "HEFT", "ACT", "CAT"));
}

TEST(Dictionary, HoldsNothingUnderAWrongKey) {
  EXPECT_FALSE(Dictionary(builtDictionaryPath(builtResources(), Language::English), "").contains("GREAT"));
}

TEST(Dictionary, ReportsAMissingOrDamagedFileAndCreatesNone) {
  const ScratchFolder folder;
  const auto file = folder.path() / "SE.db";
  EXPECT_THROW(Dictionary(file, dictionaryKey()), DictionaryError);
  EXPECT_FALSE(std::filesystem::exists(file));

  std::ofstream(file) << "<html>Not found</html>";
  EXPECT_THROW(Dictionary(file, dictionaryKey()), DictionaryError);

  std::filesystem::remove(file);
  std::filesystem::copy(builtDictionaryPath(builtResources(), Language::Swedish), file);
  // Both sizes are worked out before the loop cuts the file. Zero is a case of its own: SQLite
  // takes an empty file for a valid, empty database.
  for (const std::uintmax_t size : {std::filesystem::file_size(file) / 2, std::uintmax_t{0}}) {
    std::filesystem::resize_file(file, size);
    EXPECT_THROW(Dictionary(file, dictionaryKey()), DictionaryError) << size;
  }
}

TEST(SeedLists, AreLargeOftenShortAndAllInTheDictionary) {
  for (const Language language : kPlayableLanguages) {
    SCOPED_TRACE(codeOf(language));
    const Dictionary dictionary = builtDictionary(language);
    const Words seeds = seedList(language);
    EXPECT_GT(seeds.size(), 5000u);
    EXPECT_GT(std::ranges::count_if(seeds, [](auto& word) { return countLetters(word) <= 5; }), 1000);
    for (const std::string& word : seeds) {
      ASSERT_TRUE(dictionary.contains(word)) << word;
    }
    // The words come from several languages, and each is looked for in every list.
    for (const char* coarse : {"BASTARD", "KUT", "SKIT", "BANGSAT"}) {
      EXPECT_EQ(std::ranges::count(seeds, coarse), 0) << coarse;
    }
  }
}

class KnowledgeTest : public testing::Test {
 protected:
  void writeSwedishSeeds() {
    const auto file = builtSeedListPath(folder.path(), Language::Swedish);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "ÖVÄN\nKATT\n";
  }

  std::string rows() {
    // Reads the table without going through Knowledge, to show the stored rank and score
    // themselves.
    SQLite::Database database((folder.path() / "KNOWLEDGESE.db").string());
    return database.execAndGet(
        "SELECT group_concat(printf('%d %s %s %d', rank, word, wordsort, score), ', ') FROM KNOWLEDGESE");
  }

  // The folder is declared first because knowledge is built from its path.
  ScratchFolder folder;
  Knowledge knowledge{folder.path(), folder.path()};
};

TEST_F(KnowledgeTest, IsSeededOnceAndLearnsFromThePlayer) {
  writeSwedishSeeds();
  knowledge.prepare();
  knowledge.learn("ÖVÄN", 52, Language::Swedish);
  knowledge.learn("SÅ", 8, Language::Swedish);
  knowledge.prepare();
  // Learning a word that is held raises its rank by 1 and keeps its score, 4 rather than 52; a new
  // word enters at rank 1 with the score given. The second prepare neither adds nor resets a row.
  EXPECT_EQ(rows(), "2 ÖVÄN NVÄÖ 4, 1 KATT AKTT 5, 1 SÅ SÅ 8");
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("ÖVÄN", "SÅ", "KATT"));
}

TEST_F(KnowledgeTest, ALongListIsSeededWholeInItsOrder) {
  // Longer than one statement takes, with some over; plain and Swedish words mixed.
  Words seeds;
  std::string expected;
  for (int seed = 0; seed < 437; ++seed) {
    // The first two letters make each word different: seed 27 gives Y and B, then ÖÅ because 27
    // divides by 3, so YBÖÅ.
    const std::string word =
        std::string{static_cast<char>('Z' - seed % 26), static_cast<char>('A' + seed / 26)} +
        (seed % 3 == 0 ? "ÖÅ" : "QT");
    seeds.push_back(word);
    int score = 0;
    for (const std::string& letter : splitUtf8Letters(word)) {
      // The score is summed from the English values for this Swedish table, with 0 for a letter
      // that has none there.
      score += pointsOf(Language::English, letter).value_or(0);
    }
    expected += fmt::format("{}{} {} {}", seed == 0 ? "" : ", ", word, sortLetters(word), score);
  }
  const auto file = builtSeedListPath(folder.path(), Language::Swedish);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << fmt::format("{}\n", fmt::join(seeds, "\n"));

  knowledge.prepare(Language::Swedish);
  SQLite::Database database((folder.path() / "KNOWLEDGESE.db").string());
  EXPECT_EQ(database
                .execAndGet("SELECT group_concat(printf('%s %s %d', word, wordsort, score), ', ') FROM "
                            "(SELECT * FROM KNOWLEDGESE ORDER BY id)")
                .getString(),
            expected);
  EXPECT_EQ(database.execAndGet("SELECT count(*) FROM KNOWLEDGESE WHERE rank = 1").getInt(), 437);
}

TEST_F(KnowledgeTest, OneLanguageCanBeSeededAlone) {
  writeSwedishSeeds();
  knowledge.prepare(Language::Swedish);
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("KATT", "ÖVÄN"));
  EXPECT_FALSE(std::filesystem::exists(knowledge.fileOf(Language::English)));
}

TEST_F(KnowledgeTest, ADamagedFileIsSetAsideAndSeededAnew) {
  writeSwedishSeeds();
  knowledge.prepare();
  const std::filesystem::path file = knowledge.fileOf(Language::Swedish);
  // words itself meets the damage, moves the file aside at its cut size and seeds a new one. The
  // second round cuts that new file, whose remains then take the place of the first .damaged file.
  for (const std::uintmax_t size : {5000, 10}) {
    std::filesystem::resize_file(file, size);
    EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("KATT", "ÖVÄN"));
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".damaged"), size);
  }
}

TEST_F(KnowledgeTest, AKeptTableLearnsAsItsFileDoes) {
  writeSwedishSeeds();
  knowledge.prepare(Language::Swedish);
  knowledge.keep(Language::Swedish);
  // This second store keeps no table, so it shows what the file holds after each lesson.
  const Knowledge file{folder.path(), folder.path()};
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("KATT", "ÖVÄN"));
  const std::pair<const char*, int> lessons[] = {{"HUS", 5}, {"SÅ", 8}, {"ÖVÄN", 4}, {"SÅ", 8}, {"HUS", 5}};
  for (const auto& [word, score] : lessons) {
    knowledge.learn(word, score, Language::Swedish);
    EXPECT_EQ(knowledge.words(Language::Swedish), file.words(Language::Swedish)) << word;
  }
  // SÅ, HUS and ÖVÄN stand at rank 2, ordered by their scores 8, 5 and 4; KATT stays at rank 1 and
  // comes last despite its 5.
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("SÅ", "HUS", "ÖVÄN", "KATT"));
}

TEST_F(KnowledgeTest, AKeptTableFollowsItsFileThroughFailures) {
  writeSwedishSeeds();
  knowledge.prepare(Language::Swedish);
  knowledge.keep(Language::Swedish);
  const Knowledge file{folder.path(), folder.path()};
  const std::filesystem::path path = knowledge.fileOf(Language::Swedish);
  // Loads the kept table while the file is still whole.
  knowledge.words(Language::Swedish);

  // Once read, the file is not needed until something is learnt.
  std::filesystem::resize_file(path, 10);
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("KATT", "ÖVÄN"));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged"));
  // Learning has to reach the file, so the damage is met here; the file is seeded anew, SÅ is
  // added, and the kept table follows.
  knowledge.learn("SÅ", 8, Language::Swedish);
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".damaged"));
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("SÅ", "KATT", "ÖVÄN"));

  std::filesystem::remove(path);
  // learn does not seed a missing file, and the kept table comes out empty with it.
  knowledge.learn("HUS", 5, Language::Swedish);
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre());
  knowledge.prepare(Language::Swedish);
  knowledge.learn("HUS", 5, Language::Swedish);
  // SÅ went with the removed file. KATT precedes HUS, which has the same rank and the same score
  // of 5.
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("KATT", "HUS", "ÖVÄN"));
  EXPECT_EQ(knowledge.words(Language::Swedish), file.words(Language::Swedish));
}

TEST_F(KnowledgeTest, FailsQuietlyAndSeedsLater) {
  // This one cannot be opened, and comes before the Swedish one.
  std::filesystem::create_directory(knowledge.fileOf(Language::English));
  knowledge.prepare();
  knowledge.learn("CAT", 6, Language::English);
  EXPECT_THAT(knowledge.words(Language::English), ElementsAre());
  // No seed list exists yet. A later prepare must still take one up, rather than count the table
  // as seeded.
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre());

  writeSwedishSeeds();
  knowledge.prepare();
  EXPECT_THAT(knowledge.words(Language::Swedish), ElementsAre("KATT", "ÖVÄN"));
}

}  // namespace
}  // namespace quillori::test
