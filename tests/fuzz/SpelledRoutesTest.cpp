#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fuzz/TestsCode.hpp"
#include "server/Routes.hpp"

// Reads the tests' code for the names that they give the request helpers: a literal, or a string constant of
// the file or of a header. Paths are held to the routes only where they begin as a served family does
// ("/api/",
// "/relay/"...); other paths are other hosts', files or a scripted server's. Names reached through a table's
// fields are not read.

namespace quillori::test {
namespace {

/// Names that the tests give the request helpers on purpose although no route serves them as written.
const std::map<std::string_view, std::string_view> kUnserved{
    {"giveMeCoins", "an action that does not exist, to be refused"},
    {"/api/giveMeCoins", "a method that does not exist, to be refused"},
    {"/api/runCloudScript", "the door of every action, which the dispatcher serves itself"},
    {"useEOG", "a piece of the Eye of God's analytics event"},
    {"cardsListener", "a piece of an analytics event"},
    {"ID_PLAYER1", "the tutorial's opponent"},
};

/// Pieces that pick several routes at once: each must be a piece of a name that the services serve.
constexpr std::string_view kPieces[]{"/api/login", "login", "addCoins", "useS"};

/// The helpers that take a route's name, and which of their arguments names it.
enum class Kind {
  Action,  ///< An action's id, as such.
  Path,    ///< A call's path, as such.
  Piece,   ///< A piece of a request, which picks the requests that contain it.
};
struct Helper {
  std::string_view name;
  int argument;
  Kind kind;
  /// Only on a connection: `network` or `network()`.
  bool onNetwork = false;
};
constexpr Helper kHelpers[]{
    {"act", 0, Kind::Action},
    {"actionOf", 0, Kind::Action},
    {"turnOf", 1, Kind::Action},
    {"call", 0, Kind::Path},
    {"callOf", 0, Kind::Path},
    {"dropRequest", 0, Kind::Piece, true},
    {"dropReply", 0, Kind::Piece, true},
    {"holdReply", 0, Kind::Piece, true},
    {"answer", 0, Kind::Piece, true},
    {"count", 0, Kind::Piece, true},
    {"requests", 0, Kind::Piece, true},
};

/// Whether what comes before `at` is `network.` or `network().`.
bool isOnNetwork(std::string_view code, std::size_t at) {
  std::string_view before = code.substr(0, at);
  const auto trim = [&before] {
    while (!before.empty() && std::isspace(static_cast<unsigned char>(before.back()))) {
      before.remove_suffix(1);
    }
  };
  trim();
  if (!before.ends_with('.')) return false;
  before.remove_suffix(1);
  trim();
  if (before.ends_with("()")) before.remove_suffix(2);
  return before.ends_with("network") && (before.size() == 7 || !isWordCharacter(before[before.size() - 8]));
}

struct Spelling {
  std::string where;
  std::string name;
  Kind kind;
};

/// Every name of a route that a test gives a request helper, as a literal or as a constant of such.
std::vector<Spelling> spelledNames(const std::map<std::string, std::string>& codeByFile,
                                   const std::map<std::string, Constants>& constantsByFile) {
  std::vector<Spelling> found;
  static const std::regex actionId(R"re("_ActionId"\s*[,:]\s*"([^"\\{]*)")re");
  for (const auto& [file, code] : codeByFile) {
    for (std::size_t at = 0; at < code.size(); ++at) {
      if (startsLiteral(code, at)) {
        readLiteral(code, at);
        --at;
        continue;
      }
      if (!isWordCharacter(code[at]) || (at > 0 && isWordCharacter(code[at - 1]))) continue;
      std::size_t end = at;
      while (end < code.size() && isWordCharacter(code[end])) {
        ++end;
      }
      const std::string_view word = std::string_view(code).substr(at, end - at);
      std::size_t open = end;
      while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) {
        ++open;
      }
      const Helper* helper = std::ranges::find(kHelpers, word, &Helper::name);
      if (helper == std::end(kHelpers) || open >= code.size() || code[open] != '(' ||
          (helper->onNetwork && !isOnNetwork(code, at))) {
        at = end - 1;
        continue;
      }
      const std::vector<Argument> arguments = argumentsAt(code, open);
      const std::string where = fmt::format("{}:{}", file, lineAt(code, at));
      at = end - 1;
      if (std::ssize(arguments) <= helper->argument) continue;
      const Argument& argument = arguments[static_cast<std::size_t>(helper->argument)];
      if (argument.literal) {
        found.push_back({where, *argument.literal, helper->kind});
        continue;
      }
      static const std::regex constant(R"(\bk[A-Z]\w*)");
      for (auto name = std::sregex_iterator(argument.text.begin(), argument.text.end(), constant);
           name != std::sregex_iterator(); ++name) {
        if (const auto* texts = constantOf(constantsByFile, file, name->str())) {
          for (const std::string& text : *texts) {
            found.push_back({where + " (" + name->str() + ")", text, helper->kind});
          }
        }
      }
    }
    for (auto match = std::sregex_iterator(code.begin(), code.end(), actionId);
         match != std::sregex_iterator(); ++match) {
      found.push_back(
          {fmt::format("{}:{}", file, lineAt(code, match->position())), (*match)[1], Kind::Action});
    }
  }
  return found;
}

/// The first piece of a path: "/relay" of "/relay/join".
std::string_view familyOf(std::string_view path) {
  return path.substr(0, path.find('/', 1));
}

class ServedNames {
 public:
  ServedNames() {
    const server::Routes routes = server::everyRoute();
    for (const auto& [path, route] : routes.calls) {
      paths_.insert(path);
      families_.insert(std::string(familyOf(path)));
      methods_.insert(path.substr(path.rfind('/') + 1));
    }
    for (const auto& [id, handler] : routes.actions) {
      actions_.insert(id);
    }
  }

  /// Whether a test that spells `name` for such a helper names what the services serve.
  bool serve(const Spelling& spelling) const {
    std::string_view name = spelling.name;
    if (spelling.kind == Kind::Piece) {
      // A piece of the body spelled with its quotes, as in "\"getRoom\"".
      if (name.starts_with('"')) name.remove_prefix(1);
      if (name.ends_with('"')) name.remove_suffix(1);
    }
    if (kUnserved.contains(name) || std::ranges::find(kPieces, name) != std::end(kPieces)) return true;
    switch (spelling.kind) {
      case Kind::Action: return actions_.contains(std::string(name));
      case Kind::Path: return !isOfFamily(name) || paths_.contains(std::string(name));
      case Kind::Piece:
        if (isOfFamily(name)) {
          return paths_.contains(std::string(name)) ||
                 (name.ends_with('/') && families_.contains(std::string(name.substr(0, name.size() - 1))));
        }
        // What is not a word is a piece of something else: a file, a query, another host's address.
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) ||
            !std::ranges::all_of(name, isWordCharacter)) {
          return true;
        }
        return actions_.contains(std::string(name)) || methods_.contains(std::string(name));
    }
    return false;
  }

