/*
 * Runs a real server on the test's virtual clock, with its data in a temporary directory. Accounts
 * and actions go through HTTP calls, while sql() and the copies work on the database file itself.
 * Restarts build a new server from the same kept options.
 */
#include "support/World.hpp"

#include <SQLiteCpp/Database.h>
#include <fmt/core.h>

#include "engine/Files.hpp"

namespace quillori::test {

namespace backendCalls = services::backendCalls;
using services::Reply;

namespace {

/// All the phones of a test come from one address.
void allowManyPhones(server::Limits& limits) {
  limits.addressBurst = 1000;
  limits.connectionsPerAddress = 1000;
}

}  // namespace

// The options read the directory and the clock, which are declared before them and so exist by
// now. The comma expression raises the limits before the server is made from them.
World::World()
    : options_{.port = 0,
               .dataDirectory = directory_.path(),
               .resourceDirectory = engine::installedResources(),
               .settings = server::readSettings(engine::installedResources() / "settings.toml"),
               .clock = timeline_.wallClock(),
               .seed = 1,
               .passwordCost = server::kCheapPasswordCost,
               .longPoll = kEndlessPoll},
      server_((allowManyPhones(options_.settings.limits), std::make_unique<server::Server>(options_))) {
  // Port 0 lets the system choose; keeping the result gives later restarts the same port.
  options_.port = server_->port();
  // Looks up server_ at each call, so the test still holds after a restart has replaced the
  // server.
  timeline_.setHoldingTest([this](std::string_view key) { return server_->isHolding(key); });
}

void World::configure(const std::function<void(server::Settings&)>& change) {
  change(options_.settings);
  // The old server has to go first, as the new one takes over its port and data.
  server_.reset();
  server_ = std::make_unique<server::Server>(options_);
}

Reply World::call(const services::Call& call) {
  std::optional<Reply> reply;
  http_->send({.method = "POST",
               .url = server_->url() + call.path,
               .headers = {{"Authorization", "Bearer " + call.ticket}},
               .body = call.body},
              [&reply](const engine::HttpResult& result) {
                if (result) reply = Reply::parse(result->body);
              });
  // Pumps in real time, and the virtual clock stands still. The callback writes to a local
  // variable, so the request must be finished before this returns.
  while (http_->busy()) {
    http_->pump(100ms);
  }
  if (!reply) throw std::runtime_error("No reply to " + call.name);
  return *reply;
}

Reply World::require(const services::Call& request) {
  const Reply reply = call(request);
  if (!reply.ok()) throw std::runtime_error(fmt::format("{} was refused: {}", request.name, reply.error));
  return reply;
}

Reply World::run(const Account& player, services::Action action, const services::Params& params) {
  return require(backendCalls::runCloudScript(player.ticket, action, params));
}

Account World::newAccount(std::string_view name) {
  const std::string deviceId = services::uniqueText();
  const Reply signIn = require(backendCalls::loginWithCustomID(deviceId));
  const Account account{signIn.data()["PlayFabId"].text(), signIn.data()["SessionTicket"].text(),
                        std::string(name), deviceId};
  require(backendCalls::updateUserTitleDisplayName1(account.ticket, name));
  return account;
}

Account World::newAccount(std::string_view username, std::string_view password) {
  const std::string email = std::string(username) + "@example.org";
  const Reply registered = require(backendCalls::registerPlayFabUser(username, email, password));
  return {registered.data()["PlayFabId"].text(), registered.data()["SessionTicket"].text(),
          std::string(username)};
}

void World::sql(const std::string& statements) {
  // How long to wait for a lock that the running server may hold.
  constexpr int kBusyMilliseconds = 5000;
  SQLite::Database(server_->databaseFile(), SQLite::OPEN_READWRITE, kBusyMilliseconds).exec(statements);
}

std::filesystem::path World::copyFile() const {
  return directory_.path() / "copy.db";
}

void World::keepCopy() {
  // VACUUM INTO refuses a file that already has content, so the previous copy is removed.
  std::filesystem::remove(copyFile());
  // A copy made through SQLite holds what the write-ahead log holds too, as one transaction saw it.
  sql(fmt::format("VACUUM INTO '{}'", copyFile().string()));
}

void World::restoreCopy() {
  const std::filesystem::path file = server_->databaseFile();
  server_.reset();
  // A log left from the old database could otherwise be applied to the restored one. The server is
  // stopped before its files are touched.
  for (const char* const companion : {"-wal", "-shm"}) {
    std::filesystem::remove(file.string() + companion);
  }
  std::filesystem::copy_file(copyFile(), file, std::filesystem::copy_options::overwrite_existing);
  server_ = std::make_unique<server::Server>(options_);
}

}  // namespace quillori::test
