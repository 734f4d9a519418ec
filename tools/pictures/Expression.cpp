/*
 * Works out the expressions in braces inside a text. interpolate finds each pair of braces and
 * hands its content to an Evaluator, whose methods call one another from the loosest binding,
 * comparison, down to factor and consume the text from the front. Values pass between them as
 * text, which toNumber or toColour reads when a number or a colour is needed. An error inside the
 * braces is rethrown with the expression added.
 */
#include "pictures/Expression.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <fmt/core.h>

namespace quillori::tools {
namespace {

using Arguments = std::vector<std::string>;

// Rounds at each step: 0.1+0.2 gives "0.3", but 1/3*3 gives "0.9999". Division by zero ends in the
// exception.
std::string toText(double number) {
  if (!std::isfinite(number)) throw std::runtime_error("the result is not a finite number");
  // A "-0" would count as true in isTrue.
  return fmt::format("{}", std::round(number * 10000) / 10000 + 0.0);  // Adding zero turns -0 into 0.
}

unsigned toColour(std::string_view text) {
  unsigned rgb = 0;
  const char* end = text.data() + text.size();
  // The length is tested first, so that text[0] exists.
  if (text.size() != 7 || text[0] != '#' || std::from_chars(text.data() + 1, end, rgb, 16).ptr != end)
    throw std::runtime_error(fmt::format("\"{}\" is not a colour", text));
  return rgb;
}

// Half way from #000000 to #FFFFFF each channel is 127.5, which rounds to 128 and gives #808080.
// An amount outside 0 to 1 is clamped.
std::string mix(std::string_view from, std::string_view to, std::string_view amount) {
  const double share = std::clamp(toNumber(amount), 0.0, 1.0);
  const auto channel = [&](int shift) {
    return std::lround(std::lerp(toColour(from) >> shift & 0xFF, toColour(to) >> shift & 0xFF, share));
  };
  return fmt::format("#{:02X}{:02X}{:02X}", channel(16), channel(8), channel(0));
}

/// Lighter without turning pale, as mixing with white would.
std::string brighten(std::string_view colour, double amount) {
  // With an amount of 0.5, #804020 becomes #C06030. A channel stops at 255, and one that is 0
  // stays 0.
  const auto channel = [&](int shift) {
    return std::clamp(std::lround((toColour(colour) >> shift & 0xFF) * (1 + amount)), 0L, 255L);
  };
  return fmt::format("#{:02X}{:02X}{:02X}", channel(16), channel(8), channel(0));
}

std::string call(std::string_view name, const Arguments& arguments) {
  const auto is = [&](std::string_view wanted, size_t count) {
    return name == wanted && arguments.size() == count;
  };
  const auto number = [&](size_t index) { return toNumber(arguments[index]); };
  constexpr double kDegree = std::numbers::pi / 180;

  if (is("min", 2)) return toText(std::min(number(0), number(1)));
  if (is("max", 2)) return toText(std::max(number(0), number(1)));
  if (is("floor", 1)) return toText(std::floor(number(0)));
  if (is("sin", 1)) return toText(std::sin(number(0) * kDegree));
  if (is("cos", 1)) return toText(std::cos(number(0) * kDegree));
  // Both branches were evaluated before the call, so if(w, 1/w, 0) still throws when w is 0.
  if (is("if", 3)) return arguments[isTrue(arguments[0]) ? 1 : 2];
  if (is("mix", 3)) return mix(arguments[0], arguments[1], arguments[2]);
  if (is("light", 2)) return mix(arguments[0], "#FFFFFF", arguments[1]);
  if (is("bright", 2)) return brighten(arguments[0], number(1));
  if (is("dark", 2)) return mix(arguments[0], "#140804", arguments[1]);
  throw std::runtime_error(fmt::format("there is no function {} of {} arguments", name, arguments.size()));
}

/// Evaluates one expression by recursive descent.
class Evaluator {
 public:
  // Keeps a view of the source and a reference to the variables, so both must outlive it.
  Evaluator(std::string_view source, const Variables& variables) : rest_(source), variables_(variables) {}

