#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillori::base {

/// The characters of a text. A continuation byte that follows no opening byte is dropped.
std::vector<std::string> splitUtf8Letters(std::string_view text);

/// Whether every byte belongs to a complete character.
bool isValidUtf8(std::string_view text);

/// The number of characters that splitUtf8Letters finds.
std::size_t countLetters(std::string_view text);

/// The first character; empty for an empty text.
std::string_view firstLetter(std::string_view text);

/// The first `count` characters, or the whole text when it is shorter.
std::string firstLetters(std::string_view text, std::size_t count);

/// The longest beginning that fits in `maxBytes` and does not end inside a character.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

/// The characters in ascending byte order, which puts "Ä", "Å" and "Ö" after "Z": "CAT" gives "ACT".
std::string sortLetters(std::string_view text);

/// `text` less one occurrence of each of `letters`; nothing when it lacks one.
std::optional<std::string> withoutLetters(std::string text, std::string_view letters);

/// Change the case of A to Z and of the accented Latin-1 letters, which covers the game's alphabets.
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

/// Changes a to z only.
std::string upperCaseAscii(std::string_view text);

}  // namespace quillori::base
