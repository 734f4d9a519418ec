/*
 * Has contact sheets made from a folder of pictures, and treats a result of zero as a failure, so
 * an empty folder does not pass for success.
 */
#include <cstdlib>
#include <exception>

#include <fmt/core.h>

#include "pictures/ContactSheet.hpp"

int main(int argc, char** argv) try {
  if (argc != 3) {
    fmt::print(stderr, "Usage: quillori-contact-sheet IMAGES_DIR OUT_DIR\n");
    return EXIT_FAILURE;
  }
  if (quillori::tools::writeContactSheets(argv[1], argv[2]) > 0) return EXIT_SUCCESS;
  fmt::print(stderr, "error: there are no pictures in {}\n", argv[1]);
  return EXIT_FAILURE;
} catch (const std::exception& error) {
  fmt::print(stderr, "error: {}\n", error.what());
  return EXIT_FAILURE;
}
