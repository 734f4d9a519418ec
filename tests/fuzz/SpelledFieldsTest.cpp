#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fuzz/TestsCode.hpp"

// Reads the tests' code for the wire's fields that they spell: the keys of what they give the request helpers
// to send (in braces, as JSON text, or in a variable built for it), the keys that they read from an answer of
// the services or from a body taken off the wire (as subscripts, also of what is kept from one, of a value of
// the answers' own type and of what the file's own functions return of one), the keys of the scripted and
// tampered answers, and those of the JSON patterns that answers are held to. A key built at run time, or
// reached through a table or a variable of another kind, is not read.

namespace quillori::test {
namespace {

/// Fields that the tests spell on purpose although the services spell no such field.
const std::map<std::string_view, std::string_view> kUnspelled{
    {"a", "the row of a played pile, which the game sends and the services need not read"},
    {"Invitation", "the state that the game sends as it accepts an invitation, which the services know"},
    {"note", "a field that the services do not know, which a room keeps as it was sent"},
    {"weather", "a field that the services do not know, which a room keeps as it was sent"},
    {"extra", "a field that the services do not know, which a room keeps as it was sent"},
    {"AccessToken",
     "the social token that the game sends in its social record, of which the services keep nothing"},
    {"again", "a field that makes a body differ from the first one sent under its key"},
    {"padding", "a field that only makes a body too big"},
    {"missing", "a field that no answer has, read to make an answer unreadable"},
};

/// Fields whose members the device names, and the services keep under those names: the keys within are
/// not the services' own.
constexpr std::string_view kOpenRecords[]{"achievement", "UserStatistics"};

enum class Use { Sent, Read };
struct Field {
  std::string where;
  std::string name;
  Use use;

  auto operator<=>(const Field&) const = default;
};

/// The helpers that send parameters, and which of their arguments holds them.
struct Sender {
  std::string_view name;
  std::size_t argument;
};
/// The last argument, whichever it is.
constexpr std::size_t kLast = std::numeric_limits<std::size_t>::max();
constexpr Sender kSenders[]{{"act", 1},    {"actionOf", 1}, {"call", 1},    {"callOf", 1},
                            {"signIn", 1}, {"in", 1},       {"run", kLast}, {"runAsPhone", kLast}};
/// The helpers whose result is an answer of the services.
constexpr std::string_view kAnswers[]{"act",     "call", "exchange",   "signIn",
                                      "receive", "run",  "runAsPhone", "send"};
/// What parses a body off the wire, when it is given one.
constexpr std::string_view kParsers[]{"parse", "parseJson"};
/// The helpers that take an answer's JSON text or pattern first: the matcher, and the scripted answers.
constexpr std::string_view kPatterns[]{"holds", "replyWith", "okReply"};
/// The members that lead from an answer or a JSON value to a part of it.
constexpr std::string_view kPassed[]{"front", "back", "data", "results"};
/// The members of a JSON value that take a key first.
constexpr std::string_view kKeyed[]{"at", "value", "contains", "erase", "count"};

bool isOneOf(std::string_view word, const auto& list) {
  return std::ranges::find(list, word) != std::end(list);
}

std::size_t skipSpace(std::string_view code, std::size_t at) {
  while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) {
    ++at;
  }
  return at;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = skipSpace(text, 0);
  std::size_t last = text.size();
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) {
    --last;
  }
  return text.substr(first, last - first);
}

/// The position just past the bracket that closes the one at `open`, or npos.
std::size_t pastClosing(std::string_view code, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < code.size();) {
    if (startsLiteral(code, at)) {
      readLiteral(code, at);
      continue;
    }
    const char c = code[at++];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && --depth == 0) return at;
  }
  return std::string_view::npos;
}

/// The text, when it is string literals and nothing else, joined as the compiler joins them.
std::optional<std::string> literalsOnly(std::string_view text) {
  std::string value;
  std::size_t at = skipSpace(text, 0);
  if (at == text.size()) return std::nullopt;
  while (at < text.size()) {
    if (!startsLiteral(text, at)) return std::nullopt;
    value += readLiteral(text, at);
    at = skipSpace(text, at);
  }
  return value;
}

