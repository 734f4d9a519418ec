#include "server/http/HttpServer.hpp"

#include <optional>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <fmt/core.h>

#include "server/Server.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::size_t kMaxBody = 256 * 1024;
constexpr auto kStallLimit = 60s;
constexpr auto kDownloadLimit = 30min;
constexpr auto kDrainLimit = 5s;
constexpr auto kAcceptPause = 100ms;

/// One client's connection: reads a request, hands it on, writes its response, and begins again. It lives as
/// long as an operation on its socket or a `Respond` refers to it.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, const HttpServer::Hooks& hooks, const std::string& authority)
      : socket_(std::move(socket)), deadline_(socket_.get_executor()), hooks_(hooks), authority_(authority) {}

  void readRequest() {
    parser_.emplace().body_limit(kMaxBody);
    closeAfter(kStallLimit);
    http::async_read_header(socket_, buffer_, *parser_, then(&Connection::onHeader));
  }

 private:
  using Step = void (Connection::*)(error_code);

  /// One handler type for every operation keeps the templates instantiated here few.
  struct Continuation {
    std::shared_ptr<Connection> connection;
    Step step;
    void operator()(error_code error, std::size_t) const { (*connection.*step)(error); }
  };

  Continuation then(Step step) { return {shared_from_this(), step}; }

  void closeAfter(std::chrono::seconds limit) {
    deadline_.expires_after(limit);
    deadline_.async_wait([weak = weak_from_this()](error_code error) {
      if (const auto self = weak.lock(); self && !error) self->socket_.close(error);
    });
  }

  void onHeader(error_code error) {
    if (error) return onRequest(error);
    if (!boost::beast::iequals(parser_->get()[http::field::expect], "100-continue")) return readBody({});
    text_ = {http::status::continue_, parser_->get().version()};
    http::async_write(socket_, text_, then(&Connection::readBody));
  }

  void readBody(error_code error) {
    if (!error) http::async_read(socket_, buffer_, *parser_, then(&Connection::onRequest));
  }

  void onRequest(error_code error) {
    const bool tooLarge = error == http::error::body_limit;
    if (error && !tooLarge) {
      if (isMalformed(error))
        send({.status = 400, .contentType = "text/plain", .body = error.message()}, false);
      return;
    }
    deadline_.cancel();
    const bool keepAlive = !tooLarge && parser_->keep_alive();
    hooks_.onRequest(takeRequest(tooLarge), [self = shared_from_this(), keepAlive](Response response) {
      self->send(std::move(response), keepAlive);
    });
  }

  static bool isMalformed(error_code error) {
    return error.category() == make_error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
  }

  Request takeRequest(bool tooLarge) {
    auto& message = parser_->get();
    const std::string_view target = message.target();
    const auto mark = target.find('?');
    const std::string_view host = message[http::field::host];
    return {.method = message.method_string(),
            .path = std::string(target.substr(0, mark)),
            .query = std::string(mark == target.npos ? "" : target.substr(mark + 1)),
            .host = std::string(host.empty() ? authority_ : host),
            .authorization = message[http::field::authorization],
            .idempotencyKey = message["Idempotency-Key"],
            .body = tooLarge ? "" : std::move(message.body()),
            .bodyTooLarge = tooLarge};
  }

  void send(Response response, bool keepAlive) {
    keepAlive_ = keepAlive;
    if (response.file.empty()) {
      text_.body() = std::move(response.body);
      return write(text_, response, kStallLimit);
    }
    error_code error;
    file_.body().open(response.file.c_str(), boost::beast::file_mode::scan, error);
    if (error) return send({.status = 500, .contentType = "text/plain", .body = error.message()}, keepAlive);
    write(file_, response, kDownloadLimit);
  }

  template <typename Body>
  void write(http::response<Body>& message, const Response& response, std::chrono::seconds limit) {
    message.result(response.status);
    message.set(http::field::content_type, response.contentType);
    message.keep_alive(keepAlive_);
    message.prepare_payload();
    closeAfter(limit);
    http::async_write(socket_, message, then(&Connection::onWritten));
  }

  void onWritten(error_code error) {
    text_ = {};
    file_ = {};
    if (error) return;
    if (keepAlive_) return readRequest();
    socket_.shutdown(tcp::socket::shutdown_send, error);
    closeAfter(kDrainLimit);
    drain(error);
  }

  /// Closing with input unread would reset the connection, and the client might never see its answer.
  void drain(error_code error) {
    if (!error) socket_.async_read_some(buffer_.prepare(kMaxBody / 16), then(&Connection::drain));
  }

  tcp::socket socket_;
  asio::steady_timer deadline_;
  const HttpServer::Hooks& hooks_;
  const std::string& authority_;
  boost::beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> text_;
  http::response<http::file_body> file_;
  bool keepAlive_ = false;
};

}  // namespace

struct HttpServer::Loop {
  asio::io_context context{1};
  tcp::acceptor acceptor{context};
  asio::steady_timer acceptPause{context};
  asio::steady_timer ticker{context};
  std::uint16_t port = 0;
  std::string authority;
  Hooks hooks;
  std::thread thread;

  void accept() {
    acceptor.async_accept([this](error_code error, tcp::socket socket) {
      if (error) {
        // Most likely out of file descriptors: trying again at once would spin.
        acceptPause.expires_after(kAcceptPause);
        return acceptPause.async_wait([this](error_code) { accept(); });
      }
      socket.set_option(tcp::no_delay(true), error);
      std::make_shared<Connection>(std::move(socket), hooks, authority)->readRequest();
      accept();
    });
  }

  void tick() {
    ticker.expires_after(hooks.tickInterval);
    ticker.async_wait([this](error_code) {
      hooks.onTick();
      tick();
    });
  }
};

HttpServer::HttpServer(const std::string& host, std::uint16_t port) : loop_(std::make_unique<Loop>()) {
  try {
    const tcp::endpoint endpoint = *tcp::resolver(loop_->context).resolve(host, std::to_string(port)).begin();
    loop_->acceptor = tcp::acceptor(loop_->context, endpoint);
  } catch (const boost::system::system_error& error) {
    if (error.code() == asio::error::address_in_use) {
      throw PortBusy(fmt::format("Port {} on {} is already in use. Is another server running?", port, host));
    }
    throw StartError(fmt::format("Cannot listen on port {} of {}: {}.", port, host, error.code().message()));
  }
  loop_->port = loop_->acceptor.local_endpoint().port();
  const bool isIpv6 = host.find(':') != host.npos;
  loop_->authority = fmt::format("{}:{}", isIpv6 ? "[" + host + "]" : host, loop_->port);
}

HttpServer::~HttpServer() {
  stop();
}

void HttpServer::start(Hooks hooks) {
  loop_->hooks = std::move(hooks);
  loop_->accept();
  loop_->tick();
  loop_->thread = std::thread([this] { loop_->context.run(); });
}

void HttpServer::stop() {
  loop_->context.stop();
  if (loop_->thread.joinable()) loop_->thread.join();
}

std::uint16_t HttpServer::port() const {
  return loop_->port;
}

std::string HttpServer::authority() const {
  return loop_->authority;
}

}  // namespace quillori::server
