// Refuses names of ours that read like a port, in any identifier that a .cpp or .hpp of src/ or server/
// declares. Their casing, and so a leading underscore, is clang-tidy's to check (.clang-tidy); this reads
// what it cannot:
//
// - a "my" as a word of the name, first or after another (myAds, isMyAds, kMyLimit, setupMyStore), or at the
//   start of a word in capitals or in lowercase, which shows no word's end (MYADS, BTNMYADS, mycoins), unless
//   it begins one of the English words that do (MYSTERY, myself, myth: kWordsWithMy);
// - a number: every digit in a name must belong to a term that carries digits (Utf8, Sha256, Base64, int64_t:
//   kTermsWithDigits), standing as a word of the name (STAMP3 is a word and a number, not a term). Any other
//   digit is refused, at the end (show1) or between words (isInvitable2Listener, SHOP3ADD), where it stands
//   for a word or tells two things apart. A factor or a dimension is a word too (doubled, not x2); a new term
//   joins the list when the code needs one;
// - an outside vendor's name (PlayFabId, isIphoneX, GameCenter), its letters as a word (FBId, BPFSIGNIN), or
//   its letters run into an account's word in lowercase (fbid, pfname: kVendorWords).
//
// The functions in src/services/ that build a wire call keep the wire's spelling (kWireNames).
//
//   quillori-names <source tree>
//
// Prints one line for each refused name, at the first place that declares it, and fails if there is any.
// Strings, comments and the preprocessor's lines (but for the name that a #define declares) are skipped, and
// so is every name the code only uses: SDL's, SQLite's or the standard library's names are declared
// elsewhere. Declared are the names of types, namespaces, aliases, enumerators, functions, variables (every
// one of a declaration), members, parameters (a template's and a pack's too), lambdas' init-captures and
// structured bindings, also behind an attribute or an alignas, and after a decltype.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The wire's methods whose names would be refused. In src/services/, only the function that builds such a
// call may spell it as the wire does (loginWithPlayFab); a variable, member or type of the same spelling is
// refused, and so is a server handler, which the server's routes tie to the method's string
// (loginWithPassword() serves "/api/loginWithPlayFab"). The back-end's script actions are not among them
// either: actionId() and the routes spell each action's string, and its enumerator and handler say what it
// does (Action::Poke, poke() for "myPuff").
constexpr std::array kWireNames{
    std::string_view{"loginWithPlayFab"},
    std::string_view{"loginWithFacebook"},
    std::string_view{"loginWithFacebook2"},
    std::string_view{"registerPlayFabUser"},
    std::string_view{"updateUserTitleDisplayName1"},
    std::string_view{"linkPFPlayertoFacebookAccount"},
    std::string_view{"getPlayFabIDsFromFacebookIDs"},
};
constexpr std::array kWireFolders{std::string_view{"src/services/"}};

// Terms whose digits belong to them. A name's digits must end one of these, standing as a word of the name:
// isValidUtf8, Sha256Digest, toBase64, int64_t, SHA256_SIZE; any other digit is a number.
constexpr std::array kTermsWithDigits{
    std::string_view{"utf8"},   std::string_view{"sha256"}, std::string_view{"chacha20"},
    std::string_view{"base64"}, std::string_view{"int8"},   std::string_view{"int16"},
    std::string_view{"int32"},  std::string_view{"int64"},  std::string_view{"uint8"},
    std::string_view{"uint16"}, std::string_view{"uint32"}, std::string_view{"uint64"},
    std::string_view{"ipv4"},   std::string_view{"ipv6"},   std::string_view{"mp3"},
};

// Outside vendors: their names anywhere in a name, with or without underscores, and their letters as a word
// of it.
constexpr std::array kVendorNames{
    std::string_view{"playfab"}, std::string_view{"facebook"},   std::string_view{"twitter"},
    std::string_view{"tweet"},   std::string_view{"onesignal"},  std::string_view{"spine"},
    std::string_view{"iphone"},  std::string_view{"gamecenter"}, std::string_view{"gameanalytic"}};
constexpr std::array kVendorLetters{std::string_view{"PF"}, std::string_view{"FB"}, std::string_view{"GC"},
                                    std::string_view{"CB"}};

