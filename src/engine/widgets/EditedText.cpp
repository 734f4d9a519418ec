/*
 * Keeps a text as a list of UTF-8 characters, one string each, with the caret as an index into it,
 * so that deleting and stepping work on whole characters. New text comes in through insert(),
 * which splits and filters it; assign() empties the list and then uses it too.
 */
#include "engine/widgets/EditedText.hpp"

#include <algorithm>
#include <bit>

namespace quillori::engine {
namespace {

/// Keeps an unlimited field responsive when a whole document is pasted into it.
constexpr std::size_t kLongestText = 2000;

/// The length in bytes of the character that the text begins with, or 0 when that is malformed.
std::size_t characterLength(std::string_view text) {
  // The least code that needs each length. The bytes C0 80 decode to 0, which is below 0x80, so
  // that overlong form is refused.
  constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  const unsigned char lead = text.front();
  // The leading one bits give the length: E2 is 1110 0010, so three bytes, and the mask 0x7F >> 3
  // leaves its payload, 2.
  const std::size_t length = std::countl_one(lead);
  if (length == 0) return 1;
  if (length == 1 || length > 4 || length > text.size()) return 0;

  char32_t code = lead & (0x7F >> length);
  for (const char byte : text.substr(1, length - 1)) {
    if ((byte & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code >= kLeastOfLength[length] && code <= 0x10FFFF && !surrogate ? length : 0;
}

bool isControl(unsigned char byte) {
  return byte < ' ' || byte == 0x7F;
}

}  // namespace

std::string EditedText::text() const {
  std::string text;
  for (const std::string& character : characters_) {
    text += character;
  }
  return text;
}

void EditedText::assign(std::string_view text) {
  characters_.clear();
  caret_ = 0;
  insert(text);
}

void EditedText::insert(std::string_view text) {
  while (!text.empty() && characters_.size() < (maxLength_ > 0 ? maxLength_ : kLongestText)) {
    std::string character(text.substr(0, characterLength(text)));
    // A malformed character comes out empty; one byte is skipped, and reading resumes at the next.
    text.remove_prefix(std::max<std::size_t>(character.size(), 1));
    // Must precede the test for controls, which would drop tabs and line breaks. Of a "\r\n" only
    // the "\n" remains, so it counts once.
    if (character == "\t" || (character == "\n" && !multiline_)) character = " ";
    if (character.empty() || (isControl(character.front()) && character != "\n")) continue;
    characters_.insert(characters_.begin() + caret_++, std::move(character));
  }
}

void EditedText::press(Key key) {
  switch (key) {
    case Key::Backspace:
      if (caret_ > 0) characters_.erase(characters_.begin() + --caret_);
      break;
    case Key::Delete:
      if (caret_ < characters_.size()) characters_.erase(characters_.begin() + caret_);
      break;
    case Key::Left:
      if (caret_ > 0) --caret_;
      break;
    case Key::Right: moveCaret(caret_ + 1); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = characters_.size(); break;
    default: break;
  }
}

void EditedText::moveCaret(std::size_t caret) {
  caret_ = std::min(caret, characters_.size());
}

}  // namespace quillori::engine
