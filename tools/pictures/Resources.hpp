#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillori::tools {

/// Pixels for each content unit.
inline constexpr int kPictureScale = 3;

struct PictureFolders {
  std::filesystem::path art;
  std::filesystem::path resources;
  std::filesystem::path ledger;  ///< The file that remembers what each picture was last drawn from.
};

struct PictureReport {
  int drawn = 0;
  std::vector<std::string> errors;  ///< One for each picture that could not be made, naming it.
};

/// Brings images/ in the resources up to date with the catalogue, on all cores: draws what is new or has
/// changed and deletes what is no longer listed. Throws std::runtime_error if the sources cannot be read.
PictureReport makePictures(const PictureFolders& folders);

/// Copies the skeletons in art/animations/ to the same relative paths in the resources.
void copyAnimations(const PictureFolders& folders);

}  // namespace quillori::tools
