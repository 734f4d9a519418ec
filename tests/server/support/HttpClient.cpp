/*
 * Holds one blocking socket and reads HTTP replies from it. Bytes gather in `unread_`, from which
 * `receive()` cuts one whole reply at a time, so what arrives beyond it waits for the next call.
 * The checks for a reply or a closed connection take nothing from the socket, and may come between
 * a send and its receive.
 */
#include "server/support/HttpClient.hpp"

#include <array>
#include <stdexcept>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillori::test {
namespace {

// Applies to each wait for more bytes, not to a reply as a whole.
constexpr std::chrono::seconds kPatience{20};
constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::string_view kLengthHeader = "Content-Length: ";

}  // namespace

HttpClient::HttpClient(std::uint16_t port, const std::string& source)
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), host_(fmt::format("127.0.0.1:{}", port)) {
  sockaddr_in from{.sin_family = AF_INET};
  // The port is then chosen on connecting, which stays quick with many connections open.
  const int late = 1;
  setsockopt(socket_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
  const bool isBound =
      source.empty() || (inet_pton(AF_INET, source.c_str(), &from.sin_addr) == 1 &&
                         bind(socket_, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0);
  const sockaddr_in address{
      .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (!isBound || connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The error is saved before `close()`, which may change `errno`. The socket is closed here
    // because no destructor runs when a constructor throws.
    const std::system_error error(errno, std::generic_category(), "connect");
    close(socket_);
    throw error;
  }
}

HttpClient::~HttpClient() {
  close(socket_);
}

void HttpClient::sendBytes(std::string_view bytes) {
  // Without MSG_NOSIGNAL, writing to a connection that the server has closed would end the test
  // process with SIGPIPE.
  if (::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) {
    throw std::system_error(errno, std::generic_category(), "send");
  }
}

void HttpClient::send(std::string_view method, std::string_view target, std::string_view body,
                      std::string_view headers) {
  sendBytes(fmt::format("{} {} HTTP/1.1\r\nHost: {}\r\n{}Content-Length: {}\r\n\r\n{}", method, target, host_,
                        headers, body.size(), body));
}

bool HttpClient::hasReplyWithin(std::chrono::milliseconds time) const {
  pollfd wanted{.fd = socket_, .events = POLLIN};
  // Also true when the other side has closed the connection, so it does not promise that there are
  // bytes to read.
  return poll(&wanted, 1, static_cast<int>(time.count())) > 0;
}

bool HttpClient::isClosed() const {
  if (!unread_.empty() || !hasReplyWithin(std::chrono::milliseconds(0))) return false;
  char next = 0;
  // Peeking leaves the byte for `receive()`. A count of 0 means that the server has closed its
  // side.
  const auto count = recv(socket_, &next, 1, MSG_PEEK | MSG_DONTWAIT);
  return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

void HttpClient::readMore() {
  if (!hasReplyWithin(kPatience)) throw std::runtime_error("the server does not answer");
  std::array<char, 65536> bytes;
  const auto count = recv(socket_, bytes.data(), bytes.size(), 0);
  if (count <= 0) throw ConnectionClosed();
  unread_.append(bytes.data(), count);
}

HttpReply HttpClient::receive() {
  while (unread_.find(kEndOfHead) == unread_.npos) {
    readMore();
  }
  HttpReply reply{.head = unread_.substr(0, unread_.find(kEndOfHead) + kEndOfHead.size())};
  // From "HTTP/1.1 200 OK" this cuts " 200 OK" and what follows; `stoi` skips the space and stops
  // after 200.
  reply.status = std::stoi(reply.head.substr(reply.head.find(' ')));
  const auto lengthAt = reply.head.find(kLengthHeader);
  // A reply that states no length is taken to have no body.
  const auto length =
      lengthAt == reply.head.npos ? 0 : std::stoul(reply.head.substr(lengthAt + kLengthHeader.size()));
  while (unread_.size() < reply.head.size() + length) {
    readMore();
  }
  reply.body = unread_.substr(reply.head.size(), length);
  // Only this reply is removed; the start of a following one stays, and `isClosed()` and
  // `hasPartOfReply()` go by what is left.
  unread_.erase(0, reply.head.size() + length);
  ++replies_;
  return reply;
}

HttpReply HttpClient::get(std::string_view address) {
  if (const auto origin = "http://" + host_; address.starts_with(origin))
    address.remove_prefix(origin.size());
  send("GET", address);
  return receive();
}

}  // namespace quillori::test