  /// Whether some served name contains `piece`.
  bool contain(std::string_view piece) const {
    const auto has = [piece](const std::string& name) { return name.find(piece) != std::string::npos; };
    return std::ranges::any_of(paths_, has) || std::ranges::any_of(actions_, has);
  }

  bool isOfFamily(std::string_view name) const {
    return name.starts_with('/') && families_.contains(std::string(familyOf(name)));
  }

 private:
  std::set<std::string> paths_;
  std::set<std::string> families_;
  std::set<std::string> methods_;
  std::set<std::string> actions_;
};

/// A route or action that a test names by its wire spelling, to send it, to watch it or to disturb it, is one
/// that the services serve: a test of a name that nothing serves would watch nothing and pass.
TEST(SpelledRoutes, AreTheOnesTheServicesServe) {
  const auto codeByFile = codeOfTheTests();
  std::map<std::string, Constants> constantsByFile;
  for (const auto& [file, code] : codeByFile) {
    readConstants(code, constantsByFile[file]);
  }
  const std::vector<Spelling> spellings = spelledNames(codeByFile, constantsByFile);
  const ServedNames served;
  std::vector<std::string> unserved;
  for (const Spelling& spelling : spellings) {
    if (!served.serve(spelling)) unserved.push_back(spelling.where + ": " + spelling.name);
  }
  EXPECT_THAT(unserved, testing::IsEmpty()) << "names that no route serves";
  for (const std::string_view piece : kPieces) {
    EXPECT_TRUE(served.contain(piece)) << piece;
  }
  // The reading finds what the tests spell; a reading that found nothing would pass whatever they spell.
  EXPECT_GT(spellings.size(), 300U);
}

}  // namespace
}  // namespace quillori::test
