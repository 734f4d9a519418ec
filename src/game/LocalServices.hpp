#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/Server.hpp"

namespace quillori {

/// Runs the services inside the game when their address is on this computer and nothing else listens there.
/// A window that found others serving there takes over from them only with the database that they kept, so
/// that nobody finds themselves in another account when the first window closes.
class LocalServices {
 public:
  static constexpr std::chrono::seconds kWatchInterval{2};

  /// Throws std::runtime_error for a settings file or a data directory that the services cannot use.
  LocalServices(std::string_view url, const std::filesystem::path& settingsFile,
                const std::filesystem::path& dataDirectory);

  bool running() const { return server_.has_value(); }
  /// Starts the services if the port is free and they would keep the same database. Called now and then, it
  /// lets a second player go on after the first, whose game ran them, has left.
  void takeOver();

 private:
  /// Absent for an address elsewhere.
  std::optional<server::Options> options_;
  std::string url_;  ///< For the message that it is not taken over.
  std::optional<server::Server> server_;
  /// Until others are found serving at the address, this window may start the services itself.
  bool mayStart_ = true;
  /// Whether the others have been asked which database they keep. They are asked once.
  bool asked_ = false;
};

}  // namespace quillori
