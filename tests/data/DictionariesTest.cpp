#include <gtest/gtest.h>

#include "data/Dictionaries.hpp"

namespace quillori::data {
namespace {

TEST(Dictionaries, AreShippedDownloadedOrStillToCome) {
  using enum rules::Language;
  EXPECT_EQ(databasepath(English, "app", "documents"), "app/dictionary/EN.db");
  EXPECT_FALSE(databaselink(English));

  EXPECT_EQ(databasepath(Dutch, "app", "documents"), "documents/NL.db");
  EXPECT_EQ(databaselink(Dutch).value().key, "NL_dictionary1");

  EXPECT_FALSE(databasepath(French, "app", "documents"));
  EXPECT_FALSE(databaselink(French));
}

}  // namespace
}  // namespace quillori::data
