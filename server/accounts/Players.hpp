#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "server/Call.hpp"
#include "server/JsonText.hpp"

namespace quillori::server {

/// What anyone may know of a player.
struct Profile {
  std::string id;
  std::string displayName;
  std::string socialId;  ///< Empty when no social identity is linked.
  std::chrono::sys_time<std::chrono::milliseconds> created;
};

/// Throws a Failure when there is no such player.
Profile profileOf(Database& db, const std::string& player);
/// The player whom the call names in `PlayFabId`.
Profile namedPlayer(Call& call);

/// Throws a Failure for a display name that others could not see as a name: see rules::faultOfName.
void refuseUnshowableName(std::string_view name);

/// The wire's `UserInfo` and `statistic` records.
Json userInfoOf(const Profile& profile);
Json statisticOf(Database& db, const std::string& player);
/// The achievement counters that the player's game last stored, as it sent them; nothing before it has.
JsonText keptCountersOf(Database& db, const std::string& player);
/// The friends whom the player has been paid for inviting, in the order of their ids: no more than any count
/// of them needs, though a player may have been paid for more.
Json invitedFriendsOf(Database& db, const std::string& player);

}  // namespace quillori::server
