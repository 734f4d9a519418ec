/*
 * Brings the image files in line with the catalogue, drawing only those that are missing or whose
 * source has changed. makePictures reads the catalogue, the drawings and the old ledger, lets
 * threads run update picture by picture, and then writes the new ledger and removes pictures no
 * longer listed. The threads only read what they share and write to separate outcomes, so they
 * need no lock.
 */
#include "pictures/Resources.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <thread>

#include <fmt/core.h>

#include "pictures/Bitmap.hpp"
#include "pictures/Drawings.hpp"
#include "pictures/Files.hpp"

namespace quillori::tools {
namespace {

namespace fs = std::filesystem;

/// For each picture's path, the hash of what it was drawn from.
using Ledger = std::map<std::string, size_t>;

struct Outcome {
  size_t hash = 0;
  bool drawn = false;
  std::string error;
};

Ledger readLedger(const fs::path& file) {
  Ledger ledger;
  std::ifstream lines(file);
  // A missing file fails at the first read and gives an empty ledger, so everything is drawn
  // again.
  for (std::string path; lines >> std::quoted(path);) {
    lines >> ledger[path];
  }
  return ledger;
}

int toPixels(double units) {
  return std::max(1, static_cast<int>(std::lround(units * kPictureScale)));
}

Outcome update(const Picture& picture, const Drawings& drawings, const Ledger& ledger,
               const fs::path& images) {
  try {
    const std::string svg = drawings.expand(picture);
    // The pressed and grey looks are added after the SVG is drawn, so the hash has to include
    // them.
    const size_t hash = std::hash<std::string>()(fmt::format("{} {} {}", picture.pressed, picture.grey, svg));
    const auto known = ledger.find(picture.path);
    if (known != ledger.end() && known->second == hash && exists(images / picture.path))
      return {.hash = hash};

    Bitmap bitmap = Bitmap::render(svg, toPixels(picture.width), toPixels(picture.height));
    if (picture.pressed) bitmap.darken();
    if (picture.grey) bitmap.removeColour();
    bitmap.save(images / picture.path);
    return {.hash = hash, .drawn = true};
  } catch (const std::exception& error) {
    // The hash stays 0, so the next run tries again. An exception leaving a thread would end the
    // program.
    return {.error = fmt::format("{}: {}", picture.path, error.what())};
  }
}

void inParallel(size_t count, const auto& work) {
  // Declared before the threads, which join in their destructors, so it outlives them. Each index
  // is handed out once.
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> threads(std::max(1U, std::thread::hardware_concurrency()));
  for (std::jthread& thread : threads) {
    thread = std::jthread([&] {
      for (size_t index; (index = next++) < count;) {
        work(index);
      }
    });
  }
}

}  // namespace

PictureReport makePictures(const PictureFolders& folders) {
  const std::vector<Picture> pictures = readCatalogue(folders.art);
  const Drawings drawings(folders.art);
  const fs::path images = folders.resources / "images";
  Ledger previous = readLedger(folders.ledger);

  std::vector<Outcome> outcomes(pictures.size());
  inParallel(pictures.size(),
             [&](size_t index) { outcomes[index] = update(pictures[index], drawings, previous, images); });

  PictureReport report;
  // Opening empties the file, so the old ledger must have been read by now.
  std::ofstream ledger(folders.ledger);
  for (size_t index = 0; index < pictures.size(); ++index) {
    const Outcome& outcome = outcomes[index];
    ledger << std::quoted(pictures[index].path) << ' ' << outcome.hash << '\n';
    // Failed pictures are struck off too, which keeps their old image files.
    previous.erase(pictures[index].path);
    report.drawn += outcome.drawn;
    if (!outcome.error.empty()) report.errors.push_back(outcome.error);
  }
  for (const auto& [path, hash] : previous) {
    remove(images / path);
  }
  if (!ledger.flush()) report.errors.push_back("cannot write " + folders.ledger.string());
  return report;
}

void copyAnimations(const PictureFolders& folders) {
  const fs::path animations = folders.art / "animations";
  for (const fs::path& file : filesBelow(animations, {".json"})) {
    // Keeps the folders below animations: "animations/a/b.json" goes to "a/b.json" in the
    // resources.
    const fs::path target = folders.resources / file.lexically_relative(animations);
    create_directories(target.parent_path());
    copy_file(file, target, fs::copy_options::overwrite_existing);
  }
}

}  // namespace quillori::tools
