#include "server/http/HttpServer.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <thread>
#include <unordered_map>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/Server.hpp"
#include "server/http/FairQueue.hpp"
#include "server/http/InFlight.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::size_t kMaxBody = 256 * 1024;
/// What a client may send ahead while its long poll is held.
constexpr std::size_t kMaxAhead = 16 * 1024;
/// What a connection reads ahead of what it has parsed: a request's head, and the start of its body.
constexpr std::size_t kMaxBuffered = 16 * 1024;
/// What a refused client is told to wait before it tries again.
constexpr int kRetryAfterSeconds = 5;
constexpr auto kDownloadLimit = 30min;
constexpr auto kDrainLimit = 5s;
constexpr auto kAcceptPause = 100ms;
/// No more than the fair queue serves in a round. Each connection taken brings a request to read and to
/// serve: taking in more in a turn than are served only lengthens the queue, and each turn that a request
/// already read waits through before it is served.
constexpr int kAcceptsInARow = static_cast<int>(FairQueue::kMostInARound);
/// Connections refused in a turn at most, so that a stream of them cannot hold the loop by itself.
constexpr int kRefusalsInARow = 16 * kAcceptsInARow;
/// How many new connections wait for the loop at most. Each costs the loop some work before the one behind
/// it is seen, so a long queue that a crowd keeps full would hold a player back as long as it takes to
/// work through it; past this the system turns new ones away, and their clients try again.
constexpr int kBacklog = 512;
/// Descriptors kept back from connections, for the database, downloads and the like.
constexpr rlim_t kLeastReserve = 64;
/// The answer to a connection past the caps, which the game shows as it shows any refusal of a busy server.
constexpr std::string_view kRefusalBody =
    R"({"status": "ServiceUnavailable", "code": 503, "error": "TooManyRequests", "errorCode": 1092, )"
    R"("errorMessage": "too many connections: try again in a moment"})";

/// The answer to a request while the memory for bodies and answers is full.
constexpr std::string_view kBusyBody =
    R"({"status": "ServiceUnavailable", "code": 503, "error": "TooManyRequests", "errorCode": 1092, )"
    R"("errorMessage": "the server is busy: try again in a moment"})";

const std::string& refusal() {
  static const std::string text = fmt::format(
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n{}",
      kRefusalBody.size(), kRefusalBody);
  return text;
}

/// The soft descriptor limit, raised to the hard one.
rlim_t raiseDescriptorLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1024;
  if (files.rlim_cur < files.rlim_max) {
    const rlim_t before = files.rlim_cur;
    files.rlim_cur = files.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &files) != 0) files.rlim_cur = before;
  }
  return files.rlim_cur;
}

/// Makes the process's table of descriptors hold `count` at once. The system grows it by doubling as
/// descriptors are opened and, once the process has threads, waits at each doubling until every processor
/// has passed a quiet point: tens of milliseconds in which the loop, taking a connection, stands still, and
/// every call with it. A crowd that connects at once would meet each doubling on its way to the cap.
void makeRoomForDescriptors(int open, rlim_t count) {
  const int last = fcntl(open, F_DUPFD_CLOEXEC, static_cast<int>(count - 1));
  if (last >= 0) close(last);
}

