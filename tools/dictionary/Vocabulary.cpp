#include "dictionary/Vocabulary.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include <fmt/core.h>
#include <fnmatch.h>

#include "base/Utf8.hpp"
#include "dictionary/Affixes.hpp"

namespace quillori::tools {
namespace {

namespace fs = std::filesystem;
using rules::Language;

/// SCOWL sorts words into sizes, from the commonest (10) to the most obscure (95).
constexpr std::array kScowlSizes = {10, 20, 35, 40, 50, 55, 60, 70, 80};
constexpr int kLargestSeedSize = 20;

/// How many Dutch or Swedish seeds to take of each length, about as the English ones are spread.
constexpr std::array<std::size_t, 12> kSeedsByLength = {0,    0,    25,   300, 800, 1200,
                                                        1300, 1200, 1000, 700, 400, 200};

/// An Indonesian stem that takes this many classes of affix is an everyday one. With the second number, so
/// are its simple forms, except those that begin or end with a pronoun or end with a particle (KUBACA,
/// KAUBAWA, RUMAHNYA, PERGILAH).
constexpr int kClassesOfSeedStem = 3;
constexpr int kClassesOfSeedFamily = 8;
constexpr std::array<std::string_view, 2> kProclitics = {"ku", "kau"};
constexpr std::array<std::string_view, 5> kClitics = {"ku", "mu", "nya", "lah", "kah"};

Words scowlUpTo(int largestSize, const fs::path& folder) {
  Words entries;
  for (const std::string_view spelling : {"english", "american", "british"}) {
    for (const int size : kScowlSizes) {
      if (size > largestSize) break;
      const fs::path file = folder / fmt::format("{}-words.{}", spelling, size);
      std::ranges::move(readLines(file), std::back_inserter(entries));
    }
  }
  return asCardWords(entries, Language::English);
}

/// The Dutch and Swedish lists do not say which words are common. But both languages build compounds freely,
/// mostly from everyday words, so the words that are half of the most compounds are taken for the commonest.
Vocabulary withCompoundingSeeds(Words words) {
  constexpr std::size_t kShortestPartner = 4;  // Shorter ones are mostly endings, or there by accident.
  std::unordered_map<std::string_view, int> compounds;
  compounds.reserve(words.size());
  for (const std::string& word : words) {
    compounds[word] = 0;
  }
  for (const std::string_view word : words) {
    for (std::size_t cut = 2; cut + 2 <= word.size(); ++cut) {
      const auto head = compounds.find(word.substr(0, cut));
      if (head == compounds.end()) continue;
      const auto tail = compounds.find(word.substr(cut));
      if (tail == compounds.end()) continue;
      if (tail->first.size() < kShortestPartner) continue;
      ++head->second;
      if (head->first.size() >= kShortestPartner) ++tail->second;
    }
  }

  std::vector<std::pair<int, std::string_view>> ranked;
  for (const auto& [word, count] : compounds) {
    // A joining S makes genitives look far commoner than they are.
    const bool isGenitive = word.size() > kShortestPartner && word.ends_with('S') &&
                            compounds.contains(word.substr(0, word.size() - 1));
    if (count > 0 && !isGenitive) ranked.emplace_back(-count, word);
  }
  std::ranges::sort(ranked);
  Words seeds;
  auto wanted = kSeedsByLength;
  for (const auto& [rank, word] : ranked) {
    const std::size_t length = base::countLetters(word);
    if (length >= wanted.size() || wanted[length] == 0) continue;
    --wanted[length];
    seeds.emplace_back(word);
  }
  std::ranges::sort(seeds);
  return {std::move(words), std::move(seeds)};
}

Vocabulary indonesian(const fs::path& folder) {
  Words words;
  Words seeds;
  const auto hasNoClitic = [](const WordFamily& family, const std::string& form) {
    const auto isBefore = [&](std::string_view clitic) {
      return form.starts_with(clitic) && !family.stem.starts_with(clitic);
    };
    return std::ranges::none_of(kProclitics, isBefore) &&
           std::ranges::none_of(kClitics, [&](std::string_view clitic) { return form.ends_with(clitic); });
  };
  for (const WordFamily& family : expandAffixes(folder / "id_ID.aff", folder / "id_ID.dic")) {
    std::ranges::copy(family.forms, std::back_inserter(words));
    if (family.affixClasses >= kClassesOfSeedStem) seeds.push_back(family.stem);
    if (family.affixClasses >= kClassesOfSeedFamily) {
      std::ranges::copy_if(family.simpleForms, std::back_inserter(seeds),
                           [&](const std::string& form) { return hasNoClitic(family, form); });
    }
  }
  return {asCardWords(words, Language::Indonesian), asCardWords(seeds, Language::Indonesian)};
}

Vocabulary readSources(Language language, const fs::path& lists) {
  switch (language) {
    case Language::English:
      return {scowlUpTo(kScowlSizes.back(), lists / "dict/scowl"),
              scowlUpTo(kLargestSeedSize, lists / "dict/scowl")};
    case Language::Dutch: return withCompoundingSeeds(asCardWords(readLines(lists / "dict/dutch"), language));
    case Language::Swedish:
      return withCompoundingSeeds(asCardWords(fromLatin1(readLines(lists / "dict/swedish")), language));
    case Language::Indonesian: return indonesian(lists / "hunspell");
    default: throw std::invalid_argument(fmt::format("there is no word list for {}", codeOf(language)));
  }
}

}  // namespace

Vocabulary gatherVocabulary(Language language, const fs::path& systemLists, const fs::path& ownLists) {
  const auto ownList = [&](std::string_view name) {
    return readEntries(ownLists / fmt::format("{}-{}.txt", codeOf(language), name));
  };
  Vocabulary vocabulary = readSources(language, systemLists);

  const Words notWords = asCardWords(ownList("not-words"), language);
  std::erase_if(vocabulary.words,
                [&](const auto& word) { return std::ranges::binary_search(notWords, word); });

  const Words unsuitable = ownList("not-seeds");
  std::erase_if(vocabulary.seeds, [&](const std::string& seed) {
    const std::string small = base::lowerCase(seed);
    const auto matches = [&](const std::string& pattern) {
      return fnmatch(pattern.c_str(), small.c_str(), 0) == 0;
    };
    return !std::ranges::binary_search(vocabulary.words, seed) || std::ranges::any_of(unsuitable, matches);
  });
  return vocabulary;
}

}  // namespace quillori::tools
