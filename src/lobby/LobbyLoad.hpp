#pragma once

#include <functional>
#include <optional>

#include "app/Retry.hpp"
#include "lobby/LobbyRecord.hpp"

namespace quillori {

/// Fetches the lobby's record and copies what it says of the account into the shared state. Nothing changes
/// until a good reply is applied, so a failed load leaves the lobby as it was. A load replaces any of its own
/// kind that is still under way, and a sign-out ends both.
class LobbyLoad {
 public:
  enum class Kind { Full, Light };
  /// Without lists when the back-end kept refusing the load: the lobby goes on with the lists it has.
  using Listener = std::function<void(Kind, std::optional<RoomLists>)>;

  LobbyLoad(App& app, Listener onLoaded);

  /// The full load: the advertising switch, then the house ad, which calls requestLobby().
  void loadLobby();
  /// Answers whether the record was asked for: only by a full load under way.
  bool requestLobby();
  /// The light one: the record alone.
  void getUpToDateRooms();

 private:
  void startChain(const Attempt& attempt);
  void receive(const std::optional<services::Reply>& reply);
  /// The reply is the one that brought the record.
  void applySoon(Kind kind, LobbyRecord record, const services::Reply& reply);
  /// Ends a load whose re-sends were all refused.
  std::function<void()> giveUp(Kind kind);
  void storeAccount(const LobbyRecord& record);
  void storeMatchCounts(const LobbyRecord& record);

  App& app_;
  Listener onLoaded_;
  engine::Scope full_;
  engine::Scope light_;
  /// The full load's current try, and what the retry counter stood at when it began.
  std::optional<Attempt> attempt_;
  int retriesSpent_ = 0;
};

}  // namespace quillori
