#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A reader of the tests' own code, for the checks that hold what the tests spell to what the services serve:
// it knows literals, comments, a call's arguments and the string constants of a file, and nothing of C++
// besides.

namespace quillori::test {

bool isWordCharacter(char c);

/// Reads the string literal that starts at `at` (a quote, or the R of a raw one) and moves `at` past it.
std::string readLiteral(std::string_view code, std::size_t& at);
bool startsLiteral(std::string_view code, std::size_t at);

/// The code with its comments and character literals blanked out, lines kept.
std::string withoutComments(std::string_view text);

/// An argument of a call: its text, and its value if it is one string literal and nothing else.
struct Argument {
  std::string text;
  std::optional<std::string> literal;
};

/// The arguments of the call whose parenthesis opens at `at`.
std::vector<Argument> argumentsAt(std::string_view code, std::size_t at);

int lineAt(std::string_view code, std::size_t at);

/// The string constants of a file, by name: `kName = "..."`, or each text of `kName{"...", ...}`.
using Constants = std::map<std::string, std::vector<std::string>>;
void readConstants(const std::string& code, Constants& constants);
/// A file's constant, or else a header's.
const std::vector<std::string>* constantOf(const std::map<std::string, Constants>& constantsByFile,
                                           const std::string& file, const std::string& name);

/// Every C++ file below `root`, by its path from there, with its comments blanked out.
std::map<std::string, std::string> codeBelow(const std::filesystem::path& root);
/// The same of the tests.
std::map<std::string, std::string> codeOfTheTests();

}  // namespace quillori::test
