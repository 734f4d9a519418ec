/*
 * Checks how Field reads values out of a JSON document: which forms it accepts, when a default
 * steps in, and how an error spells the path to the value. A Field found inside another extends
 * that path.
 */
#include <functional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/Json.hpp"

namespace quillori::test {
namespace {

using namespace base;

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Json, ReadsNumbersSentAsTextAndTakesNullForAbsent) {
  const Json document = parseJson(R"({"n": "12", "whole": 3.0, "on": "1", "off": false, "none": null})");
  const Field field(document);
  EXPECT_EQ(field["n"].integer(), 12);
  EXPECT_EQ(field["whole"].integer(), 3);
  EXPECT_TRUE(field["on"].flag());
  // The default is true, so a false result shows that the value present wins over it.
  EXPECT_FALSE(field["off"].flagOr(true));
  EXPECT_EQ(field["none"].integerOr(7), 7);
  // Looking inside a null counts as absent too, so a chain of names needs no check at each step.
  EXPECT_EQ(field["none"]["deeper"].textOr("fallback"), "fallback");
}

TEST(Json, ErrorsNameTheFieldAndTheProblem) {
  const Json document =
      parseJson(R"({"a": [1, {"b": "12x"}], "half": 0.5, "huge": 1e30, "nan": "nan", "n": 9})");
  const Field body(document, "body");
  // The calls are wrapped in functions so that they throw inside the check. Index 1 in the code is
  // shown as [2], as messages count from one. A default helps against a missing value but not
  // against one of the wrong type.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { body["a"].list()[1]["b"].integer(); }, "body.a[2].b must be a number"},
      {[&] { body["nan"].number(); }, "body.nan must be a number"},
      {[&] { body["gone"].text(); }, "body.gone is missing"},
      {[&] { body["n"].textOr(); }, "body.n must be a text"},
      {[&] { body["n"]["inner"]; }, "body.n must be an object"},
      {[&] {
         // Both ends of the range belong to it; 9 lies above 7.
         body["n"].integer({1, 7});
       },
       "body.n must be from 1 to 7"},
      {[&] { body["half"].integer(); }, "body.half must be a whole number"},
      {[&] { body["huge"].integer(); }, "body.huge is too large"},
      {[&] { body["nan"].text(2); }, "body.nan must be at most 2 bytes long"},
      {[&] { parseJson("{", "body"); }, "body is not valid JSON"},
      {[&] { parseJson(std::string(100'000, '['), "body"); }, "body is nested too deeply"}};
  for (const auto& [read, message] : cases) {
    EXPECT_THAT(read, ThrowsMessage<JsonError>(StrEq(message)));
  }
}

}  // namespace
}  // namespace quillori::test
