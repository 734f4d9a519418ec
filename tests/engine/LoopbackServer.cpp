#include "engine/LoopbackServer.hpp"

#include <stdexcept>
#include <vector>

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillori::test {
namespace {

bool isWhole(const std::string& request) {
  constexpr std::string_view kLength = "Content-Length: ";
  const std::size_t head = request.find("\r\n\r\n");
  if (head == std::string::npos) return false;
  const std::size_t length = request.find(kLength);
  // Without the header find() gives npos, which is greater than head, so such a request ends at
  // its blank line.
  return length > head ||
         request.size() - head - 4 >= std::stoul(request.substr(length + kLength.size(), 12));
}

std::string readRequest(int connection) {
  std::string request;
  char block[4096];
  while (!isWhole(request)) {
    const ssize_t count = read(connection, block, sizeof block);
    if (count <= 0) break;
    request.append(block, count);
  }
  return request;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler)
    : handler_(std::move(handler)), listener_(socket(AF_INET, SOCK_STREAM, 0)) {
  // No port is set, so the system picks a free one, which getsockname() below writes into address.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, generic, &size) != 0) {
    throw std::runtime_error("Cannot listen on the loopback address");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
}

std::string LoopbackServer::url(const std::string& path) const {
  return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

std::string LoopbackServer::reply(int status, const std::string& body, const std::string& headers) {
  // Each line in headers must bring its own CRLF, since the blank line follows directly.
  return fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status,
                     body.size(), headers, body);
}

void LoopbackServer::serve() {
  std::vector<int> waiting;
  for (int connection; (connection = accept(listener_, nullptr, nullptr)) >= 0;) {
    const std::string answer = handler_(readRequest(connection));
    // Counted before the reply goes out, so a client that has its reply is already part of
    // served().
    ++served_;
    if (answer.empty()) {
      waiting.push_back(connection);
    } else {
      // MSG_NOSIGNAL keeps a client that has hung up from ending the process with SIGPIPE.
      send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(connection);
    }
  }
  for (const int connection : waiting) {
    close(connection);
  }
}

}  // namespace quillori::test
