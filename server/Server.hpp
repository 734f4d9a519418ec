#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/Settings.hpp"

namespace quillori::server {

inline constexpr std::uint16_t kDefaultPort = 5058;
/// The base-2 logarithm of scrypt's work factor.
inline constexpr int kPasswordCost = 15;
inline constexpr int kCheapPasswordCost = 1;

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct Options {
  std::string host = "127.0.0.1";
  std::uint16_t port = kDefaultPort;        ///< 0 takes any free port.
  std::filesystem::path dataDirectory;      ///< Made when missing; holds the database and the outbox.
  std::filesystem::path resourceDirectory;  ///< share/quillori: the dictionaries and the served pictures.
  Settings settings;
  WallClock clock = [] { return std::chrono::system_clock::now(); };  ///< Called on the server's thread.
  /// For tests: decks and random opponents from the game's own replayable generator, which a player could
  /// recover from the cards they see. Never tickets or other secrets. Without it they are unpredictable.
  std::optional<std::uint64_t> seed;
  int passwordCost = kPasswordCost;
  std::chrono::milliseconds longPoll = std::chrono::seconds(25);  ///< How long a poll waits for news.
};

/// Where the services keep their state unless told otherwise: one place under $XDG_DATA_HOME.
std::filesystem::path defaultDataDirectory();

/// The random name of the database kept in this data directory, without making one; nothing when there is
/// none yet, or it cannot be read.
std::optional<std::string> databaseIdentity(const std::filesystem::path& dataDirectory);
/// The name of the database that the services on this computer's `port` keep, as they tell it; nothing when
/// they do not within `patience`, or are no such services.
std::optional<std::string> servedDatabase(std::uint16_t port, std::chrono::milliseconds patience);

/// The server could not start; the message is fit to show.
struct StartError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Another program, perhaps another server, listens on the port.
struct PortBusy : StartError {
  using StartError::StartError;
};

/// The local services (docs/PROTOCOL.md), running on a thread of their own. They listen once the constructor
/// returns; the destructor drops every connection and returns at once. Whatever was answered is on disk.
class Server {
 public:
  /// Throws PortBusy, or StartError for an unusable host or data directory.
  explicit Server(Options options);
  ~Server();

  std::uint16_t port() const;
  /// The address to give clients, such as "http://127.0.0.1:5058".
  std::string url() const;
  /// The SQLite file. Others may read and change it while the server runs.
  std::filesystem::path databaseFile() const;
  /// The folder that stands for mail.
  std::filesystem::path outbox() const;
  /// Whether the long poll with this Idempotency-Key has arrived and still has no news. Every request that
  /// has been answered has had its effect on that.
  bool isHolding(std::string_view idempotencyKey) const;
  /// How many password digests have been made or checked since the start.
  std::size_t digestsDone() const;

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace quillori::server
