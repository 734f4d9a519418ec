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

  /// `onRecordAsked` runs as the full load asks for the record, which holds whatever came before.
  LobbyLoad(App& app, Listener onLoaded, std::function<void()> onRecordAsked);

  /// The full load: the advertising switch, then whether a house ad is due, then the record.
  void loadLobby();
  /// The advertising switch, then whether a house ad is due, as the sites of alerts `switchNumber` and
  /// `adNumber`, under `scope`; then `next`, whatever they answered.
  void askAboutAds(engine::Scope& scope, int switchNumber, int adNumber, std::function<void()> next);
  /// The light one: the record alone.
  void getUpToDateRooms();

 private:
  void startChain(const Attempt& attempt);
  /// Answers whether the record was asked for: only by a full load under way.
  bool requestLobby();
  void receive(const std::optional<services::Reply>& reply);
  /// The reply is the one that brought the record.
  void applySoon(Kind kind, LobbyRecord record, const services::Reply& reply);
  /// Ends a load whose re-sends were all refused.
  std::function<void()> giveUp(Kind kind);
  void storeAccount(const LobbyRecord& record);
  void storeMatchCounts(const LobbyRecord& record);

  App& app_;
  Listener onLoaded_;
  std::function<void()> onRecordAsked_;
  engine::Scope full_;
  engine::Scope light_;
  /// The full load's current try, and what the retry counter stood at when it began.
  std::optional<Attempt> attempt_;
  int retriesSpent_ = 0;
};

}  // namespace quillori
