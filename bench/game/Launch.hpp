#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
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

/// A stretch of time over which the program's use of the processor is measured.
struct Measurement {
  /// What leads the program there, given its process number: false when that fails. None stays where it is.
  std::function<bool(int)> lead;
  /// Once there, or after the first frame, it is left alone for so long, and then measured for so long.
  std::chrono::milliseconds settle{0};
  std::chrono::milliseconds measureFor{0};
};

struct Launch {
  std::vector<std::string> arguments;
  /// From the first frame on, or from the last measurement's end. Then the program is asked to close,
  /// unless it has already ended by itself.
  std::chrono::milliseconds runFor{0};
  /// One after the other.
  std::vector<Measurement> measurements;
};

struct Launched {
  std::optional<std::chrono::duration<double, std::milli>> firstFrame;
  double peakMegabytes = 0;
  /// Of one core, for each measurement in turn; absent where the program could not be led.
  std::vector<std::optional<double>> cpuShares;
  bool endedWell = false;
};

/// Starts a program with the first-frame library preloaded, and watches it until it ends.
Launched launch(const Launch& launch);

/// Runs a program to its end; true when it ends well.
bool run(const std::vector<std::string>& arguments);

/// Where this program and its neighbours lie.
std::filesystem::path programFolder();

}  // namespace quillori::bench
