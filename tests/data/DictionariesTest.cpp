/*
 * Covers three outcomes for a language's dictionary: a path under the first directory without a
 * link, a path under the second with one, or neither.
 */
#include <gtest/gtest.h>

#include "data/Dictionaries.hpp"

namespace quillori::data {
namespace {

TEST(Dictionaries, AreShippedDownloadedOrStillToCome) {
  using enum rules::Language;
  EXPECT_EQ(dictionaryPath(English, "app", "documents"), "app/dictionary/EN.db");
  EXPECT_FALSE(dictionaryLink(English));

  EXPECT_EQ(dictionaryPath(Dutch, "app", "documents"), "documents/NL.db");
  EXPECT_EQ(dictionaryLink(Dutch).value().key, "NL_dictionary1");

  EXPECT_FALSE(dictionaryPath(French, "app", "documents"));
  EXPECT_FALSE(dictionaryLink(French));
}

}  // namespace
}  // namespace quillori::data
