#include "server/KeptAnswers.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quillori::server {
namespace {

constexpr std::array<std::string_view, 2> kPowerUses{"useSpecialPower", "useSpecialPower1"};

/// What a device may owe the services and send again days later, from its journal.
bool isOwed(std::string_view name) {
  static constexpr std::array<std::string_view, 15> kOwed{"useSpecialPower",
                                                          "useSpecialPower1",
                                                          "addCoinsForCBVideoRewards",
                                                          "updateIsFinishAnimBot",
                                                          "putAchiementsCounter",
                                                          "registerPush",
                                                          "addCoinsForInvitedFacebookFriend",
                                                          "addCoinsForFollowTwitter",
                                                          "addCoinsForTwitterShare",
                                                          "addSharedFacebookFinalGameScreen",
                                                          "addSharedTwitterFinalGameScreen",
                                                          "addSharedEmailFinalGameScreen",
                                                          "sendChat",
                                                          "RegisterPlayFabUser",
                                                          "ResetPassword"};
  return std::ranges::find(kOwed, name) != kOwed.end();
}

/// Each kind of debt of each player, or of each address for a call without a ticket, is counted apart, so
/// that uploads, which come often, never crowd out a reward.
std::string ownerOf(const Call& call, std::string_view name) {
  if (!isOwed(name)) return "";
  if (call.player.empty()) return fmt::format("address {} {}", call.request.address, name);
  return fmt::format("{} {}", call.player, name);
}

/// The room of a power's use, which both modes name; empty for any other call. The handler has read it, and
/// online found it among the caller's rooms.
std::string roomOf(const Call& call, std::string_view name) {
  if (std::ranges::find(kPowerUses, name) == kPowerUses.end() || call.player.empty()) return "";
  std::string id = call.params["roomid"].textOr();
  return id.size() <= kMaxIdBytes ? id : "";
}

/// A room's answers have no date of their own: the room's end sets one.
constexpr std::int64_t kWhileOpen = std::numeric_limits<std::int64_t>::max();

}  // namespace

void keepAnswer(Call& call, std::string_view name, const std::string& key, const std::string& fingerprint,
                const JsonText& data) {
  const PlayerLimits& limits = call.state.options.settings.playerLimits;
  const std::int64_t hour = call.timestamp(std::chrono::minutes(limits.answerMinutes));
  const std::string owner = ownerOf(call, name);
  const std::string room = roomOf(call, name);
  const std::int64_t expires = !room.empty()   ? kWhileOpen
                               : owner.empty() ? hour
                                               : call.timestamp(std::chrono::days(limits.owedAnswerDays));
  call.db.change(
      "INSERT OR REPLACE INTO answers (key_digest, fingerprint, expires, data, owner, room) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {key, fingerprint, expires, data.text(), owner, room});
  if (owner.empty()) return;
  if (room.empty()) {
    // Beyond the newest few, an owner's answers are kept an hour, as any other.
    call.db.change(
        "UPDATE answers SET owner = '', expires = min(expires, ?) WHERE key_digest IN (SELECT key_digest "
        "FROM answers WHERE owner = ? AND room = '' ORDER BY expires DESC LIMIT -1 OFFSET ?)",
        {hour, owner, std::int64_t{limits.owedAnswersKept}});
    return;
  }
  // A room's answers are bounded by the room, and a player's by the rooms in which they used powers last.
  call.db.change(
      "UPDATE answers SET owner = '', room = '', expires = ?1 WHERE key_digest IN (SELECT key_digest "
      "FROM answers WHERE owner = ?2 AND room = ?3 ORDER BY rowid DESC LIMIT -1 OFFSET ?4)",
      {hour, owner, room, std::int64_t{limits.roomAnswersKept}});
  call.db.change(
      "UPDATE answers SET owner = '', room = '', expires = ?1 WHERE owner = ?2 AND room IN (SELECT room "
      "FROM answers WHERE owner = ?2 AND room != '' GROUP BY room ORDER BY max(rowid) DESC LIMIT -1 "
      "OFFSET ?3)",
      {hour, owner, std::int64_t{limits.answerRoomsKept}});
}

std::optional<JsonText> keptInRoom(Call& call, std::string_view name, const std::string& room) {
  if (call.fingerprint.empty() || room.empty()) return std::nullopt;
  auto kept = call.db.query(
      "SELECT data FROM answers WHERE owner = ? AND room = ? AND room != '' AND fingerprint = ? AND expires "
      "> ? "
      "ORDER BY rowid DESC LIMIT 1",
      {ownerOf(call, name), room, call.fingerprint, call.timestamp()});
  if (!kept.next()) return std::nullopt;
  return JsonText::verbatim(kept.text(0));
}

void forgetPowersOfRoom(Call& call, const std::string& room, const std::string& player) {
  const std::int64_t hour =
      call.timestamp(std::chrono::minutes(call.state.options.settings.playerLimits.answerMinutes));
  for (const std::string_view name : kPowerUses) {
    call.db.change("UPDATE answers SET owner = '', room = '', expires = ? WHERE owner = ? AND room = ?",
                   {hour, fmt::format("{} {}", player, name), room});
  }
}

}  // namespace quillori::server
