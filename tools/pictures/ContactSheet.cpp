/*
 * Packs scaled pictures into rows from left to right and starts a new page when a cell no longer
 * fits below. Cells gather in a list until finishPage hands them to writePage, which draws
 * background and captions as one SVG and then pastes the pictures on top. The files come sorted,
 * so the same pictures give the same pages.
 */
#include "pictures/ContactSheet.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "pictures/Bitmap.hpp"
#include "pictures/Files.hpp"

namespace quillori::tools {
namespace {

constexpr int kPageWidth = 1800;
constexpr int kPageHeight = 1400;
constexpr int kGap = 10;
constexpr int kCaptionHeight = 14;
constexpr int kLetterWidth = 5;
constexpr double kScale = 0.5;
constexpr double kLongestSide = 360;

struct Cell {
  Bitmap bitmap;
  std::string caption;
  double scale = 1;
  int x = 0;
  int y = 0;

  // A long caption widens the cell, at an assumed kLetterWidth pixels per letter.
  int width() const { return std::max<int>(bitmap.width * scale, caption.size() * kLetterWidth); }
  int height() const { return static_cast<int>(bitmap.height * scale) + kCaptionHeight; }
};

Cell readCell(const std::filesystem::path& file) {
  Cell cell{.bitmap = Bitmap::load(file), .caption = file.stem().string()};
  // A picture of 1440 by 800 gets min(0.5, 360 / 1440) = 0.25 and takes 360 by 200 pixels; one of
  // 200 by 100 is merely halved.
  cell.scale = std::min(kScale, kLongestSide / std::max(cell.bitmap.width, cell.bitmap.height));
  return cell;
}

void writePage(const std::vector<Cell>& cells, const std::filesystem::path& file) {
  std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}"
      font-family="Carlito" font-size="11" fill="#10282E"><rect width="{0}" height="{1}" fill="#8FC4C4"/>)",
                                kPageWidth, kPageHeight);
  for (const Cell& cell : cells) {
    // CDATA lets a name hold & or < without breaking the SVG.
    svg += fmt::format(R"(<text x="{}" y="{}"><![CDATA[{}]]></text>)", cell.x, cell.y + cell.height() - 3,
                       cell.caption);
  }
  Bitmap page = Bitmap::render(svg + "</svg>", kPageWidth, kPageHeight);
  for (const Cell& cell : cells) {
    page.paste(cell.bitmap, cell.x, cell.y, cell.scale);
  }
  page.save(file);
}

}  // namespace

int writeContactSheets(const std::filesystem::path& images, const std::filesystem::path& out) {
  int pages = 0;
  std::vector<Cell> cells;
  const auto finishPage = [&] {
    writePage(cells, out / fmt::format("contact-sheet-{}.png", ++pages));
    cells.clear();
  };

  int x = kGap;
  int y = kGap;
  int nextRow = kGap;
  for (const auto& file : filesBelow(images, {".png", ".jpg"})) {
    Cell cell = readCell(file);
    if (x + cell.width() > kPageWidth) {
      x = kGap;
      y = nextRow;
    }
    // A tall picture can also end the page in the middle of a row. On an empty page this is never
    // true, as a cell is at most 374 pixels high.
    if (y + cell.height() > kPageHeight) {
      finishPage();
      x = y = nextRow = kGap;
    }
    cell.x = x;
    cell.y = y;
    x += cell.width() + kGap;
    nextRow = std::max(nextRow, y + cell.height() + kGap);
    cells.push_back(std::move(cell));
  }
  if (!cells.empty()) finishPage();
  return pages;
}

}  // namespace quillori::tools