/// The pieces of a list between commas at its own depth.
std::vector<std::string_view> pieces(std::string_view list) {
  std::vector<std::string_view> found;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t at = 0; at < list.size();) {
    if (startsLiteral(list, at)) {
      readLiteral(list, at);
      continue;
    }
    const char c = list[at];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      found.push_back(list.substr(start, at - start));
      start = at + 1;
    }
    ++at;
  }
  if (!trimmed(list.substr(start)).empty()) found.push_back(list.substr(start));
  return found;
}

void keysOfJson(const nlohmann::json& value, std::vector<std::string>& keys) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      keys.push_back(key);
      if (!isOneOf(key, kOpenRecords)) keysOfJson(member, keys);
    }
  } else if (value.is_array()) {
    for (const auto& member : value) {
      keysOfJson(member, keys);
    }
  }
}

void keysOfJsonText(const std::string& text, std::vector<std::string>& keys) {
  const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_discarded()) keysOfJson(value, keys);
}

/// The keys of a JSON value written in C++: braces as nlohmann reads them (a list of which each piece is a
/// pair that begins with a text makes an object), `Json::object({...})`, or JSON text that is parsed.
using Resolve = std::function<void(std::string_view name, std::vector<std::string>& keys)>;

bool isName(std::string_view text) {
  return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::ranges::all_of(text, isWordCharacter);
}

void keysOfValue(std::string_view text, std::vector<std::string>& keys, const Resolve& resolve = {}) {
  text = trimmed(text);
  if (resolve && isName(text)) {
    resolve(text, keys);
    return;
  }
  if (text.starts_with('{') && pastClosing(text, 0) == text.size()) {
    const std::vector<std::string_view> members = pieces(text.substr(1, text.size() - 2));
    const auto isPair = [](std::string_view member) {
      member = trimmed(member);
      if (!member.starts_with('{') || pastClosing(member, 0) != member.size()) return false;
      const auto parts = pieces(member.substr(1, member.size() - 2));
      return parts.size() == 2 && literalsOnly(parts[0]).has_value();
    };
    const bool isObject = !members.empty() && std::ranges::all_of(members, isPair);
    for (std::string_view member : members) {
      if (!isObject) {
        keysOfValue(member, keys, resolve);
        continue;
      }
      member = trimmed(member);
      const auto parts = pieces(member.substr(1, member.size() - 2));
      keys.push_back(*literalsOnly(parts[0]));
      if (!isOneOf(keys.back(), kOpenRecords)) keysOfValue(parts[1], keys, resolve);
    }
    return;
  }
  std::size_t word = 0;
  while (word < text.size() && (isWordCharacter(text[word]) || text[word] == ':')) {
    ++word;
  }
  const std::string_view name = text.substr(0, word);
  const std::size_t open = skipSpace(text, word);
  if (open >= text.size() || text[open] != '(' || pastClosing(text, open) != text.size()) return;
  const std::vector<Argument> arguments = argumentsAt(text, open);
  if (arguments.empty()) return;
  if (name.ends_with("parse") || name.ends_with("parseJson")) {
    if (const auto json = literalsOnly(arguments[0].text)) keysOfJsonText(*json, keys);
  } else if (name.ends_with("::object")) {
    keysOfValue(arguments[0].text, keys, resolve);
  }
}

/// Whether the word that begins at `start` stands alone: not a member of something else, nor a piece of a
/// word.
bool isFreeWord(std::string_view code, std::size_t start) {
  if (start > 0 && (isWordCharacter(code[start - 1]) || code[start - 1] == '.')) return false;
  return !(start > 1 && (code.substr(start - 2, 2) == "->" || code.substr(start - 2, 2) == "::"));
}