// The words that follow a vendor's letters in a name in lowercase, where they make one word: fbid, pfname.
constexpr std::array kVendorWords{std::string_view{"id"},      std::string_view{"ids"},
                                  std::string_view{"name"},    std::string_view{"user"},
                                  std::string_view{"login"},   std::string_view{"token"},
                                  std::string_view{"info"},    std::string_view{"friend"},
                                  std::string_view{"friends"}, std::string_view{"account"}};

// The English words that begin with "my", by their stems: a word in capitals or lowercase that begins so is a
// word, not a "my" and another (MYSTERY, myself; but MYSTORE).
constexpr std::array kWordsWithMy{
    std::string_view{"myself"}, std::string_view{"myster"},  std::string_view{"mystic"},
    std::string_view{"mystif"}, std::string_view{"mystiq"},  std::string_view{"myth"},
    std::string_view{"myriad"}, std::string_view{"myrrh"},   std::string_view{"myrtle"},
    std::string_view{"mycel"},  std::string_view{"mycolog"}, std::string_view{"myopi"},
    std::string_view{"myna"}};

// The prefixes of the libraries' own names, which an expression such as "flags & SDL_WINDOW_SHOWN)" can make
// look declared.
constexpr std::array kOutsidePrefixes{std::string_view{"SDL_"},  std::string_view{"TTF_"},
                                      std::string_view{"IMG_"},  std::string_view{"Mix_"},
                                      std::string_view{"EVP_"},  std::string_view{"sqlite3_"},
                                      std::string_view{"png_"},  std::string_view{"jpeg_"},
                                      std::string_view{"curl_"}, std::string_view{"CURL"}};

// Keywords never name a thing of ours; those that name a type may stand before a declared name.
const std::set<std::string_view> kKeywords{
    "alignas",   "alignof",   "and",       "asm",     "auto",        "bool",         "break",
    "case",      "catch",     "char",      "char8_t", "char16_t",    "char32_t",     "class",
    "co_await",  "co_return", "co_yield",  "concept", "const",       "consteval",    "constexpr",
    "constinit", "continue",  "decltype",  "default", "delete",      "do",           "double",
    "else",      "enum",      "explicit",  "export",  "extern",      "false",        "final",
    "float",     "for",       "friend",    "goto",    "if",          "inline",       "int",
    "long",      "mutable",   "namespace", "new",     "noexcept",    "not",          "nullptr",
    "operator",  "or",        "override",  "private", "protected",   "public",       "register",
    "requires",  "return",    "short",     "signed",  "sizeof",      "static",       "static_assert",
    "struct",    "switch",    "template",  "this",    "throw",       "true",         "try",
    "typedef",   "typeid",    "typename",  "union",   "unsigned",    "using",        "virtual",
    "void",      "volatile",  "wchar_t",   "while",   "static_cast", "dynamic_cast", "reinterpret_cast",
    "const_cast"};
const std::set<std::string_view> kTypeKeywords{
    "auto", "bool",  "char",   "char8_t",  "char16_t", "char32_t", "double", "float",   "int",
    "long", "short", "signed", "unsigned", "void",     "wchar_t",  "const",  "volatile"};

struct Token {
  enum Kind { kName, kNumber, kMark } kind;
  std::string_view text;
  int line;
};

struct Place {
  std::string file;
  int line;
};

bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNamePart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Splits a file into names, numbers and marks. Declared macro names come back as names of their own.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> tokens(std::vector<Token>& macros) {
    std::vector<Token> out;
    bool lineStart = true;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_, ++at_, lineStart = true;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else if (startsWith("//")) {
        skipTo('\n');
      } else if (startsWith("/*")) {
        skipComment();
      } else if (c == '#' && lineStart) {
        directive(macros);
      } else if (c == '"' || c == '\'') {
        lineStart = false;
        quoted(c);
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && at_ + 1 < text_.size() &&
                  std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))) {
        lineStart = false;
        out.push_back({Token::kNumber, number(), line_});
      } else if (isNameStart(c)) {
        lineStart = false;
        const std::size_t start = at_;
        while (at_ < text_.size() && isNamePart(text_[at_]))
          ++at_;
        const std::string_view name = text_.substr(start, at_ - start);
        if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'') && isLiteralPrefix(name)) {
          if (name.back() == 'R' && text_[at_] == '"') {
            rawString();
          } else {
            quoted(text_[at_]);
          }
        } else {
          out.push_back({Token::kName, name, line_});
        }
      } else {
        lineStart = false;
        const std::size_t length = startsWith("::") || startsWith("->") || startsWith("&&") ? 2 : 1;
        out.push_back({Token::kMark, text_.substr(at_, length), line_});
        at_ += length;
      }
    }
    return out;
  }

 private:
  static bool isLiteralPrefix(std::string_view name) {
    for (const std::string_view prefix : {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"}) {
      if (name == prefix) return true;
    }
    return false;
  }
  bool startsWith(std::string_view what) const { return text_.substr(at_, what.size()) == what; }
  void skipTo(char end) {
    while (at_ < text_.size() && text_[at_] != end)
      ++at_;
  }
  void skipComment() {
    const std::size_t end = text_.find("*/", at_ + 2);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 2;
    line_ += static_cast<int>(std::count(text_.begin() + at_, text_.begin() + stop, '\n'));
    at_ = stop;
  }
  void quoted(char quote) {
    ++at_;
    while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
      at_ += text_[at_] == '\\' ? 2 : 1;
    }
    ++at_;
    // A user-defined literal's suffix ("..."sv) is a use of a name, not a declaration.
    while (at_ < text_.size() && isNamePart(text_[at_]))
      ++at_;
  }
  void rawString() {
    const std::size_t open = text_.find('(', at_);
    const std::string close = ")" + std::string(text_.substr(at_ + 1, open - at_ - 1)) + "\"";
    const std::size_t end = text_.find(close, open);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end + close.size();
    line_ += static_cast<int>(std::count(text_.begin() + at_, text_.begin() + stop, '\n'));
    at_ = stop;
  }
  std::string_view number() {
    const std::size_t start = at_;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if ((c == '+' || c == '-') && std::strchr("eEpP", text_[at_ - 1]) != nullptr) {
        ++at_;
      } else if (isNamePart(c) || c == '.' || c == '\'') {
        ++at_;
      } else {
        break;
      }
    }
    return text_.substr(start, at_ - start);
  }
  // A preprocessor line: only the name that a #define declares counts.
  void directive(std::vector<Token>& macros) {
    ++at_;
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
      ++at_;
    if (startsWith("define")) {
      at_ += 6;
      while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
        ++at_;
      const std::size_t start = at_;
      while (at_ < text_.size() && isNamePart(text_[at_]))
        ++at_;
      if (at_ > start) macros.push_back({Token::kName, text_.substr(start, at_ - start), line_});
    }
    while (at_ < text_.size() && text_[at_] != '\n') {
      if (text_[at_] == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++line_, ++at_;
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

bool isMark(const Token& token, std::string_view mark) {
  return token.kind == Token::kMark && token.text == mark;
}
bool isOurName(const Token& token) {
  return token.kind == Token::kName && !kKeywords.contains(token.text) &&
         std::none_of(kOutsidePrefixes.begin(), kOutsidePrefixes.end(),
                      [&](std::string_view prefix) { return token.text.starts_with(prefix); });
}

// Whether the token can end the type in front of a declared name: "int", "Room", "std::string", "T&", "T*" or
// "std::vector<T>".
bool endsType(const Token& token) {
  if (token.kind == Token::kName)
    return !kKeywords.contains(token.text) || kTypeKeywords.contains(token.text);
  return isMark(token, ">") || isMark(token, "*") || isMark(token, "&") || isMark(token, "&&");
}

// A declared name, and whether it is a function: only a function can be the wire's builder.
struct Declared {
  enum Kind { kFunction, kOther } kind;
  Token token;
};

bool isOneOf(const Token& token, std::string_view marks) {
  return token.kind == Token::kMark && token.text.size() == 1 &&
         marks.find(token.text) != std::string_view::npos;
}

// The declarators after the first of a declaration: "int a = 1, b, *c;" declares b and c too. Only a list
// that ends in ";" is one: a call's arguments and a function's parameters end in ")".
void addFollowingDeclarators(const std::vector<Token>& tokens, std::size_t first,
                             std::vector<Declared>& declared) {
  std::vector<Declared> more;
  int depth = 0;
  for (std::size_t j = first + 1; j < tokens.size(); ++j) {
    const Token& token = tokens[j];
    if (isOneOf(token, "([{")) {
      ++depth;
    } else if (isOneOf(token, ")]}")) {
      if (depth-- == 0) return;
    } else if (depth == 0 && isMark(token, ";")) {
      declared.insert(declared.end(), more.begin(), more.end());
      return;
    } else if (depth == 0 && isMark(token, ",")) {
      std::size_t k = j + 1;
      while (k < tokens.size() && (isOneOf(tokens[k], "*&") || isMark(tokens[k], "&&") ||
                                   (tokens[k].kind == Token::kName && tokens[k].text == "const")))
        ++k;
      if (k + 1 < tokens.size() && isOurName(tokens[k]) && isOneOf(tokens[k + 1], "=,;[{(:")) {
        more.push_back({isMark(tokens[k + 1], "(") ? Declared::kFunction : Declared::kOther, tokens[k]});
      }
    }
  }
}

// Whether the "[" opens a lambda's captures: it stands where an expression starts, so it is no subscript,
// attribute or structured binding.
bool opensCaptures(const std::vector<Token>& tokens, std::size_t i) {
  if (!isMark(tokens[i], "[") || (i + 1 < tokens.size() && isMark(tokens[i + 1], "["))) return false;
  if (i == 0) return true;
  const Token& before = tokens[i - 1];
  if (before.kind == Token::kName) return before.text == "return" || before.text == "co_return";
  return isOneOf(before, "(,={;?:!");
}

// The index of the mark that opens the bracket which closes at "close", or tokens.size() if none does.
std::size_t opening(const std::vector<Token>& tokens, std::size_t close) {
  int depth = 0;
  for (std::size_t j = close + 1; j-- > 0;) {
    if (isOneOf(tokens[j], ")]}")) ++depth;
    if (isOneOf(tokens[j], "([{") && --depth == 0) return j;
  }
  return tokens.size();
}

// The index of the token that stands before the one at "at", stepping over what may stand between a type
// and its name: an attribute ("class [[nodiscard]] Scene", "[[maybe_unused]] int"), "alignas(8)" and a pack's
// "...". Returns tokens.size() at the file's start.
std::size_t tokenBefore(const std::vector<Token>& tokens, std::size_t at) {
  std::size_t j = at;
  while (j > 0) {
    const std::size_t last = j - 1;
    if (last >= 2 && isMark(tokens[last], ".") && isMark(tokens[last - 1], ".") &&
        isMark(tokens[last - 2], ".")) {
      j = last - 2;
    } else if (last >= 1 && isMark(tokens[last], "]") && isMark(tokens[last - 1], "]")) {
      const std::size_t open = opening(tokens, last);
      if (open == tokens.size() || open + 1 >= tokens.size() || !isMark(tokens[open + 1], "[")) return last;
      j = open;
    } else if (isMark(tokens[last], ")")) {
      const std::size_t open = opening(tokens, last);
      if (open == 0 || open == tokens.size() || tokens[open - 1].text != "alignas") return last;
      j = open - 1;
    } else {
      return last;
    }
  }
  return tokens.size();
}

// Whether the ")" at "close" ends a "decltype(...)", which names a type as a name would.
bool closesDecltype(const std::vector<Token>& tokens, std::size_t close) {
  if (!isMark(tokens[close], ")")) return false;
  const std::size_t open = opening(tokens, close);
  return open > 0 && open < tokens.size() && tokens[open - 1].kind == Token::kName &&
         tokens[open - 1].text == "decltype";
}

// The names that a file declares: types, namespaces, aliases, enumerators, variables (each of a
// declaration's), members, functions, parameters (templates' too), lambdas' init-captures and structured
// bindings.
std::vector<Declared> declaredNames(const std::vector<Token>& tokens) {
  std::vector<Declared> declared;
  const auto other = [&](const Token& token) { declared.push_back({Declared::kOther, token}); };
  const auto at = [&](std::size_t index) -> const Token& {
    static const Token none{Token::kMark, "", 0};
    return index < tokens.size() ? tokens[index] : none;
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (!isOurName(token)) continue;
    const Token& before = at(tokenBefore(tokens, i));
    const Token& after = at(i + 1);
    if (before.kind == Token::kName &&
        (before.text == "class" || before.text == "struct" || before.text == "union" ||
         before.text == "enum" || before.text == "namespace" || before.text == "concept" ||
         before.text == "typename")) {
      if (before.text != "namespace" || i < 2 || tokens[i - 2].text != "using") other(token);
      continue;
    }
    if (before.kind == Token::kName && before.text == "using") {
      if (isMark(after, "=")) other(token);
      continue;
    }
    if (!isOneOf(after, "(=;{[,):")) continue;
    // Walk back over the qualifiers of "Owner::name", then ask what stands before them.
    std::size_t first = i;
    while (first >= 2 && isMark(tokens[first - 1], "::") && tokens[first - 2].kind == Token::kName)
      first -= 2;
    const std::size_t typeAt = tokenBefore(tokens, first);
    const Token& type = at(typeAt);
    bool variable = false;
    if (type.kind == Token::kName && type.text == "namespace") {
      if (first < 2 || tokens[first - 2].text != "using") other(token);  // namespace a::b::NAME {
    } else if (isMark(type, "}") && first == i && !isMark(after, "(") && !isMark(after, ":")) {
      other(token);  // struct { ... } name;
      variable = true;
    } else if (isMark(type, "&&")
                   ? !isMark(after, "(")
                   : endsType(type) || (typeAt < tokens.size() && closesDecltype(tokens, typeAt))) {
      // "T&& name" declares, but "a && name(" calls.
      declared.push_back({isMark(after, "(") ? Declared::kFunction : Declared::kOther, token});
      variable = !isOneOf(after, "()");
    }
    if (variable) addFollowingDeclarators(tokens, i, declared);
  }
  // Enumerators: the first name of each item of an enum's braces.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!(tokens[i].kind == Token::kName && tokens[i].text == "enum")) continue;
    std::size_t j = i + 1;
    while (j < tokens.size() && !isMark(tokens[j], "{") && !isMark(tokens[j], ";"))
      ++j;
    if (j >= tokens.size() || isMark(tokens[j], ";")) continue;
    int depth = 0;
    bool itemStart = true;
    for (++j; j < tokens.size() && !(depth == 0 && isMark(tokens[j], "}")); ++j) {
      if (isMark(tokens[j], "(") || isMark(tokens[j], "{")) ++depth;
      if (isMark(tokens[j], ")") || isMark(tokens[j], "}")) --depth;
      if (depth == 0 && isMark(tokens[j], ",")) {
        itemStart = true;
      } else if (itemStart) {
        if (isOurName(tokens[j])) other(tokens[j]);
        itemStart = false;
      }
    }
  }
  // Template parameters: the last name of each item of "template <...>", before its default.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!(tokens[i].kind == Token::kName && tokens[i].text == "template" && isMark(tokens[i + 1], "<")))
      continue;
    int angles = 0, parens = 0;
    std::vector<const Token*> item;
    bool inDefault = false;
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
      const Token& token = tokens[j];
      const bool top = angles == 1 && parens == 0;
      if (top && isOneOf(token, ">,")) {
        if (item.size() >= 2 && isOurName(*item.back())) other(*item.back());
        item.clear();
        inDefault = false;
      } else if (top && isMark(token, "=")) {
        inDefault = true;
      } else if (top && !inDefault) {
        item.push_back(&token);
      }
      if (isMark(token, "(")) ++parens;
      if (isMark(token, ")")) --parens;
      if (parens == 0 && isMark(token, "<")) ++angles;
      if (parens == 0 && isMark(token, ">")) --angles;
      if (angles == 0) break;
    }
  }
  // Lambdas' init-captures: [count = 0, &total = sum].
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!opensCaptures(tokens, i)) continue;
    int depth = 0;
    bool itemStart = true;
    for (std::size_t j = i + 1; j < tokens.size() && !(depth == 0 && isMark(tokens[j], "]")); ++j) {
      if (isOneOf(tokens[j], "([{")) ++depth;
      if (isOneOf(tokens[j], ")]}")) --depth;
      if (depth == 0 && isMark(tokens[j], ",")) {
        itemStart = true;
      } else if (itemStart && !isOneOf(tokens[j], "&.")) {
        if (isOurName(tokens[j]) && isOneOf(at(j + 1), "={(")) other(tokens[j]);
        itemStart = false;
      }
    }
  }
  // Structured bindings: auto [a, b], auto& [a, b] and auto&& [a, b].
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!isMark(tokens[i], "[")) continue;
    std::size_t back = i;
    while (back > 0 && (isOneOf(tokens[back - 1], "&*") || isMark(tokens[back - 1], "&&")))
      --back;
    if (back == 0 || !(tokens[back - 1].kind == Token::kName && tokens[back - 1].text == "auto")) continue;
    for (std::size_t j = i + 1; j < tokens.size() && !isMark(tokens[j], "]"); ++j) {
      if (isOurName(tokens[j])) other(tokens[j]);
    }
  }
  return declared;
}

