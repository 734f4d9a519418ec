#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace quillori::test {

/// Answers each request, on a thread of its own, with whatever bytes a function makes of it, and hangs up.
/// For no bytes it keeps the caller waiting instead.
class LoopbackServer {
 public:
  /// Gets the whole request as it came.
  using Handler = std::function<std::string(const std::string& request)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();

  std::string url(const std::string& path = "/") const;
  int served() const { return served_; }

  /// A well-formed reply.
  static std::string reply(int status, const std::string& body, const std::string& headers = "");

 private:
  void serve();

  Handler handler_;
  int listener_;
  int port_ = 0;
  std::atomic<int> served_ = 0;
  std::thread thread_;
};

}  // namespace quillori::test
