/*
 * Starts other programs as child processes and learns about them through pipes, /proc and their
 * exit status. A Display has to be made first, since it sets the environment that later children
 * inherit. launch gives its child the writing end of a pipe, waits there for the time of the first
 * frame, takes the measurements in turn, and then sees the child to its end, by force if need be.
 */
#include "Launch.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillori::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// Starts a program; the file descriptors in `kept` stay open in it. What a quiet one says is of no interest.
pid_t start(const std::vector<std::string>& arguments, const std::vector<int>& kept, bool quiet = true) {
  // The parent leaves here; everything below runs in the child alone.
  const pid_t child = fork();
  if (child != 0) return child;
  for (const int fd : kept) {
    // The pipes are made to close on exec. Lifting that in the child alone keeps them out of every
    // other program started.
    fcntl(fd, F_SETFD, 0);
  }
  const int nothing = open("/dev/null", O_WRONLY);
  dup2(nothing, STDOUT_FILENO);
  if (quiet) dup2(nothing, STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  // Reached only when the program could not be started. Unlike exit, it leaves the parent's copied
  // output buffers and exit handlers alone.
  _exit(127);
}

/// User and system time of the whole process, in seconds.
double cpuSeconds(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The name in brackets may hold spaces; the fields after it are the 14th and 15th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  // The text now begins with the third field, so the count does too. With 100 ticks to a second,
  // 150 of user and 50 of system time make 2 seconds.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Whether it ended well, once it has ended within that time.
std::optional<bool> awaitEnd(pid_t process, rusage& usage, std::chrono::milliseconds patience) {
  int status = 0;
  for (const auto deadline = Clock::now() + patience;;) {
    // Asks without blocking, at least once even with no patience. Success also reaps the process
    // and fills `usage`; an empty answer means that it still runs, false that it ended badly.
    if (wait4(process, &status, WNOHANG, &usage) == process)
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

Display::Display() {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) == 0) {
    server_ = start(
        {"Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        {pipe[1]});
    // With our copy of the writing end closed, a server that dies at once ends the pipe, and the
    // wait below stops early instead of lasting its full ten seconds.
    close(pipe[1]);
    pollfd ready{pipe[0], POLLIN, 0};
    char number[16] = {};
    if (poll(&ready, 1, 10000) == 1 && read(pipe[0], number, sizeof number - 1) > 0) {
      const std::string display = ":" + std::to_string(std::atoi(number));
      setenv("DISPLAY", display.c_str(), 1);
      name_ = "Xvfb " + display;
    } else {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
      server_ = 0;
    }
    close(pipe[0]);
  }
  if (server_ == 0 && std::getenv("DISPLAY")) name_ = std::string("DISPLAY ") + std::getenv("DISPLAY");
  if (name_.empty()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    name_ = "offscreen";
  }
}

Display::~Display() {
  if (server_ == 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

bool run(const std::vector<std::string>& arguments) {
  const pid_t process = start(arguments, {}, false);
  int status = 0;
  return waitpid(process, &status, 0) == process && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Launched launch(const Launch& launch) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) return {};
  setenv("QUILLORI_FIRST_FRAME_FD", std::to_string(pipe[1]).c_str(), 1);
  setenv("LD_PRELOAD", (programFolder() / "first_frame.so").c_str(), 1);
  const Clock::time_point started = Clock::now();
  const pid_t process = start(launch.arguments, {pipe[1]});
  // The child has its copy of the environment by now; left set, the library would also be loaded
  // into whatever a measurement's `lead` runs.
  unsetenv("LD_PRELOAD");
  close(pipe[1]);

  Launched launched;
  pollfd frame{pipe[0], POLLIN, 0};
  std::int64_t presented = 0;
  if (poll(&frame, 1, 60000) == 1 && read(pipe[0], &presented, sizeof presented) == sizeof presented) {
    // The child sends nanoseconds of the steady clock, which on Linux all processes share, so the
    // two times can be subtracted.
    const Clock::time_point at{std::chrono::nanoseconds(presented)};
    launched.firstFrame = at - started;
  }
  close(pipe[0]);

  rusage usage{};
  for (const Measurement& measurement : launch.measurements) {
    if (!launched.firstFrame || (measurement.lead && !measurement.lead(process))) {
      // An empty entry keeps the shares in step with the measurements, so callers can look them up
      // by index.
      launched.cpuShares.emplace_back();
      continue;
    }
    std::this_thread::sleep_for(measurement.settle);
    const double before = cpuSeconds(process);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(measurement.measureFor);
    const double after = cpuSeconds(process);
    // Divided by the time that really passed, as a sleep may overrun: 0.25 s of processor time
    // over 10 s is 0.025.
    launched.cpuShares.emplace_back((after - before) /
                                    std::chrono::duration<double>(Clock::now() - from).count());
  }
  std::optional<bool> ended = awaitEnd(process, usage, launch.runFor);
  if (!ended) {
    // As closing the window does.
    kill(process, SIGTERM);
    ended = awaitEnd(process, usage, std::chrono::seconds(5));
  }
  if (!ended) {
    kill(process, SIGKILL);
    wait4(process, nullptr, 0, &usage);
  }
  launched.endedWell = ended.value_or(false);
  // Linux counts the peak in kilobytes: 204800 becomes 200 MB.
  launched.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
  return launched;
}

}  // namespace quillori::bench
