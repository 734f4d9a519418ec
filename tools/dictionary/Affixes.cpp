#include "dictionary/Affixes.hpp"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <fnmatch.h>
#include <hunspell.hxx>

namespace quillori::tools {
namespace {

constexpr std::size_t kFlagSize = 2;
constexpr int kMaxSuffixes = 2;

/// A stem or an affix as the files write it: "text/flags".
struct Flagged {
  std::string text;
  Words flags;
};

Flagged parseFlagged(const std::string& entry) {
  const std::size_t slash = std::min(entry.find('/'), entry.size());
  Flagged flagged{entry.substr(0, slash)};
  for (std::size_t at = slash + 1; at + kFlagSize <= entry.size(); at += kFlagSize) {
    flagged.flags.push_back(entry.substr(at, kFlagSize));
  }
  return flagged;
}

struct Affix {
  std::string strip;
  Flagged add;
  /// The rule's condition as a shell pattern for the whole word.
  std::string pattern;

  bool appliesTo(const std::string& word) const {
    return word.size() > strip.size() && fnmatch(pattern.c_str(), word.c_str(), 0) == 0;
  }
};

/// Forms that may be words, each with whether it is a simple one.
using Candidates = std::map<std::string, bool>;

/// The prefixes and suffixes of an affix file, by flag.
class AffixRules {
 public:
  explicit AffixRules(const std::filesystem::path& file) {
    std::set<std::pair<std::string, std::string>> opened;
    for (const std::string& line : readLines(file)) {
      std::string kind, flag, strip, add, condition;
      std::istringstream(line) >> kind >> flag >> strip >> add >> condition;
      if (kind != "PFX" && kind != "SFX") continue;
      const bool isHeading = opened.emplace(kind, flag).second;
      if (isHeading) continue;

      Affix affix{strip == "0" ? "" : strip, parseFlagged(add)};
      if (affix.add.text == "0") affix.add.text.clear();
      // The capitals and hyphens of reverential endings are on no card.
      if (!std::ranges::all_of(affix.add.text, [](char letter) { return letter >= 'a'; })) continue;
      std::ranges::replace(condition, '.', '?');
      affix.pattern = kind == "PFX" ? condition + "*" : "*" + condition;
      (kind == "PFX" ? prefixes_ : suffixes_)[flag].push_back(std::move(affix));
    }
  }

  Candidates candidatesOf(const Flagged& stem) const {
    Candidates candidates;
    expand(stem, {}, kMaxSuffixes, candidates);
    return candidates;
  }

 private:
  using ByFlag = std::map<std::string, std::vector<Affix>>;

  static std::vector<const Affix*> fitting(const ByFlag& affixes, const Words& flags,
                                           const std::string& word) {
    std::vector<const Affix*> found;
    for (const std::string& flag : flags) {
      const auto rules = affixes.find(flag);
      if (rules == affixes.end()) continue;
      for (const Affix& affix : rules->second) {
        if (affix.appliesTo(word)) found.push_back(&affix);
      }
    }
    return found;
  }

  /// A prefix may be allowed by the stem or by any suffix on the way; a suffix only by what it follows.
  void expand(const Flagged& word, Words prefixFlags, int suffixesLeft, Candidates& out) const {
    const auto addPrefixed = [&](const Words& flags, bool isSimple) {
      for (const Affix* prefix : fitting(prefixes_, flags, word.text)) {
        out[prefix->add.text + word.text.substr(prefix->strip.size())] |= isSimple;
      }
    };
    out[word.text] |= suffixesLeft > 0;
    addPrefixed(word.flags, suffixesLeft > 0);
    addPrefixed(prefixFlags, false);
    prefixFlags.insert(prefixFlags.end(), word.flags.begin(), word.flags.end());
    if (suffixesLeft == 0) return;
    for (const Affix* suffix : fitting(suffixes_, word.flags, word.text)) {
      const std::string kept = word.text.substr(0, word.text.size() - suffix->strip.size());
      expand({kept + suffix->add.text, suffix->add.flags}, prefixFlags, suffixesLeft - 1, out);
    }
  }

  ByFlag prefixes_;
  ByFlag suffixes_;
};

WordFamily familyOf(const Flagged& stem, const AffixRules& rules, Hunspell& speller) {
  WordFamily family{stem.text, static_cast<int>(stem.flags.size())};
  for (const auto& [form, isSimple] : rules.candidatesOf(stem)) {
    if (!speller.spell(form)) continue;
    family.forms.push_back(form);
    if (isSimple) family.simpleForms.push_back(form);
  }
  return family;
}

}  // namespace

std::vector<WordFamily> expandAffixes(const std::filesystem::path& affixFile,
                                      const std::filesystem::path& stemFile) {
  const AffixRules rules(affixFile);
  Words stems = readEntries(stemFile);
  // The file opens with the number of stems, and names and hyphenated words are of no use.
  std::erase_if(stems, [](const std::string& stem) { return stem[0] < 'a' || stem.find('-') != stem.npos; });

  std::vector<WordFamily> families(stems.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&](Hunspell& speller) {
    for (std::size_t at = next++; at < stems.size(); at = next++) {
      families[at] = familyOf(parseFlagged(stems[at]), rules, speller);
    }
  };

  // A speller serves one thread, and making or destroying one touches tables that all of them share.
  std::vector<std::unique_ptr<Hunspell>> spellers(std::max(1u, std::thread::hardware_concurrency() / 2));
  for (auto& speller : spellers) {
    speller = std::make_unique<Hunspell>(affixFile.c_str(), stemFile.c_str());
  }
  std::vector<std::future<void>> workers;
  for (auto& speller : spellers) {
    workers.push_back(std::async(std::launch::async, work, std::ref(*speller)));
  }
  for (auto& worker : workers) {
    worker.get();
  }
  return families;
}

}  // namespace quillori::tools