/// One party is one IPv4 address, or one IPv6 network of 64 bits.
std::string partyOf(const tcp::endpoint& peer) {
  const auto address = peer.address();
  if (address.is_v4()) return address.to_string();
  auto bytes = address.to_v6().to_bytes();
  if (address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return asio::ip::address_v6(bytes).to_string() + "/64";
}

/// What the loop and its connections share.
struct Shared {
  HttpServer::Hooks hooks;
  std::string authority;
  int connectionLimit = 0;
  int open = 0;
  std::unordered_map<std::string, int> byParty;
  FairQueue queue;
  std::optional<InFlight> inFlight;
  /// Where what a client sends after its last answer is read and dropped; nobody looks at it, so all
  /// connections may share it.
  std::array<char, kMaxBuffered> discarded;

  bool admits(const std::string& party) const {
    const auto known = byParty.find(party);
    return open < connectionLimit &&
           (known == byParty.end() || known->second < hooks.limits.connectionsPerAddress);
  }
  void opened(const std::string& party) {
    ++open;
    ++byParty[party];
  }
  void closed(const std::string& party) {
    --open;
    if (--byParty[party] == 0) byParty.erase(party);
  }
};

/// One client's connection: waits for a request, reads it, hands it on, writes its response, and begins
/// again. It lives as long as an operation on its socket or a `Respond` refers to it.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Shared& shared, std::string party)
      : socket_(std::move(socket)),
        deadline_(socket_.get_executor()),
        shared_(shared),
        party_(std::move(party)) {
    shared_.opened(party_);
  }
  ~Connection() {
    shared_.inFlight->give(party_, held_);
    shared_.closed(party_);
  }

  /// An idle connection holds no buffer, only its socket.
  void awaitRequest() {
    buffer_.shrink_to_fit();
    if (buffer_.size() > 0) return readHeader({});
    closeAfter(seconds(shared_.hooks.limits.idleSeconds));
    socket_.async_wait(tcp::socket::wait_read, then(&Connection::readHeader));
  }

 private:
  using Step = void (Connection::*)(error_code);

  /// One handler type for every operation keeps the templates instantiated here few.
  struct Continuation {
    std::shared_ptr<Connection> connection;
    Step step;
    void operator()(error_code error, std::size_t = 0) const { (*connection.*step)(error); }
  };

  Continuation then(Step step) { return {shared_from_this(), step}; }

  static std::chrono::seconds seconds(int count) { return std::chrono::seconds(count); }

  /// How long a body or an answer of `bytes` may take to go through: one that trickles slower than the
  /// floor is closed, and gives its memory back.
  std::chrono::seconds transferTime(std::size_t bytes) const {
    const auto& limits = shared_.hooks.limits;
    const std::size_t floor = static_cast<std::size_t>(limits.transferFloorKibPerSecond) * 1024;
    const auto time = static_cast<std::size_t>(limits.transferGraceSeconds) + (bytes + floor - 1) / floor;
    return seconds(static_cast<int>(std::min<std::size_t>(time, limits.transferSeconds)));
  }

  void closeAfter(std::chrono::seconds limit) {
    deadline_.expires_after(limit);
    deadline_.async_wait([weak = weak_from_this()](error_code error) {
      if (const auto self = weak.lock(); self && !error) self->socket_.close(error);
    });
  }

  void readHeader(error_code error) {
    if (error) return;
    parser_.emplace().body_limit(kMaxBody);
    closeAfter(seconds(shared_.hooks.limits.headerSeconds));
    http::async_read_header(socket_, buffer_, *parser_, then(&Connection::onHeader));
  }

  void onHeader(error_code error) {
    if (error) return onRequest(error);
    // The parser checks a declared length only as it reads the head, so that is checked here.
    const auto limit = std::min(kMaxBody, shared_.hooks.bodyLimit(parser_->get().target()));
    const auto length = parser_->content_length();
    if (length.value_or(0) > limit) return onRequest(http::error::body_limit);
    // A body whose length is not told may grow to the limit.
    const std::size_t body = length ? static_cast<std::size_t>(*length) : parser_->chunked() ? limit : 0;
    if (!shared_.inFlight->take(party_, body)) return refuseForMemory();
    held_ = body;
    parser_->body_limit(limit);
    closeAfter(transferTime(body));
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
    Request request = takeRequest(tooLarge);
    parser_.reset();
    buffer_.shrink_to_fit();
    shared_.queue.add(party_, [self = shared_from_this(), request = std::move(request), keepAlive] {
      self->shared_.hooks.onRequest(
          request,
          {.send = [self, keepAlive](Response response) { self->send(std::move(response), keepAlive); },
           .watchHangUp =
               [weak = std::weak_ptr(self)](std::function<void()> onHangUp) {
                 if (const auto connection = weak.lock()) connection->watchHangUp(std::move(onHangUp));
               }});
    });
  }

  /// Before the body is read. Nor is it drained afterwards: reading what was refused would cost the loop
  /// the very work that the refusal saves it, for each of a crowd of such bodies. The client may see its
  /// connection reset, once the refusal has been sent.
  void refuseForMemory() {
    parser_.reset();
    isRefused_ = true;
    send({.status = 503, .body = std::string(kBusyBody), .retryAfterSeconds = kRetryAfterSeconds}, false);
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
            .host = std::string(host.empty() ? shared_.authority : host),
            .address = party_,
            .authorization = message[http::field::authorization],
            .idempotencyKey = message["Idempotency-Key"],
            .body = tooLarge ? "" : std::move(message.body()),
            .bodyTooLarge = tooLarge};
  }

  /// While an answer waits, the connection only looks out for its client's going. Whatever the client
  /// sends meanwhile waits its turn, up to a limit.
  void watchHangUp(std::function<void()> onHangUp) {
    onHangUp_ = std::move(onHangUp);
    if (std::exchange(isWatching_, true)) return;
    socket_.async_wait(tcp::socket::wait_read, then(&Connection::onStirred));
  }

  void onStirred(error_code error) {
    if (!isWatching_) return;
    if (!error) {
      const auto ahead = socket_.available(error);
      if (!error && ahead > 0 && buffer_.size() + ahead <= kMaxAhead) {
        buffer_.commit(socket_.read_some(buffer_.prepare(ahead), error));
        if (!error) return socket_.async_wait(tcp::socket::wait_read, then(&Connection::onStirred));
      }
    }
    isWatching_ = false;
    socket_.close(error);
    if (const auto hungUp = std::exchange(onHangUp_, {})) hungUp();
  }

  void send(Response response, bool keepAlive) {
    if (std::exchange(isWatching_, false)) {
      onHangUp_ = {};
      error_code ignored;
      socket_.cancel(ignored);
    }
    keepAlive_ = keepAlive;
    // The request is over, and what is in memory now is its answer, until it has gone.
    shared_.inFlight->give(party_, std::exchange(held_, 0));
    if (response.file.empty()) {
      text_.body() = std::move(response.body);
      prepare(text_, response);
      held_ = text_.body().size();
      shared_.inFlight->add(party_, held_);
      closeAfter(transferTime(held_));
      return http::async_write(socket_, text_, then(&Connection::onWritten));
    }
    error_code error;
    file_.body().open(response.file.c_str(), boost::beast::file_mode::scan, error);
    if (error) return send({.status = 500, .contentType = "text/plain", .body = error.message()}, keepAlive);
    prepare(file_, response);
    download_.emplace(file_);
    downloadEnd_ = std::chrono::steady_clock::now() + kDownloadLimit;
    writeDownload({});
  }

  template <typename Body>
  void prepare(http::response<Body>& message, const Response& response) {
    message.result(response.status);
    message.set(http::field::content_type, response.contentType);
    message.keep_alive(keepAlive_);
    if (response.retryAfterSeconds > 0)
      message.set(http::field::retry_after, std::to_string(response.retryAfterSeconds));
    message.prepare_payload();
  }

  /// A download goes on for as long as it moves, up to a limit in all.
  void writeDownload(error_code error) {
    if (error || download_->is_done()) return onWritten(error);
    const auto now = std::chrono::steady_clock::now();
    if (now >= downloadEnd_) {
      socket_.close(error);
      return;
    }
    closeAfter(std::min(seconds(shared_.hooks.limits.transferSeconds),
                        std::chrono::ceil<std::chrono::seconds>(downloadEnd_ - now)));
    http::async_write_some(socket_, *download_, then(&Connection::writeDownload));
  }

  void onWritten(error_code error) {
    shared_.inFlight->give(party_, std::exchange(held_, 0));
    // An empty message assigned keeps the body's buffer, as a string that is assigned a short one keeps
    // its room, and an idle connection would hold its last answer's size.
    text_ = {};
    std::string().swap(text_.body());
    download_.reset();
    file_ = {};
    if (error) return;
    if (keepAlive_) return awaitRequest();
    socket_.shutdown(tcp::socket::shutdown_send, error);
    if (isRefused_) {
      socket_.close(error);
      return;
    }
    closeAfter(kDrainLimit);
    buffer_.clear();
    buffer_.shrink_to_fit();
    drain(error);
  }

  /// Closing with input unread would reset the connection, and the client might never see its answer.
  void drain(error_code error) {
    if (!error) socket_.async_read_some(asio::buffer(shared_.discarded), then(&Connection::drain));
  }

  tcp::socket socket_;
  asio::steady_timer deadline_;
  Shared& shared_;
  const std::string party_;
  boost::beast::flat_buffer buffer_{kMaxBuffered};
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> text_;
  http::response<http::file_body> file_;
  std::optional<http::response_serializer<http::file_body>> download_;
  std::chrono::steady_clock::time_point downloadEnd_;
  bool keepAlive_ = false;
  bool isWatching_ = false;
  bool isRefused_ = false;
  /// What this connection counts in the memory in flight: its body's room, then its answer.
  std::size_t held_ = 0;
  std::function<void()> onHangUp_;
};

}  // namespace

