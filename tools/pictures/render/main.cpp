/*
 * Runs the picture build from three command-line paths, copying the animations before drawing, and
 * turns exceptions and failed pictures into lines on stderr and a failing exit code.
 */
#include <cstdlib>
#include <exception>

#include <fmt/core.h>

#include "pictures/Resources.hpp"

int main(int argc, char** argv) try {
  using namespace quillori::tools;
  if (argc != 4) {
    fmt::print(stderr, "Usage: quillori-pictures ART_DIR RESOURCE_DIR LEDGER_FILE\n");
    return EXIT_FAILURE;
  }
  const PictureFolders folders{.art = argv[1], .resources = argv[2], .ledger = argv[3]};
  copyAnimations(folders);
  const PictureReport report = makePictures(folders);
  // Failed pictures arrive as messages rather than exceptions, so one run can report several.
  for (const std::string& error : report.errors) {
    fmt::print(stderr, "error: {}\n", error);
  }
  return report.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  fmt::print(stderr, "error: {}\n", error.what());
  return EXIT_FAILURE;
}
