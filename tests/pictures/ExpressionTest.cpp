/*
 * Checks the small language that interpolate works out inside braces, both its results and its
 * refusals by exception.
 */
#include <gtest/gtest.h>

#include "pictures/Expression.hpp"

namespace quillori::tools {
namespace {

const Variables kVariables{{"w", "90"}, {"colour", "#204060"}, {"icon", ""}};

TEST(Expression, WorksOutNumbersColoursAndChoices) {
  // Angles count in degrees, and = compares, giving 1 for true. bright with 2 triples the channels
  // of #204060: 20 becomes 60, 40 becomes C0, and 60 stops at FF.
  const std::pair<const char*, const char*> cases[] = {
      {"M{w/2 - 4} {-w}z", "M41 -90z"},
      {"{2 + 3 * 4} {(2 + 3) * 4} {10 - 3 - 2} {7 % 4}", "14 20 5 3"},
      {"{min(w, 5)} {max(w, 5)} {floor(2.7)} {sin(30)} {cos(w)}", "5 90 2 0.5 0"},
      {"{if(icon, 1, 2)} {if(w > 80, colour, 0)} {w = 90}", "2 #204060 1"},
      {"{mix(colour, #000000, 0.5)} {light(colour, 1)} {bright(colour, 2)}", "#102030 #FFFFFF #60C0FF"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(interpolate(text, kVariables), expected);
  }
}

TEST(Expression, RefusesWhatItCannotWorkOut) {
  for (const char* text :
       {"{h}", "{w +}", "{(w}", "{w w}", "{w", "{w/0}", "{colour*2}", "{dark(w, 1)}", "{min(1)}"}) {
    EXPECT_THROW(interpolate(text, kVariables), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace quillori::tools
