#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quillori::data {

/// A text, its font size, and the width that it is scaled down to when it is drawn wider. A language gives
/// the words only; sizes and widths are the same for all, and are set in texts/Sizes.cpp.
struct TextRecord {
  TextRecord(const char* words) : text(words) {}
  TextRecord(std::string words) : text(std::move(words)) {}

  std::string text;
  float size = 16;
  float width = 280;
};

/// A fixed number of records: the lines of a label, or the captions of a row of elements.
template <std::size_t Count>
using Lines = std::array<TextRecord, Count>;

/// Lines that are drawn one under the other, however many there are.
using Paragraph = std::vector<TextRecord>;

}  // namespace quillori::data
