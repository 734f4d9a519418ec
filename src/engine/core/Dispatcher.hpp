#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillori::engine {

/// Runs the application's handlers. It catches what they throw, and it frees what was closed or removed
/// inside one only when none is running any more.
class Dispatcher {
 public:
  void run(const std::function<void()>& handler);
  void keepUntilIdle(std::shared_ptr<void> object);
  /// Frees what has been kept. Only while no handler runs.
  void release();

  std::function<void(const std::string&)> onError;

 private:
  void report(const std::string& message);

  int depth_ = 0;
  bool reporting_ = false;
  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace quillori::engine
