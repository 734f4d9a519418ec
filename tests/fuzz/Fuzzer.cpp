/*
 * Derives damaged inputs from good ones with a seeded random generator, so a seed that failed can
 * be run again. run() gives each round a Fuzzer of its own, and the round asks it for changed JSON
 * values or texts. For JSON, change() picks a place by weight and replaces, reshapes or alters it;
 * for plain text, garble() works on the bytes. The three public makers of input each leave their
 * result in latest_, which run() prints when a round throws.
 */
#include "fuzz/Fuzzer.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillori::test {
namespace {

using base::Json;

constexpr std::size_t kLongestPiece = 40;
constexpr std::string_view kMeaningfulBytes = "\"'\\{}[],:=.-#09eE \n\r\x7F\x80\xC3\xFF";

/// The values at which readers tend to go wrong.
const Json& awkwardValues() {
  static const Json values = [] {
    Json list =
        Json::parse(R"([null, true, false, 0, 1, -1, 2, 3, 7, 8, 13, 100, 109, 0.5, 1000000, 500000000,
        2147483647, -2147483648, 9007199254740992, 18446744073709551615, 1e308, -1e308, "", " ", "0", "-1", "1e9",
        "quil", "FR", "NL", "A003", "\u00c5", "\u0000", "a\nb", "{}", "{0} %s %n", "../../x", "' OR 1 --",
        "Mon, 01 Jan 0000 00:00:00 GMT", "Fri, 31 Dec 9999 23:59:59 GMT", "2017-13-32T25:61:61.1Z",
        [], {}, [[]], [null], {"a": 1}])");
    list.push_back(std::string(5000, 'W'));
    // The depth of the place where such a value lands adds to its own, so one value can fall on
    // either side of a reader's depth limit.
    for (const std::size_t depth : {55, 59, 62}) {
      list.push_back(Json::parse(std::string(depth, '[') + std::string(depth, ']')));
    }
    return list;
  }();
  return values;
}

// An unset variable gives nothing, while one that doesn't begin with a number makes stoull()
// throw.
std::optional<std::uint64_t> numberFromEnvironment(const char* name) {
  const char* const text = std::getenv(name);
  return text ? std::optional(std::stoull(text)) : std::nullopt;
}

/// Larger parts are chosen more often, but not so much more that a deck takes every change of a room.
double weightOf(const Json& value) {
  // A string of 64 bytes weighs 1 + 8 / 8 = 2, one of 5000 nearly 10.
  if (value.is_string()) return 1 + std::sqrt(value.get_ref<const std::string&>().size()) / 8;
  if (!value.is_structured()) return 1;
  double squares = 1;
  for (const Json& child : value) {
    squares += std::pow(weightOf(child), 2);
  }
  // The root of the squares keeps big containers in check: four children of weight 1 give 1 + √5,
  // about 3.2, and a hundred give about 11.
  return 1 + std::sqrt(squares);
}

}  // namespace

void Fuzzer::run(int rounds, const std::function<void(Fuzzer&)>& round) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = numberFromEnvironment("QUILLORI_FUZZ_SECONDS");
  const auto end = Clock::now() + std::chrono::seconds(seconds.value_or(0));
  const std::uint64_t firstSeed = numberFromEnvironment("QUILLORI_FUZZ_SEED").value_or(1);
  int done = 0;
  int inputs = 0;
  // At least one round runs, even for a time of 0 seconds. Once the variable for seconds is set,
  // the number of rounds no longer counts.
  do {
    const std::uint64_t seed = firstSeed + done++;
    SCOPED_TRACE(fmt::format("QUILLORI_FUZZ_SEED={}", seed));
    Fuzzer fuzzer(seed);
    EXPECT_NO_THROW(round(fuzzer)) << fuzzer.latest();
    inputs += fuzzer.inputs_;
  } while (!testing::Test::HasFailure() && (seconds ? Clock::now() < end : done < rounds));
  if (seconds) fmt::print("{} inputs in {} rounds\n", inputs, done);
}