  std::string evaluate() {
    std::string value = comparison();
    skipBlanks();
    // Catches what no rule took, such as the second value in "1 2" or the second sign in "1=1=1".
    if (!rest_.empty()) throw std::runtime_error(fmt::format("unexpected \"{}\"", rest_));
    return value;
  }

 private:
  std::string comparison() {
    std::string left = sum();
    // Equality compares texts, so it works for colours and words too, while > needs numbers.
    if (accept('=')) return toText(left == sum());
    if (accept('>')) return toText(toNumber(left) > toNumber(sum()));
    return left;
  }

  std::string sum() {
    // The loop groups from the left: 10-3-2 is 7-2 = 5.
    for (std::string value = product();;) {
      if (accept('+'))
        value = toText(toNumber(value) + toNumber(product()));
      else if (accept('-'))
        value = toText(toNumber(value) - toNumber(product()));
      else
        return value;
    }
  }

  std::string product() {
    for (std::string value = factor();;) {
      if (accept('*'))
        value = toText(toNumber(value) * toNumber(factor()));
      else if (accept('/'))
        value = toText(toNumber(value) / toNumber(factor()));
      else if (accept('%'))
        value = toText(std::fmod(toNumber(value), toNumber(factor())));
      else
        return value;
    }
  }

  std::string factor() {
    if (accept('-')) return toText(-toNumber(factor()));
    if (accept('(')) {
      std::string value = comparison();
      expectClosingBracket();
      return value;
    }
    const std::string_view token = word();
    // word never returns an empty token, so token[0] exists. A colour is checked only when a
    // function reads it.
    if (token[0] == '#') return std::string(token);
    if (!std::isalpha(static_cast<unsigned char>(token[0]))) return toText(toNumber(token));
    if (accept('(')) return call(token, arguments());
    const auto variable = variables_.find(token);
    if (variable == variables_.end()) throw std::runtime_error(fmt::format("unknown name \"{}\"", token));
    return variable->second;
  }

  Arguments arguments() {
    // Empty brackets fail here, as word finds no value.
    Arguments values{comparison()};
    while (accept(',')) {
      values.push_back(comparison());
    }
    expectClosingBracket();
    return values;
  }

  std::string_view word() {
    skipBlanks();
    // Operators end a word, so no name can hold a hyphen and 1e-3 is not read as one number.
    const std::string_view token = rest_.substr(0, rest_.find_first_of(" +-*/%=>(),"));
    if (token.empty()) throw std::runtime_error("a value is missing");
    rest_.remove_prefix(token.size());
    return token;
  }

  // Consumes nothing but blanks on a mismatch, so callers can try one symbol after another.
  bool accept(char symbol) {
    skipBlanks();
    if (!rest_.starts_with(symbol)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void expectClosingBracket() {
    if (!accept(')')) throw std::runtime_error("a closing bracket is missing");
  }

  // If only blanks are left the search returns npos, and min limits the step to the length.
  void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }

  std::string_view rest_;
  const Variables& variables_;
};

}  // namespace

std::string interpolate(std::string_view text, const Variables& variables) {
  std::string result;
  for (size_t open; (open = text.find('{')) != std::string_view::npos;) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw std::runtime_error(fmt::format("\"{}\" lacks a }}", text));
    const std::string_view expression = text.substr(open + 1, close - open - 1);
    result += text.substr(0, open);
    try {
      result += Evaluator(expression, variables).evaluate();
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("{{{}}}: {}", expression, error.what()));
    }
    // What was inserted is not scanned again, so braces in a value stay as they are.
    text.remove_prefix(close + 1);
  }
  return result += text;
}

double toNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  // Testing the end refuses "12px"; an empty text fails in from_chars.
  if (const auto read = std::from_chars(text.data(), end, number); read.ec != std::errc() || read.ptr != end)
    throw std::runtime_error(fmt::format("\"{}\" is not a number", text));
  return number;
}

bool isTrue(std::string_view value) {
  // Even "0.0" is true, which works for results because toText writes zero as "0".
  return !value.empty() && value != "0";
}

}  // namespace quillori::tools
