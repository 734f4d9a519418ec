#include "game/LocalServices.hpp"

#include <charconv>

#include "engine/Files.hpp"

namespace quillori {
namespace {

std::optional<std::uint16_t> loopbackPort(std::string_view url) {
  for (const std::string_view start : {"http://127.0.0.1:", "http://localhost:"}) {
    if (!url.starts_with(start)) continue;
    std::uint16_t port = 0;
    const char* const end = url.data() + url.size();
    if (std::from_chars(url.data() + start.size(), end, port).ptr == end && port != 0) return port;
  }
  return std::nullopt;
}

}  // namespace

LocalServices::LocalServices(std::string_view url, const std::filesystem::path& settingsFile,
                             const std::filesystem::path& dataDirectory) {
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
  try {
    server_.emplace(*options_);
  } catch (const server::PortBusy&) {
    // Whoever listens there serves this game too.
  }
}

}  // namespace quillori
