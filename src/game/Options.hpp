#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Device.hpp"

namespace quillori {

/// What the command line chooses.
struct Options {
  engine::Device device;
  std::filesystem::path dataDirectory;
  std::filesystem::path settingsFile;
  /// In place of the settings' server, and of the services that the game would run itself.
  std::optional<std::string> serverUrl;
};

/// Takes the arguments after the program's name. Answers nothing when they ask for the help, which it has
/// then printed. Throws std::runtime_error, saying what is wrong with them.
std::optional<Options> readOptions(std::vector<std::string> arguments);

}  // namespace quillori