struct HttpServer::Loop {
  // Before the context, so that the connections it ends still find it.
  Shared shared;
  asio::io_context context{1};
  tcp::acceptor acceptor{context};
  asio::steady_timer acceptPause{context};
  asio::steady_timer ticker{context};
  asio::steady_timer upkeeper{context};
  std::uint16_t port = 0;
  rlim_t descriptors = 0;
  std::thread thread;

  /// Takes the waiting connections in rounds, so that the loop's other work goes on between them: a
  /// connection already taken is read, and its request served, while a crowd still waits to be taken. A
  /// connection that will be refused is answered and closed on its bare descriptor: a crowd of them costs
  /// the loop as little as can be.
  void accept() {
    acceptor.async_wait(tcp::acceptor::wait_read, [this](error_code error) {
      if (!error) acceptRound();
    });
  }

  void acceptRound() {
    // Only those let in count towards the round: a refusal costs the loop next to nothing, and a crowd
    // refused must not keep the system's queue full ahead of a player arriving behind it.
    for (int taken = 0, refused = 0; taken < kAcceptsInARow && refused < kRefusalsInARow;) {
      tcp::endpoint peer;
      socklen_t length = static_cast<socklen_t>(peer.capacity());
      const int descriptor =
          accept4(acceptor.native_handle(), peer.data(), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (descriptor < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return accept();
        if (!isOutOfSomething(errno)) continue;
        // Trying again at once would spin.
        acceptPause.expires_after(kAcceptPause);
        return acceptPause.async_wait([this](error_code) { accept(); });
      }
      peer.resize(length);
      ++(admit(descriptor, peer) ? taken : refused);
    }
    // More may be waiting: whoever is behind them is let in or turned away with them, without delay.
    asio::post(context, [this] { acceptRound(); });
  }

  /// Whether a failed accept will fail again at once (out of descriptors or memory, or no longer listening),
  /// rather than having lost one connection.
  static bool isOutOfSomething(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM || error == EBADF ||
           error == EINVAL;
  }

  /// Whether the connection was let in.
  bool admit(int descriptor, const tcp::endpoint& peer) {
    const auto party = partyOf(peer);
    if (!shared.admits(party)) {
      refuse(descriptor);
      return false;
    }
    tcp::socket socket(context);
    error_code error;
    socket.assign(peer.protocol(), descriptor, error);
    if (error) {
      close(descriptor);
      return false;
    }
    socket.set_option(tcp::no_delay(true), error);
    std::make_shared<Connection>(std::move(socket), shared, party)->awaitRequest();
    return true;
  }

  /// Says so if it can do it without waiting, and closes.
  static void refuse(int descriptor) {
    [[maybe_unused]] const auto sent =
        send(descriptor, refusal().data(), refusal().size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    close(descriptor);
  }

  void tick() {
    ticker.expires_after(shared.hooks.tickInterval);
    ticker.async_wait([this](error_code) {
      shared.hooks.onTick();
      tick();
    });
  }

  void upkeep(std::chrono::milliseconds after) {
    upkeeper.expires_after(after);
    upkeeper.async_wait([this](error_code) { upkeep(shared.hooks.onUpkeep()); });
  }
};

HttpServer::HttpServer(const std::string& host, std::uint16_t port) : loop_(std::make_unique<Loop>()) {
  loop_->descriptors = raiseDescriptorLimit();
  try {
    const tcp::endpoint endpoint = *tcp::resolver(loop_->context).resolve(host, std::to_string(port)).begin();
    loop_->acceptor = tcp::acceptor(loop_->context, endpoint.protocol());
    loop_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    loop_->acceptor.bind(endpoint);
    loop_->acceptor.listen(kBacklog);
  } catch (const boost::system::system_error& error) {
    if (error.code() == asio::error::address_in_use) {
      throw PortBusy(fmt::format("Port {} on {} is already in use. Is another server running?", port, host));
    }
    throw StartError(fmt::format("Cannot listen on port {} of {}: {}.", port, host, error.code().message()));
  }
  loop_->acceptor.non_blocking(true);
  loop_->port = loop_->acceptor.local_endpoint().port();
  const bool isIpv6 = host.find(':') != host.npos;
  loop_->shared.authority = fmt::format("{}:{}", isIpv6 ? "[" + host + "]" : host, loop_->port);
}

HttpServer::~HttpServer() {
  stop();
}

void HttpServer::start(Hooks hooks) {
  const rlim_t reserve = std::max(kLeastReserve, loop_->descriptors / 8);
  const auto room = loop_->descriptors > reserve ? loop_->descriptors - reserve : 1;
  loop_->shared.connectionLimit = static_cast<int>(std::min<rlim_t>(hooks.limits.connections, room));
  makeRoomForDescriptors(loop_->acceptor.native_handle(),
                         std::min<rlim_t>(loop_->shared.connectionLimit + kLeastReserve, loop_->descriptors));
  loop_->shared.inFlight.emplace(static_cast<std::size_t>(hooks.limits.inFlightKib) * 1024,
                                 static_cast<std::size_t>(hooks.limits.inFlightPerAddressKib) * 1024);
  loop_->shared.hooks = std::move(hooks);
  loop_->shared.queue.begin(
      [this](std::function<void()> work) { asio::post(loop_->context, std::move(work)); });
  loop_->accept();
  loop_->tick();
  if (loop_->shared.hooks.onUpkeep) loop_->upkeep(loop_->shared.hooks.tickInterval);
  loop_->thread = std::thread([this] { loop_->context.run(); });
}

void HttpServer::stop() {
  loop_->context.stop();
  if (loop_->thread.joinable()) loop_->thread.join();
  loop_->shared.queue.clear();
}

void HttpServer::post(std::function<void()> work) {
  asio::post(loop_->context, std::move(work));
}

int HttpServer::connectionLimit() const {
  return loop_->shared.connectionLimit;
}

std::size_t HttpServer::bytesInFlight() const {
  return loop_->shared.inFlight ? loop_->shared.inFlight->used() : 0;
}

std::uint16_t HttpServer::port() const {
  return loop_->port;
}

std::string HttpServer::authority() const {
  return loop_->shared.authority;
}

}  // namespace quillori::server
