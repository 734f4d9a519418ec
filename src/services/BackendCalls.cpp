/*
 * Builds the request for each back-end method as a Call and sends nothing itself. The path is
 * fixed for each method, the arguments become the members of the JSON body, and the ticket, where
 * there is one, travels beside the body in the Call. Script actions all share one path and are
 * told apart by their id inside the body.
 */
#include "services/BackendCalls.hpp"

#include <nlohmann/json.hpp>

namespace quillori::services::backendCalls {
namespace {

/// These actions carry the ticket in their parameters too, as `xAuth`. The server goes by the header's.
bool repeatsTicket(Action action) {
  switch (action) {
    case Action::EndTurn:
    case Action::EndTurnSuperSwap:
    case Action::GetLobby:
    case Action::IsPlayerInvitable:
    case Action::ArePlayersInvitable:
    case Action::SearchPlayer:
    case Action::MarkEndSeen:
    case Action::SettleComputerMatch:
    case Action::GetOpponentStatistic:
    case Action::StoreSocialProfile: return true;
    // A new action goes without `xAuth` unless it is added to the cases above.
    default: return false;
  }
}

}  // namespace

using base::Json;

Call getVersion() {
  return Call("/api/getVersion");
}

Call loginWithCustomID(std::string_view deviceID) {
  // No ticket is passed here or in the other login, registration and password calls, so
  // Call::ticket stays empty.
  return Call("/api/loginWithCustomID", {{"deviceID", deviceID}});
}

Call loginWithIOSDeviceID(std::string_view deviceID, std::string_view appVersion,
                          std::string_view architecture) {
  return Call("/api/loginWithIOSDeviceID",
              {{"deviceID", deviceID}, {"appVersion", appVersion}, {"architecture", architecture}});
}

Call loginWithPlayFab(std::string_view username, std::string_view password) {
  return Call("/api/loginWithPlayFab", {{"username", username}, {"password", password}});
}

Call loginWithFacebook(std::string_view accessToken) {
  return Call("/api/loginWithFacebook", {{"accessToken", accessToken}});
}

Call loginWithFacebook2(std::string_view accessToken) {
  return Call("/api/loginWithFacebook2", {{"accessToken", accessToken}});
}

Call registerPlayFabUser(std::string_view username, std::string_view email, std::string_view password) {
  return Call("/api/registerPlayFabUser", {{"username", username}, {"email", email}, {"password", password}});
}

Call sendAccountRecoveryEmail(std::string_view email) {
  return Call("/api/sendAccountRecoveryEmail", {{"email", email}});
}

Call resetPassword(std::string_view email, std::string_view code, std::string_view password) {
  return Call("/api/resetPassword", {{"email", email}, {"code", code}, {"password", password}});
}

Call updateUserTitleDisplayName1(const std::string& ticket, std::string_view displayName) {
  return Call("/api/updateUserTitleDisplayName1", {{"displayName", displayName}}, ticket);
}

Call getAccountInfo(const std::string& ticket) {
  return Call("/api/getAccountInfo", {}, ticket);
}

Call getUserAccountInfo(const std::string& ticket, std::string_view playerId) {
  return Call("/api/getUserAccountInfo", {{"PlayFabId", playerId}}, ticket);
}

Call getUserCombinedInfo(const std::string& ticket) {
  return Call("/api/getUserCombinedInfo", {}, ticket);
}

Call linkPFPlayertoFacebookAccount(const std::string& ticket, std::string_view accessToken) {
  return Call("/api/linkPFPlayertoFacebookAccount", {{"accessToken", accessToken}}, ticket);
}

Call getPlayFabIDsFromFacebookIDs(const std::string& ticket, const std::vector<std::string>& socialIds) {
  // The ids go as one JSON array of texts, and an empty list as [].
  return Call("/api/getPlayFabIDsFromFacebookIDs", {{"FacebookIDs", Json(socialIds)}}, ticket);
}

Call updateUserStatistics(const std::string& ticket) {
  return Call("/api/updateUserStatistics", {}, ticket);
}

Call getUserStatistics(const std::string& ticket) {
  return Call("/api/getUserStatistics", {}, ticket);
}

Call updateUserStatisticsAchievement(const std::string& ticket,
                                     const std::vector<std::pair<std::string_view, int>>& statistics) {
  // Both start as arrays, because a default Json is null and an empty list would otherwise be sent
  // as null. The two are matched by position: the pairs ("a", 3) and ("b", 5) become the keys
  // ["a","b"] and the values [3,5], so they must be filled together.
  Json keys = Json::array();
  Json values = Json::array();
  for (const auto& [key, value] : statistics) {
    keys.push_back(key);
    values.push_back(value);
  }
  return Call("/api/updateUserStatisticsAchievement", {{"keys", keys}, {"values", values}}, ticket);
}

Call getContentDownloadUrl(const std::string& ticket, std::string_view key, std::string_view httpMethod,
                           bool throughCdn) {
  // The flag is sent as a JSON true or false, not as 1 or 0.
  return Call("/api/getContentDownloadUrl",
              {{"_Key", key}, {"_HttpMethod", httpMethod}, {"_ThruCDN", throughCdn}}, ticket);
}

// The action's own parameters become a nested object: GetRoom with a `roomid` of "r1" gives
// {"_ActionId":"getRoom","_params":{"roomid":"r1"}}. Without parameters `_params` is still sent,
// as {}.
Call runCloudScript(const std::string& ticket, Action action, const Params& params) {
  Params sent = params;
  // Added to a copy, since the caller's list is const. The body is built once, so this ticket
  // stays as it is even when Call::ticket is replaced before a re-send.
  if (repeatsTicket(action)) sent.emplace_back("xAuth", ticket);
  Call call("/api/runCloudScript", {{"_ActionId", actionId(action)}, {"_params", std::move(sent)}}, ticket);
  // The constructor has named the call after its path, which would be "runCloudScript" for every
  // action.
  call.name = actionId(action);
  return call;
}

}  // namespace quillori::services::backendCalls
