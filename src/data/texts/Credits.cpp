/*
 * Builds the credits as a list of headings, each with the lines that stand below it, in the order
 * in which they are written here.
 */
#include "data/ScreenTexts.hpp"

namespace quillori::data {

// Long sentences are broken by hand into several strings, one for each line, so a new wording
// needs its breaks chosen anew.
std::vector<CreditsEntry> credits() {
  return {
      {"Game Producer / Project Lead", {"The Quillori team"}},
      {"Social Media and Marketing", {"Every player who told a friend"}},
      {"Studio Manager", {"Vaku, between naps"}},
      {"Game Programmers",
       {"The Quillori team", "with SDL, SQLite, OpenSSL and curl,",
        "Boost, fmt, toml++, CLI11 and nlohmann/json"}},
      {"Game Artists",
       {"The Quillori team", "Pictures rendered with librsvg", "Lettering set in Carlito,",
        "with thanks to its designers"}},
      {"Game Designer", {"The Quillori team"}},
      {"Music Composer", {"The Quillori team"}},
      {"Special Thanks",
       {"To our families, friends and beta testers,", "to the makers of the word lists: SCOWL,",
        "OpenTaal, and the Swedish and Indonesian lists,", "and to everyone who has supported us",
        "over the years. Thank you!", "", ""}},
  };
}

}  // namespace quillori::data
