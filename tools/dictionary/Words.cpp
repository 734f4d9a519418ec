/*
 * Reads and writes the plain text lists, and turns raw spelling entries into sorted card words. An
 * entry is split into UTF-8 letters, each is looked up in a map from small letters to cards, and
 * one letter without a card rejects the whole entry. Latin-1 lists must therefore pass through
 * fromLatin1 before asCardWords.
 */
#include "dictionary/Words.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "base/Utf8.hpp"

namespace quillori::tools {
namespace {

constexpr std::pair<std::string_view, std::string_view> kAccents[] = {
    {"A", "àáâäå"}, {"C", "ç"}, {"E", "èéêë"}, {"I", "ìíîï"}, {"N", "ñ"}, {"O", "òóôö"}, {"U", "ùúûü"}};

/// For each small letter, the card that stands for it.
using CardFor = std::unordered_map<std::string, std::string_view>;

// The accents go in first and the language's own cards overwrite them: ö stands for O unless the
// language has a card Ö.
CardFor cardsOf(rules::Language language) {
  CardFor cardFor;
  for (const auto& [card, accented] : kAccents) {
    for (const std::string& letter : base::splitUtf8Letters(accented)) {
      cardFor[letter] = card;
    }
  }
  for (const rules::LetterCard& card : rules::letterCards(language)) {
    cardFor[base::lowerCase(card.letter)] = card.letter;
  }
  return cardFor;
}

std::optional<std::string> spell(const std::string& entry, const CardFor& cardFor) {
  std::string word;
  for (const std::string& letter : base::splitUtf8Letters(entry)) {
    const auto card = cardFor.find(letter);
    if (card == cardFor.end()) return std::nullopt;
    word += card->second;
  }
  return word;
}

}  // namespace

Words readLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Words lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

Words readEntries(const std::filesystem::path& file) {
  Words entries;
  for (const std::string& line : readLines(file)) {
    // Without a "#", find gives npos and substr keeps the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    entries.insert(entries.end(), std::istream_iterator<std::string>(in), {});
  }
  return entries;
}

void writeLines(const std::filesystem::path& file, const Words& lines) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  std::ranges::copy(lines, std::ostream_iterator<std::string>(out, "\n"));
  // The flush brings out errors still hidden in the buffer, and a file that did not open fails
  // here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

Words fromLatin1(Words words) {
  for (std::string& word : words) {
    std::string utf8;
    for (const unsigned char byte : word) {
      // A byte from 0x80 up becomes two: å is 0xE5, which gives 0xC3 and then 0xA5.
      if (byte >= 0x80) utf8 += static_cast<char>(0xC0 | byte >> 6);
      utf8 += static_cast<char>(byte >= 0x80 ? 0x80 | (byte & 0x3F) : byte);
    }
    word = std::move(utf8);
  }
  return words;
}

Words asCardWords(const Words& entries, rules::Language language) {
  const CardFor cardFor = cardsOf(language);
  Words words;
  for (const std::string& entry : entries) {
    auto word = spell(entry, cardFor);
    // Letters are counted, not bytes, so a lone Ö is dropped although it takes two bytes.
    if (word && base::countLetters(*word) >= 2) words.push_back(std::move(*word));
  }
  // unique removes only neighbouring repeats, and gatherVocabulary searches these lists by halves,
  // so both need the sorting.
  std::ranges::sort(words);
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

}  // namespace quillori::tools