// The words of a name: "loggedIntoGC_" is logged, Into, GC; "PFId" is PF, Id; "FB_SHARE_SCORE" is FB, SHARE,
// SCORE.
std::vector<std::string_view> wordsOf(std::string_view name) {
  const auto is = [&](std::size_t k, int (*test)(int)) {
    return k < name.size() && test(static_cast<unsigned char>(name[k])) != 0;
  };
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < name.size()) {
    const std::size_t start = i;
    if (name[i] == '_') {
      ++i;
      continue;
    }
    if (is(i, std::isdigit)) {
      while (is(i, std::isdigit))
        ++i;
    } else if (is(i, std::isupper) && !is(i + 1, std::islower)) {
      // A run of capitals ends before the capital that starts the next word.
      while (is(i, std::isupper) && !is(i + 1, std::islower))
        ++i;
    } else {
      ++i;
      while (is(i, std::islower))
        ++i;
    }
    words.push_back(name.substr(start, i - start));
  }
  return words;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool allCapitals(std::string_view word) {
  return word.size() > 2 &&
         std::none_of(word.begin(), word.end(), [](unsigned char c) { return std::islower(c); });
}

// Whether a word in capitals or in lowercase runs a "my" into the word after it (MYADS, mycoins): it begins
// with "my" and is none of the English words that do (MYSTERY, myself, myth).
bool runsMyIn(std::string_view word) {
  const std::string low = lowered(word);
  if (!low.starts_with("my") || low.size() == 2) return false;
  return std::none_of(kWordsWithMy.begin(), kWordsWithMy.end(),
                      [&](std::string_view english) { return low.starts_with(english); });
}