/// Where the variable `name`, set before `before`, gets its value: the text after its `=` up to the `;`, or
/// its braces; and where that starts.
std::optional<std::pair<std::size_t, std::string_view>> initializerOf(std::string_view code,
                                                                      std::string_view name,
                                                                      std::size_t before) {
  for (std::size_t at = code.rfind(name, before); at != std::string_view::npos && at > 0;
       at = code.rfind(name, at - 1)) {
    const std::size_t after = skipSpace(code, at + name.size());
    if (!isFreeWord(code, at) ||
        (at + name.size() < code.size() && isWordCharacter(code[at + name.size()])) || after >= code.size()) {
      continue;
    }
    std::size_t previous = at;
    while (previous > 0 && std::isspace(static_cast<unsigned char>(code[previous - 1]))) {
      --previous;
    }
    const bool declared =
        previous < at && previous > 0 && (isWordCharacter(code[previous - 1]) || code[previous - 1] == '&');
    if (!declared) continue;
    if (code[after] == '{') {
      return std::pair(after, code.substr(after, pastClosing(code, after) - after));
    }
    if (code[after] == '=' && code.compare(after, 2, "==") != 0) {
      std::size_t end = after + 1;
      while (end < code.size() && code[end] != ';') {
        if (startsLiteral(code, end)) {
          readLiteral(code, end);
        } else if (code[end] == '(' || code[end] == '[' || code[end] == '{') {
          end = std::min(pastClosing(code, end), code.size());
        } else {
          ++end;
        }
      }
      return std::pair(after + 1, code.substr(after + 1, end - after - 1));
    }
  }
  return std::nullopt;
}

/// Reads the fields of JSON values in one file's code.
class FileReader {
 public:
  FileReader(std::string file, std::string_view code, std::vector<Field>& found)
      : file_(std::move(file)), code_(code), found_(found) {}

  void read() {
    // A first reading finds the file's own functions that give an answer, which the second reads as such.
    for (const bool collect : {true, false}) {
      collecting_ = collect;
      for (std::size_t at = 0; at < code_.size(); ++at) {
        if (startsLiteral(code_, at)) {
          readLiteral(code_, at);
          --at;
          continue;
        }
        if (!isWordCharacter(code_[at]) || (at > 0 && isWordCharacter(code_[at - 1]))) continue;
        std::size_t end = at;
        while (end < code_.size() && isWordCharacter(code_[end])) {
          ++end;
        }
        if (!collecting_ && code_.substr(at, end - at) == "Reply") typedAsAnswer(end);
        readCallAt(at, end);
        at = end - 1;
      }
    }
  }

 private:
  void add(std::size_t at, const std::vector<std::string>& keys, Use use) {
    if (collecting_) return;
    for (const std::string& key : keys) {
      found_.push_back({fmt::format("{}:{}", file_, lineAt(code_, at)), key, use});
    }
  }

  /// A word that may be the name of a call: of a sender, of an answer's giver, of a parser, of a pattern.
  void readCallAt(std::size_t at, std::size_t end) {
    const std::string_view word = code_.substr(at, end - at);
    const std::size_t open = skipSpace(code_, end);
    if (open >= code_.size() || code_[open] != '(') return;
    const bool isSender = std::ranges::find(kSenders, word, &Sender::name) != std::end(kSenders);
    const bool isAnswer = isOneOf(word, kAnswers) || givers_.contains(std::string(word));
    const bool isParser = isOneOf(word, kParsers);
    const bool isPattern = isOneOf(word, kPatterns);
    if (!isSender && !isAnswer && !isParser && !isPattern) return;
    const std::vector<Argument> arguments = argumentsAt(code_, open);
    if (isSender) {
      const Sender& sender = *std::ranges::find(kSenders, word, &Sender::name);
      if (sender.argument == kLast && arguments.size() > 1) {
        sent(at, arguments.back().text);
      } else if (sender.argument != kLast && arguments.size() > sender.argument) {
        sent(at, arguments[sender.argument].text);
      }
    }
    if (isPattern && !arguments.empty()) pattern(at, arguments[0]);
    const bool takesBody = isParser && !arguments.empty() && trimmed(arguments[0].text).ends_with("body");
    if (isAnswer || takesBody) answer(at, pastClosing(code_, open));
  }

  void sent(std::size_t at, std::string_view argument) {
    std::vector<std::string> keys;
    keysOfValue(argument, keys, resolverAt(at));
    add(at, keys, Use::Sent);
  }

