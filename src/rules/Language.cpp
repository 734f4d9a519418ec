/*
 * Maps each match language to its short code and to the cards of its alphabet. The alphabets are
 * put together at compile time from one of two base tables, to which a language's own letters and
 * the wild card are added. Points are found by a linear search of that alphabet, and the spans
 * handed out view constants that live as long as the program.
 */
#include "rules/Language.hpp"

#include <algorithm>

namespace quillori::rules {
namespace {

// Indexed by the enum's value, so the order must be that of `Language`: Swedish is 2 and gets
// "SE".
constexpr std::array<std::string_view, kLanguages.size()> kCodes = {"EN", "NL", "SE", "FR", "BR",
                                                                    "IT", "DE", "ES", "ID"};

constexpr auto kCommonLetters = std::to_array<LetterCard>(
    {{"A", 0}, {"B", 2}, {"C", 1}, {"D", 1}, {"E", 0}, {"F", 2}, {"G", 1}, {"H", 1}, {"I", 0},
     {"J", 4}, {"K", 3}, {"L", 1}, {"M", 2}, {"N", 1}, {"O", 0}, {"P", 1}, {"Q", 5}, {"R", 1},
     {"S", 1}, {"T", 1}, {"U", 0}, {"V", 3}, {"W", 2}, {"X", 4}, {"Y", 3}, {"Z", 4}});

// There is no Q and no X here, so `pointsOf` gives nothing for them in Indonesian.
constexpr auto kIndonesianLetters = std::to_array<LetterCard>(
    {{"A", 0}, {"B", 3}, {"C", 4}, {"D", 2}, {"E", 0}, {"F", 5}, {"G", 2}, {"H", 2},
     {"I", 0}, {"J", 3}, {"K", 0}, {"L", 1}, {"M", 1}, {"N", 0}, {"O", 3}, {"P", 2},
     {"R", 1}, {"S", 1}, {"T", 1}, {"U", 0}, {"V", 5}, {"W", 4}, {"Y", 3}, {"Z", 5}});

template <std::size_t BaseCount, typename... Extras>
constexpr auto alphabet(const std::array<LetterCard, BaseCount>& base, Extras... extras) {
  const std::array tail = {extras..., LetterCard{kWildLetter, kWildPoints}};
  // One place for each base card, each extra and the wild card: Swedish gets 26 + 3 + 1 = 30,
  // Indonesian 24 + 0 + 1 = 25.
  std::array<LetterCard, BaseCount + sizeof...(Extras) + 1> cards{};
  // The inner copy returns the place just after the last base card, where the tail goes on.
  std::ranges::copy(tail, std::ranges::copy(base, cards.begin()).out);
  return cards;
}

constexpr auto kPlain = alphabet(kCommonLetters);
constexpr auto kSwedish =
    alphabet(kCommonLetters, LetterCard{"Å", 3}, LetterCard{"Ä", 4}, LetterCard{"Ö", 5});
constexpr auto kBrazilian = alphabet(kCommonLetters, LetterCard{"Ã", 3});
constexpr auto kGerman = alphabet(kCommonLetters, LetterCard{"Ä", 6}, LetterCard{"Ö", 8}, LetterCard{"Ü", 6});
constexpr auto kSpanish = alphabet(kCommonLetters, LetterCard{"Ñ", 8});
constexpr auto kIndonesian = alphabet(kIndonesianLetters);

}  // namespace

bool isPlayable(Language language) {
  return std::ranges::find(kPlayableLanguages, language) != kPlayableLanguages.end();
}

std::string_view codeOf(Language language) {
  return kCodes[static_cast<std::size_t>(language)];
}

std::optional<Language> languageOf(std::string_view code) {
  // Compares exactly, so "en" finds nothing.
  const auto found = std::ranges::find(kLanguages, code, codeOf);
  return found == kLanguages.end() ? std::nullopt : std::optional(*found);
}

std::span<const LetterCard> letterCards(Language language) {
  switch (language) {
    case Language::Swedish: return kSwedish;
    case Language::Brazilian: return kBrazilian;
    case Language::German: return kGerman;
    case Language::Spanish: return kSpanish;
    case Language::Indonesian: return kIndonesian;
    default: return kPlain;
  }
}

std::optional<int> pointsOf(Language language, std::string_view letter) {
  const auto cards = letterCards(language);
  // The whole string must match a card: "quil" finds the wild card's 5, while "AB" finds nothing.
  const auto found = std::ranges::find(cards, letter, &LetterCard::letter);
  return found == cards.end() ? std::nullopt : std::optional(found->value);
}

}  // namespace quillori::rules
