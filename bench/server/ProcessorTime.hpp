#pragma once

#include <fstream>
#include <string>

#include <fmt/core.h>
#include <sys/types.h>
#include <unistd.h>

namespace quillori::test {

/// The processor time that a process has had, in seconds, as /proc gives it.
inline double processorSeconds(pid_t process) {
  std::ifstream stat(fmt::format("/proc/{}/stat", process));
  std::string field;
  for (int skipped = 0; skipped < 13; ++skipped) {
    stat >> field;
  }
  double user = 0, system = 0;
  stat >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace quillori::test