  /// What a value written as a variable's name holds, as that name is seen at `at`: the value that it was
  /// given, and what was set in it before.
  Resolve resolverAt(std::size_t at, int depth = 0) const {
    if (depth > 3) return {};
    return [this, at, depth](std::string_view name, std::vector<std::string>& keys) {
      const auto initializer = initializerOf(code_, name, at);
      if (!initializer) return;
      keysOfValue(initializer->second, keys, resolverAt(initializer->first, depth + 1));
      const std::size_t from = initializer->first + initializer->second.size();
      for (std::size_t use = code_.find(name, from); use < at; use = code_.find(name, use + 1)) {
        if (isFreeWord(code_, use) && !isWordCharacter(code_[use + name.size()])) {
          keysOfChain(use + name.size(), keys);
        }
      }
    };
  }

  void pattern(std::size_t at, const Argument& argument) {
    std::vector<std::string> keys;
    std::string_view text = trimmed(argument.text);
    if (!text.empty() && std::ranges::all_of(text, isWordCharacter)) {
      const auto initializer = initializerOf(code_, text, at);
      if (!initializer) return;
      text = initializer->second;
    }
    if (const auto json = literalsOnly(text)) {
      keysOfJsonText(*json, keys);
    } else {
      keysOfValue(text, keys, resolverAt(at));
    }
    add(at, keys, Use::Read);
  }

  /// The keys of the subscripts that follow `at`; where they end.
  std::size_t keysOfChain(std::size_t at, std::vector<std::string>& keys) const {
    bool isOpen = false;
    const auto take = [&](const std::string& key) {
      if (!isOpen) keys.push_back(key);
      isOpen = isOpen || isOneOf(key, kOpenRecords);
    };
    for (;;) {
      const std::size_t next = skipSpace(code_, at);
      if (next >= code_.size()) return at;
      if (code_[next] == '[') {
        const std::size_t close = pastClosing(code_, next);
        if (close == std::string_view::npos) return at;
        const auto key = literalsOnly(code_.substr(next + 1, close - next - 2));
        if (key) take(*key);
        at = close;
        continue;
      }
      std::size_t member = next;
      if (code_.compare(next, 1, ".") == 0) {
        member = next + 1;
      } else if (code_.compare(next, 2, "->") == 0) {
        member = next + 2;
      } else {
        return at;
      }
      std::size_t end = member;
      while (end < code_.size() && isWordCharacter(code_[end])) {
        ++end;
      }
      const std::string_view name = code_.substr(member, end - member);
      const std::size_t open = skipSpace(code_, end);
      if (!isOneOf(name, kKeyed) && !isOneOf(name, kPassed)) return at;
      if (open >= code_.size() || code_[open] != '(') return at;
      const std::vector<Argument> arguments = argumentsAt(code_, open);
      if (isOneOf(name, kKeyed) && !arguments.empty() && arguments[0].literal) take(*arguments[0].literal);
      at = pastClosing(code_, open);
    }
  }

