#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Http.hpp"
#include "server/Server.hpp"
#include "services/BackendCalls.hpp"
#include "services/Reply.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/Timeline.hpp"

namespace quillori::test {

/// A player as the back-end knows them.
struct Account {
  std::string id;
  std::string ticket;
  std::string name;
  /// Empty unless it is a guest account.
  std::string deviceId;
};

/// What the phones of a test share: the clock, and a real server that runs on it, with fixed decks. Its
/// direct calls take no time, and are for arranging and checking what the server holds.
class World {
 public:
  World();

  Timeline& timeline() { return timeline_; }
  server::Server& server() { return *server_; }
  /// Restarts the server, on the same port and data, with changed settings.
  void configure(const std::function<void(server::Settings&)>& change);

  /// Answers refusals too.
  services::Reply call(const services::Call& call);
  /// Runs an action as this player. A refusal throws.
  services::Reply run(const Account& player, services::Action action, const services::Params& params = {});
  /// A new guest account with this display name.
  Account newAccount(std::string_view name);
  /// A new account that signs in with this name and password, and whose address is the name at example.org.
  Account newAccount(std::string_view username, std::string_view password);
  /// Changes the server's database directly; server/storage/Schema.hpp describes it.
  void sql(const std::string& statements);
  /// Copies the server's database as it stands, while the server runs, as a backup would.
  void keepCopy();
  /// Stops the server and starts it again on the copy kept last, as after a restore: whatever was written
  /// since is lost, and so is all that the server held in memory.
  void restoreCopy();

 private:
  services::Reply require(const services::Call& call);
  std::filesystem::path copyFile() const;

  Timeline timeline_;
  TemporaryDirectory directory_;
  server::Options options_;
  std::unique_ptr<server::Server> server_;
  std::unique_ptr<engine::Transport> http_ = engine::makeHttpTransport();
};

}  // namespace quillori::test
