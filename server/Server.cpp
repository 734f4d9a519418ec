/*
 * Ties the HTTP server, the stored state and the dispatcher into one object and controls the order
 * in which they start and end. Requests, ticks and upkeep go from the HTTP server to the
 * dispatcher, which posts work back to the HTTP server's loop. The public methods only forward to
 * these three.
 */
#include "server/Server.hpp"

#include <algorithm>
#include <cstdlib>

#include <fmt/core.h>

#include "server/Dispatcher.hpp"
#include "server/http/HttpServer.hpp"

namespace quillori::server {
namespace {

constexpr std::chrono::milliseconds kTickInterval = std::chrono::seconds(1);

State openState(const Options& options) try {
  // True only when the folder was made just now, so the permissions of an existing one are left
  // alone.
  if (std::filesystem::create_directories(options.dataDirectory)) {
    std::filesystem::permissions(options.dataDirectory, std::filesystem::perms::owner_all);
  }
  return State(options);
} catch (const std::exception& error) {
  // A system error's code gives the bare reason, whereas the what() of a filesystem error would
  // name the path again.
  const auto* cause = dynamic_cast<const std::system_error*>(&error);
  throw StartError(fmt::format("Cannot keep the server's data in \"{}\": {}.", options.dataDirectory.string(),
                               cause ? cause->code().message() : error.what()));
}

}  // namespace

// An empty XDG_DATA_HOME counts as unset. With HOME as /home/me the result is
// /home/me/.local/share/quillori-server; without HOME it is relative to the working directory.
std::filesystem::path defaultDataDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const auto base = data && *data ? data : std::filesystem::path(home ? home : ".") / ".local/share";
  return base / "quillori-server";
}

struct Server::Running {
  explicit Running(const Options& options)
      : http(options.host, options.port),
        state(openState(options)),
        dispatcher(state, [this](std::function<void()> work) { http.post(std::move(work)); }) {
    // Started only once every member exists, since the callbacks use the dispatcher. A long poll
    // shorter than a second also shortens the tick: 200 ms gives a tick every 200 ms, so that such
    // polls end on time.
    http.start({.onRequest = std::bind_front(&Dispatcher::handle, &dispatcher),
                .onTick = [this] { dispatcher.tick(); },
                .tickInterval = std::min(kTickInterval, options.longPoll),
                .onUpkeep = [this] { return dispatcher.upkeep(); },
                .limits = options.settings.limits,
                .bodyLimit = [this](std::string_view target) { return dispatcher.bodyLimitOf(target); }});
  }

  // Stops the server while the dispatcher that its callbacks refer to still exists.
  ~Running() { http.stop(); }

  // In this order, a busy port is found before the data is touched, and held polls go before their sockets'
  // loop.
  HttpServer http;
  State state;
  // Keeps a reference to the state, so it must be declared after it.
  Dispatcher dispatcher;
};

Server::Server(Options options) : running_(std::make_unique<Running>(options)) {}

// Defined here because unique_ptr needs the complete Running to delete it.
Server::~Server() = default;

std::uint16_t Server::port() const {
  return running_->http.port();
}

std::string Server::url() const {
  return "http://" + running_->http.authority();
}

std::filesystem::path Server::databaseFile() const {
  return running_->state.databaseFile();
}

std::filesystem::path Server::outbox() const {
  return running_->state.outbox();
}

std::size_t Server::digestsDone() const {
  return running_->dispatcher.slowWorkTaken();
}

bool Server::isHolding(std::string_view idempotencyKey) const {
  return running_->dispatcher.isHolding(idempotencyKey);
}

}  // namespace quillori::server
