/*
 * Splits, counts, sorts and recases UTF-8 text by its byte patterns, without decoding code points.
 * firstLetter finds where a character ends, lettersOf walks a text with it, and the functions that
 * split, shorten, sort or take away letters build on that walk. The views that lettersOf gives
 * point into its argument, so they are copied into new strings before they are returned.
 */
#include "base/Utf8.hpp"

#include <algorithm>
#include <bit>

namespace quillori::base {
namespace {

/// The accented Latin-1 letters all begin with this byte. Their second bytes differ by case as ASCII's do.
constexpr char kAccentedLead = '\xC3';
constexpr int kCaseDistance = 'a' - 'A';

bool isContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool isLead(char byte) {
  return static_cast<unsigned char>(byte) >= 0xC0;
}

std::vector<std::string_view> lettersOf(std::string_view text) {
  std::vector<std::string_view> letters;
  letters.reserve(text.size());
  while (!text.empty()) {
    const std::string_view letter = firstLetter(text);
    // firstLetter hands back a stray continuation byte as a letter of its own; dropping it here
    // keeps the number of letters equal to countLetters.
    if (!isContinuation(letter.front())) letters.push_back(letter);
    text.remove_prefix(letter.size());
  }
  return letters;
}

std::string joined(const std::vector<std::string_view>& letters) {
  std::string text;
  for (const std::string_view letter : letters) {
    text += letter;
  }
  return text;
}

/// Whether `byte`, following `previous`, ends a capital. The multiplication sign sits among the accented
/// ones.
bool endsCapital(char previous, int byte) {
  // `byte` is an int because the caller's shift can take it below zero, where a char could wrap
  // into the range.
  if (previous == kAccentedLead) return byte >= 0x80 && byte <= 0x9E && byte != 0x97;
  return byte >= 'A' && byte <= 'Z';
}

/// Moves by `shift` every letter whose capital lies `toCapital` away.
std::string changeCase(std::string_view text, int toCapital, int shift) {
  std::string changed(text);
  char previous = 0;
  for (char& byte : changed) {
    const int value = static_cast<unsigned char>(byte);
    // For upperCase, "ä" is C3 A4: A4 - 20 = 84 lies in the range, so the byte becomes 84, "Ä".
    // "÷" (C3 B7) would land on 97 and stays as it is.
    if (endsCapital(previous, value + toCapital)) byte = static_cast<char>(value + shift);
    previous = byte;
  }
  return changed;
}

}  // namespace

std::vector<std::string> splitUtf8Letters(std::string_view text) {
  const auto letters = lettersOf(text);
  return {letters.begin(), letters.end()};
}

bool isValidUtf8(std::string_view text) {
  int awaited = 0;
  for (const char byte : text) {
    const int leadingOnes = std::countl_one(static_cast<unsigned char>(byte));
    // One leading 1 marks a continuation byte, which must come exactly when one is awaited. In
    // "Ö", C3 has two and awaits one byte; 96 has one and brings the count back to 0.
    if ((leadingOnes == 1) != (awaited > 0) || leadingOnes > 4) return false;
    awaited = awaited > 0 ? awaited - 1 : std::max(leadingOnes - 1, 0);
  }
  return awaited == 0;
}

std::size_t countLetters(std::string_view text) {
  return text.size() - std::ranges::count_if(text, isContinuation);
}

std::string_view firstLetter(std::string_view text) {
  std::size_t size = 1;
  while (size < text.size() && isLead(text.front()) && isContinuation(text[size]))
    ++size;
  return text.substr(0, size);
}

std::string firstLetters(std::string_view text, std::size_t count) {
  auto letters = lettersOf(text);
  letters.resize(std::min(count, letters.size()));
  return joined(letters);
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
  // text[maxBytes] is the first byte left out; while it is a continuation, the cut lies inside a
  // character. "aÖ" cut to 2 bytes steps back to 1 and gives "a".
  while (maxBytes > 0 && maxBytes < text.size() && isContinuation(text[maxBytes]))
    --maxBytes;
  return std::string(text.substr(0, maxBytes));
}

std::string sortLetters(std::string_view text) {
  auto letters = lettersOf(text);
  std::ranges::sort(letters);
  return joined(letters);
}

std::optional<std::string> withoutLetters(std::string text, std::string_view letters) {
  for (const std::string_view letter : lettersOf(letters)) {
    // Each find sees the text after the earlier removals, so repeated letters need as many
    // occurrences: "ABA" less "AA" leaves "B".
    const std::size_t at = text.find(letter);
    if (at == std::string::npos) return std::nullopt;
    text.erase(at, letter.size());
  }
  return text;
}

std::string upperCase(std::string_view text) {
  // The byte is tested where its capital would be, then moved there; lowerCase tests the byte
  // itself.
  return changeCase(text, -kCaseDistance, -kCaseDistance);
}

std::string lowerCase(std::string_view text) {
  return changeCase(text, 0, kCaseDistance);
}

std::string upperCaseAscii(std::string_view text) {
  std::string changed(text);
  for (char& byte : changed) {
    if (byte >= 'a' && byte <= 'z') byte -= kCaseDistance;
  }
  return changed;
}

}  // namespace quillori::base
