/*
 * Hands out one shared set of texts per language: the choice is first narrowed to a language that
 * has texts, and that set is built when first asked for.
 */
#include "data/Texts.hpp"

#include "data/texts/Wording.hpp"

namespace quillori::data {
namespace {

// The wording function is a template argument so that each language gets its own instantiation,
// and with it its own static. As an ordinary parameter, the first language asked for would be kept
// for all.
template <Texts (*Wording)()>
const Texts& builtOnce() {
  static const Texts built = texts::sized(Wording());
  return built;
}

}  // namespace

const std::string& Texts::loginRefusal(int errorCode) const {
  static const std::map<int, std::string> reasons{
      {1000, "Invalid Params"},
      {1001, "Account Not Found"},
      {1002, "Account Banned"},
      {1003, "Invalid Username Or Password"},
      {1004, "Invalid Title Id"},
      {1005, "Invalid Email Address"},
      {1006, "Email Address Not Available"},
      {1007, "Invalid Username"},
      {1008, "Invalid Password"},
      {1009, "Username Not Available"},
  };
  const auto reason = reasons.find(errorCode);
  // Code 1003 gives its English reason; an unlisted 1010 gives this language's general message.
  return reason != reasons.end() ? reason->second : messages.loginFailed;
}

rules::Language spokenLanguage(rules::Language language) {
  switch (language) {
    case rules::Language::Dutch:
    case rules::Language::Swedish:
    case rules::Language::Indonesian: return language;
    default: return rules::Language::English;
  }
}

const Texts& textsFor(rules::Language language) {
  switch (spokenLanguage(language)) {
    case rules::Language::Dutch: return builtOnce<texts::dutch>();
    case rules::Language::Swedish: return builtOnce<texts::swedish>();
    case rules::Language::Indonesian: return builtOnce<texts::indonesian>();
    default: return builtOnce<texts::english>();
  }
}

}  // namespace quillori::data
