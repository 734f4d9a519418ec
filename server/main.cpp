/*
 * Starts the server from the command line and the settings file, then sleeps until SIGINT or
 * SIGTERM. An exception on the way is printed and ends the program with status 1.
 */
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "server/Server.hpp"

int main(int argc, char** argv) try {
  using namespace quillori::server;

  // Found from the program's own path, not the working directory: /opt/bin/quillori-server gives
  // /opt/share/quillori.
  const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  Options options{.dataDirectory = defaultDataDirectory(),
                  .resourceDirectory = programs.parent_path() / "share/quillori"};
  auto settingsFile = options.resourceDirectory / "settings.toml";

  CLI::App command(
      "Runs Quillori's local services: accounts, matches, relay, push, store and social network.");
  // Options copy these defaults when they are added, so this must come before them.
  command.option_defaults()->always_capture_default();
  command.add_option("--host", options.host, "The address to listen on");
  command.add_option("--port", options.port, "The port to listen on; 0 takes any free one");
  command.add_option("--data", options.dataDirectory, "Where the database and the outbox are kept");
  command.add_option("--settings", settingsFile, "The settings file");
  CLI11_PARSE(command, argc, argv);
  // Read only now, since --settings may have changed the path.
  options.settings = readSettings(settingsFile);

  // Blocked before the server's thread exists, so that only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const Server server(options);
  fmt::print("Quillori's services are at {}\nTheir data is in {}\n", server.url(),
             options.dataDirectory.string());
  // Into a pipe, the text would otherwise stay buffered while the program waits.
  std::fflush(stdout);
  int signal = 0;
  // sigwait gives 0 on success, which becomes the exit status; the server is destroyed on the way
  // out.
  return sigwait(&stopSignals, &signal);
} catch (const std::exception& error) {
  fmt::print(stderr, "quillori-server: {}\n", error.what());
  return 1;
}