Json Fuzzer::mutated(Json document) {
  for (int left = changeCount(); left > 0; --left) {
    change(document);
  }
  ++inputs_;
  // Kept as text, which damaged() returns as its result.
  latest_ = base::toText(document);
  return document;
}

std::string Fuzzer::garbled(std::string text) {
  for (int left = changeCount(); left > 0; --left) {
    garble(text);
  }
  ++inputs_;
  return latest_ = std::move(text);
}

std::string Fuzzer::damaged(const std::string& text) {
  Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Text that isn't JSON can't be mutated, so it is garbled in every case.
  if (document.is_discarded() || random_.below(10) == 0) return garbled(text);
  mutated(std::move(document));
  return latest_;
}

int Fuzzer::changeCount() {
  return random_.below(3) == 0 ? random_.between(2, 4) : 1;
}

Json& Fuzzer::somewhereIn(Json& value) {
  // Stopping early at a container, now and then, lets whole objects and lists be replaced and not
  // just their leaves.
  if (!value.is_structured() || value.empty() || random_.below(12) == 0) return value;
  std::vector<double> ends;
  for (const Json& child : value) {
    // Running totals of the weights: children of 1, 2 and 1 give 1, 3 and 4, and a draw of 2.5
    // finds the 3, which is the second child.
    ends.push_back((ends.empty() ? 0 : ends.back()) + weightOf(child));
  }
  const auto chosen = std::ranges::lower_bound(ends, random_.real(0, ends.back()));
  return somewhereIn(*std::next(value.begin(), chosen - ends.begin()));
}

void Fuzzer::change(Json& document) {
  Json& place = somewhereIn(document);
  if (place.is_string()) {
    // JSON inside a string is changed as JSON and written back as text. A string like "12" parses
    // as well, but to a plain number, and is treated as an ordinary string below.
    if (Json inner = Json::parse(place.get<std::string>(), nullptr, false); inner.is_structured()) {
      change(inner);
      place = base::toText(inner);
      return;
    }
  }
  switch (random_.below(5)) {
    // The copy is made before place is overwritten, since the value picked may contain place or be
    // place itself.
    case 0: place = Json(somewhereIn(document)); break;
    case 1:
    case 2: place = random_.pick(awkwardValues()); break;
    default: place.is_structured() ? reshape(place) : alter(place);
  }
}

void Fuzzer::reshape(Json& container) {
  // An empty container has nothing to drop, so it can only grow.
  if (!container.empty() && random_.coinFlip()) {
    container.erase(std::next(container.begin(), random_.below(container.size())));
  } else if (container.is_object()) {
    // Replaces the value of an earlier "extra", so an object gains at most this one key.
    container["extra"] = random_.pick(awkwardValues());
  } else {
    // Doubles an element of the list, or starts an empty one with an awkward value.
    container.push_back(random_.pick(container.empty() ? awkwardValues() : container));
  }
}

void Fuzzer::alter(Json& leaf) {
  if (leaf.is_string()) {
    garble(leaf.get_ref<std::string&>());
  } else if (leaf.is_number()) {
    // The sum is a double: 3 may become 4.0, and integers beyond 2^53 may be rounded.
    leaf = leaf.get<double>() + random_.pick(std::array{-2, -1, 1, 2, 20});
  } else {
    // True becomes false, and both false and null become true.
    leaf = leaf != true;
  }
}

void Fuzzer::garble(std::string& text) {
  // The end of the text is a valid position too, so an empty text works: erase() and substr() then
  // take nothing, and replace() appends.
  const std::size_t at = random_.below(text.size() + 1);
  const std::size_t length = 1 + random_.below(kLongestPiece);
  switch (random_.below(6)) {
    case 0: text.resize(at); break;
    case 1: text.erase(at, length); break;
    // substr() makes a copy, so the piece may be inserted into the very range it came from.
    case 2: text.insert(random_.below(text.size() + 1), text.substr(at, length)); break;
    case 3: text.insert(at, 1, random_.pick(kMeaningfulBytes)); break;
    case 4: text.replace(at, 1, 1, random_.pick(kMeaningfulBytes)); break;
    default: text.replace(at, 1, 1, static_cast<char>(random_.next()));
  }
}

}  // namespace quillori::test
