/*
 * Gives tests a data directory of their own and, where one is wanted, the server program running
 * on it as a child process. The child is told only its port, 0, and the data directory, so the
 * seed, the raised limits and the password cost in the options do not reach it. It announces its
 * real port in its first line of output, which the constructor waits for. An Installation must
 * outlive the processes started on it, since its destructor removes their data.
 */
#include "server/support/Installation.hpp"

#include <array>
#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/Secrets.hpp"

namespace quillori::test {
namespace {

std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Reads one byte at a time up to the newline. End of file ends the line too, so a child that dies
// silently yields an empty string.
std::string readLine(int descriptor) {
  std::string line;
  for (char c = 0; read(descriptor, &c, 1) == 1 && c != '\n';) {
    line += c;
  }
  return line;
}

}  // namespace

Installation::Installation()
    : options_{.port = 0,
               .dataDirectory =
                   std::filesystem::temp_directory_path() / ("quillori-server-" + server::randomHex(12)),
               .resourceDirectory = programFolder().parent_path() / "share/quillori",
               .seed = 1,
               .passwordCost = server::kCheapPasswordCost} {
  options_.settings = server::readSettings(options_.resourceDirectory / "settings.toml");
  // Tests sign in and reset passwords far more often than people do, all from one address.
  auto& limits = options_.settings.limits;
  limits.addressBurst = limits.addressFailureBurst = limits.accountBurst = 1000;
}

Installation::~Installation() {
  std::error_code ignored;
  std::filesystem::remove_all(options_.dataDirectory, ignored);
}

CasualPlayer Installation::casualPlayer(rules::Language language) const {
  return CasualPlayer(
      {rules::builtDictionaryPath(options_.resourceDirectory, language), options_.settings.dictionaryKey});
}

ServerProcess::ServerProcess(const Installation& installation, rlim_t descriptors, rlim_t softDescriptors,
                             const std::filesystem::path& log) {
  const auto program = programFolder() / "quillori-server";
  if (!log.empty()) std::filesystem::create_directories(log.parent_path());
  std::array<int, 2> output;
  if (pipe2(output.data(), O_CLOEXEC) != 0 || (id_ = fork()) < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot start the server");
  }
  if (id_ == 0) {
    // This outlasts the exec, so the server dies with the thread that started it even if no
    // destructor runs.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output[1], STDOUT_FILENO);
    if (!log.empty()) {
      const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(1);
    }
    if (descriptors) {
      // The soft limit comes first: 100 and 20 give {20, 100}, and 100 alone gives {100, 100}.
      const rlimit files{softDescriptors ? softDescriptors : descriptors, descriptors};
      setrlimit(RLIMIT_NOFILE, &files);
    }
    execl(program.c_str(), program.c_str(), "--port", "0", "--data",
          installation.options().dataDirectory.c_str(), nullptr);
    _exit(1);
  }
  // If the parent kept this end open, reading from a dead child would never reach the end of file.
  close(output[1]);
  const auto announcement = readLine(output[0]);
  close(output[0]);
  if (announcement.empty()) throw std::runtime_error("the server did not start");
  port_ = std::stoi(announcement.substr(announcement.rfind(':') + 1));
}

ServerProcess::~ServerProcess() {
  kill(id_, SIGKILL);
  // Waiting reaps the child, so it is gone before its data directory can be removed.
  waitpid(id_, nullptr, 0);
}

}  // namespace quillori::test
