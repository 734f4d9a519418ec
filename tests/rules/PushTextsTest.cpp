/*
 * Fills the push texts of the playable languages with sample values and checks the messages that
 * result. The sender must come first, and the word or count must appear just in the texts about
 * such a deed.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "rules/PushTexts.hpp"

namespace quillori::test {
namespace {

using namespace rules;

TEST(PushTexts, EachWrittenLanguageNamesTheSenderAndWhatTheyDid) {
  using Text = std::string_view PushTexts::*;
  // Pointers to members let one loop go through the texts of whichever language is at hand.
  constexpr std::array<Text, 12> kTexts = {&PushTexts::invitation,
                                           &PushTexts::saved,
                                           &PushTexts::played,
                                           &PushTexts::swappedOne,
                                           &PushTexts::swappedMany,
                                           &PushTexts::passed,
                                           &PushTexts::finishedLastTurn,
                                           &PushTexts::finishedCompleted,
                                           &PushTexts::chat,
                                           &PushTexts::poke,
                                           &PushTexts::resigned,
                                           &PushTexts::declined};
  for (const Language language : kPlayableLanguages) {
    const PushTexts& texts = pushTextsFor(language);
    SCOPED_TRACE(codeOf(language));
    // Compares addresses, since a language without texts of its own can be given the English
    // object, as French is below.
    EXPECT_TRUE(language == Language::English || &texts != &pushTextsFor(Language::English));
    EXPECT_FALSE(texts.yourOpponent.empty());
    for (const Text text : kTexts) {
      // The word, or the number of cards swapped.
      const std::string message = fmt::format(fmt::runtime(texts.*text), "Bo", "QUILL", 12);
      EXPECT_TRUE(message.starts_with("Bo ")) << message;
      const bool namesTheDeed = text == &PushTexts::saved || text == &PushTexts::played ||
                                text == &PushTexts::swappedOne || text == &PushTexts::swappedMany;
      // QUILL stands in for a word and for a count alike. A text may leave a value out, as fmt
      // ignores arguments that go unused.
      EXPECT_EQ(message.find("QUILL") != std::string::npos, namesTheDeed) << message;
    }
    EXPECT_NE(fmt::format(fmt::runtime(texts.played), "Bo", "QUILL", 12).find("12"), std::string::npos);
  }
  EXPECT_EQ(&pushTextsFor(Language::French), &pushTextsFor(Language::English));
}

}  // namespace
}  // namespace quillori::test