// Whether a word in lowercase runs a vendor's letters into a word of the name (fbid, pfid): the letters, then
// one of the words that a vendor's account comes with. Words that only hold the letters (pdf, upfront,
// offbeat) are words.
bool runsVendorIn(std::string_view word) {
  const std::string low = lowered(word);
  return std::any_of(kVendorLetters.begin(), kVendorLetters.end(), [&](std::string_view letters) {
    const std::string start = lowered(letters);
    return low.starts_with(start) &&
           std::find(kVendorWords.begin(), kVendorWords.end(), std::string_view{low}.substr(start.size())) !=
               kVendorWords.end();
  });
}

// Why a name is refused, or nothing.
std::string fault(std::string_view name) {
  // "my" as a word: myAds, my_x, isMyAds2, MY_ADS, kMyLimit, setupMyStore; but not Mystery or myself. A word
  // in capitals or in lowercase shows no word's end, so there a "my" that begins it is one too: MYADS,
  // BTN_MYADS, mycoins, mycoinsShown; and after a button's B or BTN: BTNMYADS.
  const std::vector<std::string_view> words = wordsOf(name);
  const auto inLowercase = [](std::string_view word) {
    return std::none_of(word.begin(), word.end(), [](unsigned char c) { return std::isupper(c); });
  };
  for (const std::string_view word : words) {
    if (words.size() > 1 && lowered(word) == "my") return "a \"my\" prefix";
    if ((allCapitals(word) || inLowercase(word)) &&
        (runsMyIn(word) || (allCapitals(word) && word.starts_with("BTN") && runsMyIn(word.substr(3))) ||
         (allCapitals(word) && word.starts_with("B") && runsMyIn(word.substr(1))))) {
      return "a \"my\" prefix";
    }
  }

  // Numbers: a run of digits that does not end a term of kTermsWithDigits, at the end (show1, turn2_) or
  // between words (isInvitable2Listener, SHOP3ADD).
  std::string_view bare = name;
  while (!bare.empty() && bare.back() == '_')
    bare.remove_suffix(1);
  const std::string lowBare = lowered(bare);
  // A term begins a word of the name (toInt64Bits, SHA256_SIZE), not inside one: STAMP3 and POINT16 are a
  // word and a number.
  std::set<std::size_t> wordStarts;
  for (const std::string_view word : words)
    wordStarts.insert(static_cast<std::size_t>(word.data() - name.data()));
  const auto endsTerm = [&](std::size_t end) {
    const bool wordEnds =
        end == bare.size() || bare[end] == '_' || std::isupper(static_cast<unsigned char>(bare[end]));
    return wordEnds &&
           std::any_of(kTermsWithDigits.begin(), kTermsWithDigits.end(), [&](std::string_view term) {
             return std::string_view{lowBare}.substr(0, end).ends_with(term) &&
                    wordStarts.contains(end - term.size());
           });
  };
  for (std::size_t at = 0; at < bare.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(bare[at]))) continue;
    std::size_t end = at;
    while (end < bare.size() && std::isdigit(static_cast<unsigned char>(bare[end])))
      ++end;
    if (!endsTerm(end)) return end == bare.size() ? "a trailing number" : "a number between words";
    at = end;
  }

  // A vendor's name, or its letters as a word: PlayFabId, FBId, loggedIntoGC_, FBSCREEN, BPFSIGNIN.
  std::string low = lowered(name);
  std::erase(low, '_');
  for (const std::string_view vendor : kVendorNames) {
    if (low.find(vendor) != std::string::npos) return "a vendor's name";
  }
  for (const std::string_view word : words) {
    if (inLowercase(word) && runsVendorIn(word)) return "a vendor's name";
    for (const std::string_view letters : kVendorLetters) {
      if (lowered(word) == lowered(letters)) return "a vendor's name";
      // A word in capitals runs its words together: FBSCREEN, LOGINGC, and after a button's B, BPFSIGNIN (but
      // BGCOLOR is a background's colour). Inside one, the letters are only letters: LANGCOMINGSOON, CBC.
      if (letters != "CB" && allCapitals(word) &&
          (word.starts_with(letters) || word.ends_with(letters) ||
           (letters != "GC" && word.front() == 'B' && word.substr(1).starts_with(letters)))) {
        return "a vendor's name";
      }
    }
  }
  return {};
}

