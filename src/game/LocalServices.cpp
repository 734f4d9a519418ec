/*
 * Decides whether this process runs the game's services itself, and starts them if so. The
 * constructor fills options_ only for a loopback address, and without them takeOver() does
 * nothing. takeOver() is made to be called repeatedly: it tries the port as long as mayStart_
 * holds, and the first time the port is busy it asks the server there which database it keeps.
 * That one answer settles mayStart_ for all later calls.
 */
#include "game/LocalServices.hpp"

#include <charconv>
#include <utility>

#include <fmt/core.h>

#include "engine/Files.hpp"

namespace quillori {
namespace {

/// They are asked on this computer, so an answer that takes longer will not come.
constexpr std::chrono::milliseconds kPatience{1000};

std::optional<std::uint16_t> loopbackPort(std::string_view url) {
  for (const std::string_view start : {"http://127.0.0.1:", "http://localhost:"}) {
    if (!url.starts_with(start)) continue;
    std::uint16_t port = 0;
    const char* const end = url.data() + url.size();
    // On overflow from_chars still reads all the digits but leaves port at 0, so the test against
    // 0 also turns away 70000.
    if (std::from_chars(url.data() + start.size(), end, port).ptr == end && port != 0) return port;
  }
  return std::nullopt;
}

}  // namespace

LocalServices::LocalServices(std::string_view url, const std::filesystem::path& settingsFile,
                             const std::filesystem::path& dataDirectory)
    : url_(url) {
  if (const auto port = loopbackPort(url)) {
    options_ = server::Options{.port = *port,
                               .dataDirectory = dataDirectory,
                               .resourceDirectory = engine::installedResources(),
                               .settings = server::readSettings(settingsFile)};
  }
  takeOver();
}

void LocalServices::takeOver() {
  if (!options_ || running()) return;
  if (mayStart_) {
    try {
      server_.emplace(*options_);
      return;
    } catch (const server::PortBusy&) {
      // Whoever listens there serves this game too, for now.
    }
  }
  if (std::exchange(asked_, true)) return;
  const auto served = server::servedDatabase(options_->port, kPatience);
  // No answer counts as a different database.
  mayStart_ = served && served == server::databaseIdentity(options_->dataDirectory);
  if (!mayStart_) {
    fmt::print(stderr,
               "quillori: the services at {} do not say that they keep the database in {}: this window "
               "plays with the accounts that they keep, and will not take them over when they stop\n",
               url_, options_->dataDirectory.string());
  }
}

}  // namespace quillori
