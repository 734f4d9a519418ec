/*
 * Turns C++ source into data that can be searched, by scanning characters instead of parsing.
 * codeBelow loads files and passes them through withoutComments, which writes spaces over
 * comments, so offsets into the result, and the lines lineAt counts from them, still match the
 * file. readConstants and argumentsAt do not skip comments themselves and so need that text;
 * constantOf looks names up in what readConstants gathered. The scanners share one pattern:
 * startsLiteral tests a position, and readLiteral moves the caller's offset past the literal,
 * which keeps quoted text from being taken for code.
 */
#include "fuzz/TestsCode.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace quillori::test {

bool isWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string readLiteral(std::string_view code, std::size_t& at) {
  std::string value;
  if (code[at] == 'R') {
    const std::size_t open = code.find('(', at);
    if (open == std::string::npos) return at = code.size(), value;
    // A raw literal ends at its own delimiter: for R"x(a)x" open is 3 and close is )x", so a bare
    // quote inside does not end it.
    const std::string close = ")" + std::string(code.substr(at + 2, open - at - 2)) + "\"";
    const std::size_t end = code.find(close, open);
    if (end == std::string::npos) return at = code.size(), value;
    value = code.substr(open + 1, end - open - 1);
    at = end + close.size();
    return value;
  }
  for (++at; at < code.size() && code[at] != '"'; ++at) {
    // The backslash is dropped and the character after it kept, so an escaped quote joins the
    // value instead of ending it.
    if (code[at] == '\\' && at + 1 < code.size()) ++at;
    value += code[at];
  }
  ++at;
  return value;
}

bool startsLiteral(std::string_view code, std::size_t at) {
  if (code[at] == '"') return true;
  return code[at] == 'R' && at + 1 < code.size() && code[at + 1] == '"' &&
         (at == 0 || !isWordCharacter(code[at - 1]));
}

std::string withoutComments(std::string_view text) {
  std::string code(text);
  const auto blank = [&code](std::size_t from, std::size_t to) {
    for (; from < std::min(to, code.size()); ++from) {
      if (code[from] != '\n') code[from] = ' ';
    }
  };
  for (std::size_t at = 0; at < code.size();) {
    if (startsLiteral(code, at)) {
      readLiteral(code, at);
    } else if (code[at] == '\'' && at > 0 && std::isxdigit(static_cast<unsigned char>(code[at - 1]))) {
      ++at;  // A digit separator.
    } else if (code[at] == '\'') {
      // The search starts past the character itself: at + 2 for 'a', at + 3 after a backslash, or
      // '\'' would end at its escaped quote.
      const std::size_t end = code.find('\'', at + (code.compare(at + 1, 1, "\\") == 0 ? 3 : 2));
      blank(at, end + 1);
      at = end == std::string::npos ? code.size() : end + 1;
    } else if (code.compare(at, 2, "//") == 0) {
      const std::size_t end = code.find('\n', at);
      blank(at, end);
      at = end == std::string::npos ? code.size() : end;
    } else if (code.compare(at, 2, "/*") == 0) {
      const std::size_t end = code.find("*/", at);
      blank(at, end + 2);
      at = end == std::string::npos ? code.size() : end + 2;
    } else {
      ++at;
    }
  }
  return code;
}

std::vector<Argument> argumentsAt(std::string_view code, std::size_t at) {
  // One argument stands from the start, so empty parentheses give one with empty text; the empty
  // list returned at the end means the call never closed.
  std::vector<Argument> arguments(1);
  int literals = 0;
  const auto finish = [&] {
    Argument& last = arguments.back();
    const auto first = last.text.find_first_not_of(" \t\n");
    // Only a lone literal keeps its value: f("a") does not begin with one, "a" "b" counts two, and
    // "a" + x has text left after the literal is read again.
    if (literals != 1 || first == std::string::npos || !startsLiteral(last.text, first)) last.literal.reset();
    std::size_t end = first;
    if (last.literal) readLiteral(last.text, end);
    if (last.literal && last.text.find_first_not_of(" \t\n", end) != std::string::npos) last.literal.reset();
    literals = 0;
  };
  int depth = 0;
  for (++at; at < code.size();) {
    const char c = code[at];
    if (startsLiteral(code, at)) {
      const std::size_t start = at;
      arguments.back().literal = readLiteral(code, at);
      arguments.back().text += code.substr(start, at - start);
      ++literals;
      continue;
    }
    if (c == ',' && depth == 0) {
      finish();
      arguments.emplace_back();
    } else if (c == ')' && depth == 0) {
      finish();
      return arguments;
    } else {
      if (c == '(' || c == '[' || c == '{') ++depth;
      if (c == ')' || c == ']' || c == '}') --depth;
      arguments.back().text += c;
    }
    ++at;
  }
  return {};
}

// The file's own constant wins, then that of the first header in path order. The file must have an
// entry, or at() throws. The pointer leads into the map, which must outlive it.
const std::vector<std::string>* constantOf(const std::map<std::string, Constants>& constantsByFile,
                                           const std::string& file, const std::string& name) {
  if (const auto own = constantsByFile.at(file).find(name); own != constantsByFile.at(file).end()) {
    return &own->second;
  }
  for (const auto& [header, constants] : constantsByFile) {
    const auto shared = constants.find(name);
    if (header.ends_with(".hpp") && shared != constants.end()) return &shared->second;
  }
  return nullptr;
}

void readConstants(const std::string& code, Constants& constants) {
  static const std::regex definition(
      R"((?:constexpr|const)\s[^;{}()=]*\b(k[A-Z]\w*)\s*(?:\[\s*\])?\s*(=|\{))");
  for (auto match = std::sregex_iterator(code.begin(), code.end(), definition);
       match != std::sregex_iterator(); ++match) {
    std::size_t at = match->position() + match->length();
    // The entry is made before any text is found, so a number such as kMax = 5 is listed with no
    // texts, and a name defined twice collects the texts of both.
    std::vector<std::string>& texts = constants[(*match)[1]];
    while (at < code.size() && code[at] != ';') {
      if (startsLiteral(code, at)) {
        texts.push_back(readLiteral(code, at));
      } else {
        ++at;
      }
    }
  }
}

int lineAt(std::string_view code, std::size_t at) {
  return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::map<std::string, std::string> codeBelow(const std::filesystem::path& root) {
  std::map<std::string, std::string> codeByFile;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    codeByFile[std::filesystem::relative(entry.path(), root).string()] = withoutComments(text.str());
  }
  return codeByFile;
}

std::map<std::string, std::string> codeOfTheTests() {
  return codeBelow(QUILLORI_TESTS_DIR);
}

}  // namespace quillori::test
