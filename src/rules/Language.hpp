#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace quillori::rules {

enum class Language { English, Dutch, Swedish, French, Brazilian, Italian, German, Spanish, Indonesian };

/// Every match language, in the order of the menus.
inline constexpr std::array kLanguages = {Language::English, Language::Dutch,     Language::Swedish,
                                          Language::French,  Language::Brazilian, Language::Italian,
                                          Language::German,  Language::Spanish,   Language::Indonesian};

/// The languages that have a dictionary and a deck. The others are listed as coming.
inline constexpr std::array kPlayableLanguages = {Language::English, Language::Dutch, Language::Swedish,
                                                  Language::Indonesian};

bool isPlayable(Language language);

/// The code used on the wire and in file names: "EN", "NL", "SE", "FR", "BR", "IT", "DE", "ES" or "ID".
std::string_view codeOf(Language language);
std::optional<Language> languageOf(std::string_view code);

/// What a wild card reads until it is given a letter.
inline constexpr std::string_view kWildLetter = "quil";
inline constexpr int kWildPoints = 5;

/// One kind of card in a language.
struct LetterCard {
  std::string_view letter;
  int value = 0;
};

/// A language's alphabet with its points: A to Z, then its own letters, then the wild card.
std::span<const LetterCard> letterCards(Language language);

/// Nothing when the language has no such card.
std::optional<int> pointsOf(Language language, std::string_view letter);

}  // namespace quillori::rules