  /// An answer whose call begins at `start` and ends at `end`: the keys that it is read by, and those of the
  /// variable that it is kept in.
  void answer(std::size_t start, std::size_t end, int depth = 0) {
    if (end == std::string_view::npos || depth > 4) return;
    std::vector<std::string> keys;
    const std::size_t chainEnd = keysOfChain(end, keys);
    add(start, keys, Use::Read);
    const std::size_t after = skipSpace(code_, chainEnd);
    if (after >= code_.size() || (code_[after] != ';' && code_[after] != ')')) return;
    // Back past the receivers of the call (`ann.`, `phone.network().`, `base::`) to where the value is kept.
    std::size_t begin = start;
    for (;;) {
      std::size_t before = begin;
      while (before > 0 && std::isspace(static_cast<unsigned char>(code_[before - 1]))) {
        --before;
      }
      if (before >= 1 && (code_[before - 1] == ')' || code_[before - 1] == ']')) {
        const char close = code_[before - 1];
        const char opening = close == ')' ? '(' : '[';
        int nesting = 0;
        for (; before > 0; --before) {
          if (code_[before - 1] == close) ++nesting;
          if (code_[before - 1] == opening && --nesting == 0) break;
        }
        if (before == 0) break;
        --before;
      } else if (before >= 2 &&
                 (code_.compare(before - 2, 2, "::") == 0 || code_.compare(before - 2, 2, "->") == 0)) {
        before -= 2;
      } else if (before >= 1 && code_[before - 1] == '.') {
        before -= 1;
      } else {
        break;
      }
      while (before > 0 && isWordCharacter(code_[before - 1])) {
        --before;
      }
      begin = before;
    }
    while (begin > 0 && std::isspace(static_cast<unsigned char>(code_[begin - 1]))) {
      --begin;
    }
    if (collecting_) {
      const bool isReturned = begin >= 6 && code_.substr(begin - 6, 6) == "return" &&
                              (begin == 6 || !isWordCharacter(code_[begin - 7])) && code_[after] == ';';
      if (const auto name = functionAround(begin); isReturned && name) givers_.insert(*name);
      return;
    }
    if (begin == 0) return;
    const char sign = code_[begin - 1];
    const bool isKept = sign == '=' && code_[after] == ';' && begin >= 2 &&
                        std::string_view("=!<>+-*/").find(code_[begin - 2]) == std::string_view::npos;
    const bool isWalked = sign == ':' && code_[after] == ')' && begin >= 2 && code_[begin - 2] != ':';
    if (!isKept && !isWalked) return;
    std::size_t nameEnd = begin - 1;
    while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(code_[nameEnd - 1]))) {
      --nameEnd;
    }
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && isWordCharacter(code_[nameStart - 1])) {
      --nameStart;
    }
    if (nameStart == nameEnd || !isFreeWord(code_, nameStart)) return;
    keptIn(code_.substr(nameStart, nameEnd - nameStart), after, depth);
  }

  /// The name of the function or lambda whose body holds `at`: `Json name(...) {` or `auto name = [...](...)
  /// {`.
  std::optional<std::string> functionAround(std::size_t at) const {
    std::size_t open = std::string_view::npos;
    int depth = 0;
    for (std::size_t before = at; before > 0 && open == std::string_view::npos; --before) {
      if (code_[before - 1] == '}') ++depth;
      if (code_[before - 1] == '{' && depth-- == 0) open = before - 1;
    }
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t end = open;
    const auto back = [&] {
      while (end > 0 && std::isspace(static_cast<unsigned char>(code_[end - 1]))) {
        --end;
      }
    };
    const auto wordBefore = [&] {
      back();
      std::size_t start = end;
      while (start > 0 && isWordCharacter(code_[start - 1])) {
        --start;
      }
      return code_.substr(start, end - start);
    };
    const auto matchBack = [&](char close, char opening) {
      int nesting = 0;
      for (; end > 0; --end) {
        if (code_[end - 1] == close) ++nesting;
        if (code_[end - 1] == opening && --nesting == 0) {
          --end;
          return true;
        }
      }
      return false;
    };
    for (const std::string_view word : {"mutable", "const", "override", "noexcept"}) {
      if (wordBefore() == word) end -= word.size();
    }
    back();
    if (end == 0 || code_[end - 1] != ')' || !matchBack(')', '(')) return std::nullopt;
    back();
    if (end > 0 && code_[end - 1] == ']') {
      if (!matchBack(']', '[')) return std::nullopt;
      back();
      if (end == 0 || code_[end - 1] != '=') return std::nullopt;
      --end;
    }
    const std::string_view name = wordBefore();
    if (name.empty() ||
        isOneOf(name, std::array<std::string_view, 5>{"if", "for", "while", "switch", "return"})) {
      return std::nullopt;
    }
    return std::string(name);
  }

  /// A variable or parameter of the type of the services' answers, whose name follows `at`.
  void typedAsAnswer(std::size_t at) {
    at = skipSpace(code_, at);
    while (at < code_.size() && (code_[at] == '&' || code_[at] == '*')) {
      at = skipSpace(code_, at + 1);
    }
    std::size_t end = at;
    while (end < code_.size() && isWordCharacter(code_[end])) {
      ++end;
    }
    const std::size_t after = skipSpace(code_, end);
    if (end == at || after >= code_.size() ||
        std::string_view("=),;{").find(code_[after]) == std::string_view::npos) {
      return;
    }
    keptIn(code_.substr(at, end - at), end, 0);
  }

  /// Each use of the variable `name` from `from` to the end of its block is an answer too.
  void keptIn(std::string_view name, std::size_t from, int depth) {
    int braces = 0;
    for (std::size_t at = from; at < code_.size(); ++at) {
      if (startsLiteral(code_, at)) {
        readLiteral(code_, at);
        --at;
        continue;
      }
      if (code_[at] == '{') ++braces;
      if (code_[at] == '}' && --braces < 0) return;
      if (code_.compare(at, name.size(), name) == 0 && isFreeWord(code_, at) &&
          !isWordCharacter(code_[at + name.size()])) {
        // As it is, or wrapped for reading: `base::Field(reply)["data"]`.
        const std::size_t after = skipSpace(code_, at + name.size());
        const std::string_view before = trimmed(code_.substr(at >= 16 ? at - 16 : 0, at >= 16 ? 16 : at));
        const bool isWrapped = before.ends_with("Field(") && after < code_.size() && code_[after] == ')';
        answer(at, isWrapped ? after + 1 : at + name.size(), depth + 1);
        at += name.size() - 1;
      }
    }
  }

  std::string file_;
  std::string_view code_;
  bool collecting_ = false;
  /// The file's functions that give an answer.
  std::set<std::string> givers_;
  std::vector<Field>& found_;
};

