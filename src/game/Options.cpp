/*
 * Turns the command line into Options with CLI11. The defaults are filled in first and the parser
 * writes into the same variables, so an option that is not given keeps its default. Only after
 * parsing is the device's name looked up and the server's address checked.
 */
#include "game/Options.hpp"

#include <algorithm>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/Settings.hpp"
#include "engine/Files.hpp"
#include "server/Server.hpp"

namespace quillori {

std::optional<Options> readOptions(std::vector<std::string> arguments) {
  Options options{.dataDirectory = server::defaultDataDirectory().parent_path() / "quillori",
                  .settingsFile = engine::installedResources() / "settings.toml"};
  std::vector<std::string> deviceNames;
  for (const engine::Device& device : engine::devices()) {
    deviceNames.emplace_back(device.name);
  }
  // The first device is the default, so there must be at least one.
  std::string deviceName = deviceNames.front();

  CLI::App command("Quillori, a word game for two. The mouse is the finger, and Escape the back key.",
                   "quillori");
  // Has to come before the options are added, since each takes over these defaults when it is
  // created.
  command.option_defaults()->always_capture_default();
  command.add_option("--device", deviceName, "The phone or tablet that the window behaves as")
      ->check(CLI::IsMember(deviceNames));
  command
      .add_option("--data", options.dataDirectory,
                  "Where the player's files are kept; a second directory is a second player")
      ->type_name("DIR");
  command.add_option("--server", options.serverUrl, "The services to use, instead of the local ones")
      ->type_name("URL");
  command.add_option("--settings", options.settingsFile, "The settings file")->type_name("FILE");
  try {
    // The parser takes its arguments last to first.
    std::ranges::reverse(arguments);
    command.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so it has to be caught first, or a request for help
    // would be reported as an error.
    fmt::print("{}", command.help());
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(fmt::format("{} (--help lists the options)", error.what()));
  }

  // The result can be dereferenced unchecked: IsMember lets through only names from the device
  // list, and the default is one of them.
  options.device = *engine::findDevice(deviceName);
  if (options.serverUrl) options.serverUrl = checkedUrl(*options.serverUrl);
  return options;
}

}  // namespace quillori
