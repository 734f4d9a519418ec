#pragma once

#include "rules/Dictionary.hpp"
#include "rules/WordUnit.hpp"

/// The search behind the Word of God.
namespace quillori::rules::bestWordSearch {

/// The piles that spell the dictionary's best word, in reading order; empty when there is none. A word is
/// tried with its first combination only (see firstCombination), laid out greedily. Throws a DictionaryError
/// when the dictionary cannot be read.
WordUnits wordOfGod(std::span<const WordUnit> units, const Dictionary& dictionary);

}  // namespace quillori::rules::bestWordSearch