/// What the services spell: every string literal of their code and of the rules that they build on, and the
/// keys quoted in those that are JSON text.
std::set<std::string> servicesSpellings() {
  const std::filesystem::path root = std::filesystem::path(QUILLORI_TESTS_DIR).parent_path();
  std::set<std::string> spelled;
  for (const auto& folder : {root / "server", root / "src" / "rules", root / "src" / "base"}) {
    for (const auto& [file, code] : codeBelow(folder)) {
      for (std::size_t at = 0; at < code.size(); ++at) {
        if (!startsLiteral(code, at)) continue;
        const std::string literal = readLiteral(code, at);
        --at;
        spelled.insert(literal);
        for (std::size_t quote = literal.find('"'); quote != std::string::npos;) {
          const std::size_t close = literal.find('"', quote + 1);
          if (close == std::string::npos) break;
          spelled.insert(literal.substr(quote + 1, close - quote - 1));
          quote = literal.find('"', close + 1);
        }
      }
    }
  }
  return spelled;
}

/// A field that a test sends or reads by its wire spelling is one that the services spell: a test of a field
/// that nothing reads or writes would send what is dropped, or look for what never comes, and pass.
TEST(SpelledFields, AreTheOnesTheServicesSpell) {
  std::vector<Field> fields;
  for (const auto& [file, code] : codeOfTheTests()) {
    FileReader(file, code, fields).read();
  }
  // A field that two roads lead to, such as a variable that is both declared as an answer and kept from one,
  // is one spelling.
  std::ranges::sort(fields);
  fields.erase(std::ranges::unique(fields).begin(), fields.end());
  const std::set<std::string> spelled = servicesSpellings();
  std::vector<std::string> unspelled;
  for (const Field& field : fields) {
    if (!spelled.contains(field.name) && !kUnspelled.contains(field.name)) {
      unspelled.push_back(
          fmt::format("{}: {} ({})", field.where, field.name, field.use == Use::Sent ? "sent" : "read"));
    }
  }
  EXPECT_THAT(unspelled, testing::IsEmpty()) << "fields that the services do not spell";
  // The list of the fields spelled on purpose holds only such fields.
  for (const auto& [name, reason] : kUnspelled) {
    EXPECT_FALSE(spelled.contains(std::string(name))) << name << " is spelled by the services";
    EXPECT_TRUE(std::ranges::find(fields, name, &Field::name) != fields.end())
        << name << " is spelled by no test";
  }
  // The reading finds what the tests spell; a reading that found nothing would pass whatever they spell.
  const auto sent = std::ranges::count(fields, Use::Sent, &Field::use);
  EXPECT_GT(sent, 300) << "sent";
  EXPECT_GT(std::ssize(fields) - sent, 700) << "read";
  fmt::print("{} fields sent and {} read\n", sent, std::ssize(fields) - sent);
}

}  // namespace
}  // namespace quillori::test
