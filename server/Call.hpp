#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Date.hpp"
#include "base/Json.hpp"
#include "rules/Dictionary.hpp"
#include "server/Allowance.hpp"
#include "server/Chance.hpp"
#include "server/Failure.hpp"
#include "server/JsonText.hpp"
#include "server/Server.hpp"
#include "server/accounts/Tries.hpp"
#include "server/economy/Whereabouts.hpp"
#include "server/http/Message.hpp"
#include "server/live/Mailboxes.hpp"
#include "server/live/Relay.hpp"
#include "server/matches/RandomOffers.hpp"
#include "server/matches/RoomCache.hpp"
#include "server/storage/Database.hpp"

namespace quillori::server {

/// The longest id, key or other name that a caller may send.
inline constexpr std::size_t kMaxIdBytes = 200;

/// What outlasts a single call.
struct State {
  explicit State(Options options);

  std::filesystem::path databaseFile() const { return options.dataDirectory / "server.db"; }
  std::filesystem::path outbox() const { return options.dataDirectory / "outbox"; }
  /// Opened on first use.
  const rules::Dictionary& dictionary(rules::Language language);

  const Options options;
  Database db;
  /// Under which recovery codes are kept. It lies beside the database and not in it, so that a copy of the
  /// database alone tells nothing of the codes waiting.
  const std::string recoveryKey;
  Chance chance;
  RoomCache rooms;
  Relay relay;
  Mailboxes mailboxes;
  /// Of each player, by id.
  Allowance chats{options.settings.playerLimits.chatBurst,
                  std::chrono::seconds(options.settings.playerLimits.chatRefillSeconds)};
  Allowance writes{options.settings.playerLimits.writeBurst,
                   std::chrono::seconds(options.settings.playerLimits.writeRefillSeconds)};
  Allowance reads{options.settings.playerLimits.readBurst,
                  std::chrono::seconds(options.settings.playerLimits.readRefillSeconds)};
  Allowance newRooms{options.settings.playerLimits.roomBurst,
                     std::chrono::seconds(options.settings.playerLimits.roomRefillSeconds)};
  /// At each account's password and recovery code.
  Tries tries{options.settings.limits};
  /// Of each address.
  Allowance recoveryMails{options.settings.limits.recoveryMailBurst,
                          std::chrono::seconds(options.settings.limits.recoveryMailRefillSeconds)};
  /// Of each ticket, by its digest.
  Whereabouts whereabouts;
  RandomOffers randomOffers;

 private:
  std::map<rules::Language, rules::Dictionary> dictionaries_;
};

/// Thrown by a call that needs slow work done first. The work is done beside the event loop, and then the
/// call is made again from the start with its result at hand, so that it reads and writes in one go.
struct Postponed {
  std::string key;
  /// One password digest, no more: a call that needs another is postponed again, and pays for it apart.
  std::function<std::string()> work;
  /// Whose password or code is at stake, for the limit on tries; empty when none is.
  std::string account;
};

/// The results of the slow work done for one request, by key.
using SlowResults = std::map<std::string, std::string>;

/// A notification for one player's device.
struct Push {
  std::string player;
  /// Which of the player's listening devices, as Mailboxes names them.
  std::string device;
  JsonText notification;
  /// What this notification makes out of date among those still waiting; see Mailboxes::deliver.
  std::string replaces;
};

/// One request while it is handled, inside its transaction.
struct Call {
  State& state;
  Database& db;
  const Request& request;
  /// The body, or an action's `_params`.
  base::Field params;
  std::chrono::system_clock::time_point now;
  /// The owner of the ticket; empty on an open route.
  std::string player;

  /// Delivered once the transaction is on disk.
  std::vector<Push> pushes;
  /// Set by a long poll with nothing to tell. The call is then made again when there is news on this topic,
  /// and its answer is only sent once it has something to tell or its time is up.
  std::string awaitedTopic;
  /// The topics on which this call has made news.
  std::vector<std::string> news;
  /// What a held long poll keeps to be made again: the parameters it reads, as a body.
  std::string heldBody;
  const SlowResults* slowResults = nullptr;
  /// The changes that the call counts as beyond its first, when it writes many records at once.
  int furtherChanges = 0;
  /// The answer is the one kept from the first time this request was carried out.
  bool isReplay = false;
  /// What tells this request from others, the same for a re-send and for the same request from another device
  /// of the account; empty when it came without an `Idempotency-Key`.
  std::string fingerprint;

  /// The result of `work`, if it has been done for this request. Otherwise ends the call with Postponed.
  const std::string& slowly(const std::string& key, const std::string& account,
                            std::function<std::string()> work) const;
  /// What must wait until the transaction is on disk, such as a mail that quotes what it stored.
  std::vector<std::function<void()>> afterCommit;
  /// Undoes, when the call's changes are not kept, what it did outside the database.
  std::vector<std::function<void()>> afterRollback;

  base::Date date() const { return {std::chrono::floor<std::chrono::seconds>(now)}; }
  /// The time as the database keeps it, `later` from now.
  std::int64_t timestamp(std::chrono::seconds later = {}) const {
    return (date().time + later).time_since_epoch().count();
  }
};

}  // namespace quillori::server
