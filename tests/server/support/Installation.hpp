#pragma once

#include <cstdint>
#include <filesystem>

#include <sys/resource.h>
#include <sys/types.h>

#include "server/Server.hpp"
#include "server/support/Moves.hpp"

namespace quillori::test {

/// The built resources and settings, with a data directory that is removed at the end.
class Installation {
 public:
  Installation();
  Installation(const Installation&) = delete;
  ~Installation();

  const server::Options& options() const { return options_; }
  CasualPlayer casualPlayer(rules::Language language = rules::Language::English) const;

 private:
  server::Options options_;
};

/// The `quillori-server` program on a free port. It is killed at the end, with no chance to tidy up.
class ServerProcess {
 public:
  /// With this many file descriptors at most, when one is given, and at first `softDescriptors` if given.
  /// What it logs goes to `log` when one is given.
  explicit ServerProcess(const Installation& installation, rlim_t descriptors = 0, rlim_t softDescriptors = 0,
                         const std::filesystem::path& log = {});
  ServerProcess(const ServerProcess&) = delete;
  ~ServerProcess();

  std::uint16_t port() const { return port_; }
  pid_t id() const { return id_; }

 private:
  pid_t id_ = 0;
  std::uint16_t port_ = 0;
};

}  // namespace quillori::test
