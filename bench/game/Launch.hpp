#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillori::bench {

/// A display for the programs that follow: a virtual one of our own when Xvfb is at hand, else the one that
/// is set, else none, in which case SDL draws off screen.
class Display {
 public:
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// "Xvfb :3", "DISPLAY :0" or "offscreen".
  const std::string& name() const { return name_; }

 private:
  int server_ = 0;
  std::string name_;
};

struct Launch {
  std::vector<std::string> arguments;
  /// From the first frame on. Then the program is asked to close, unless it has already ended by itself.
  std::chrono::milliseconds runFor{0};
  /// Whose CPU time is measured: this long after the first frame, for so long.
  std::chrono::milliseconds settle{0};
  std::chrono::milliseconds measureFor{0};
};

struct Launched {
  std::optional<std::chrono::duration<double, std::milli>> firstFrame;
  double peakMegabytes = 0;
  /// Of one core, while measured.
  double cpuShare = 0;
  bool endedWell = false;
};

/// Starts a program with the first-frame library preloaded, and watches it until it ends.
Launched launch(const Launch& launch);

/// Where this program and its neighbours lie.
std::filesystem::path programFolder();

}  // namespace quillori::bench