// Whether the declaration is a builder of a wire call or a handler that serves it, in a file of the folders
// that do: a function spelled as the wire's method.
bool buildsWire(std::string_view file, const Declared& declared) {
  return declared.kind == Declared::kFunction &&
         std::any_of(kWireFolders.begin(), kWireFolders.end(),
                     [&](std::string_view folder) { return file.starts_with(folder); }) &&
         std::find(kWireNames.begin(), kWireNames.end(), declared.token.text) != kWireNames.end();
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SOURCE_TREE\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  std::vector<std::string> files;
  for (const char* folder : {"src", "server"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp")) {
        files.push_back(entry.path().lexically_relative(root).generic_string());
      }
    }
  }
  // A header before its source, so that a name is reported where it is declared rather than defined.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    const fs::path x = a, y = b;
    const fs::path xStem = fs::path(x).replace_extension(), yStem = fs::path(y).replace_extension();
    return xStem != yStem ? xStem < yStem : x.extension() > y.extension();
  });

  std::map<std::string, Place, std::less<>> firstDeclared;
  for (const std::string& file : files) {
    const std::string text = read(root / file);
    std::vector<Token> macros;
    const std::vector<Token> tokens = Lexer(text).tokens(macros);
    std::vector<Declared> declared = declaredNames(tokens);
    for (const Token& macro : macros)
      declared.push_back({Declared::kOther, macro});
    for (const auto& [kind, token] : declared) {
      if (buildsWire(file, {kind, token})) continue;
      auto [place, fresh] = firstDeclared.try_emplace(std::string(token.text), Place{file, token.line});
      if (!fresh && place->second.file == file && token.line < place->second.line)
        place->second.line = token.line;
    }
  }

  struct Refusal {
    Place place;
    std::string name;
    std::string why;
  };
  std::vector<Refusal> refusals;
  for (const auto& [name, place] : firstDeclared) {
    if (std::string why = fault(name); !why.empty()) refusals.push_back({place, name, std::move(why)});
  }
  std::sort(refusals.begin(), refusals.end(), [](const Refusal& a, const Refusal& b) {
    return std::tie(a.place.file, a.place.line, a.name) < std::tie(b.place.file, b.place.line, b.name);
  });
  for (const Refusal& refusal : refusals) {
    std::printf("%s:%d: %s: %s\n", refusal.place.file.c_str(), refusal.place.line, refusal.name.c_str(),
                refusal.why.c_str());
  }
  if (!refusals.empty()) {
    std::printf("%zu names are a prefix, a number or a vendor's name\n", refusals.size());
    return 1;
  }
  std::printf("%zu names declared in %zu files, none refused\n", firstDeclared.size(), files.size());
  return 0;
}
