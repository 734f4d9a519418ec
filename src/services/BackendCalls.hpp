#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Action.hpp"
#include "services/Call.hpp"

/// The back-end's methods. Each makes a call, which `Backend::send` sends; docs/PROTOCOL.md gives the
/// replies. The caller is always the ticket's owner, so no method takes the player's own id; the actions
/// that have always repeated the ticket as `xAuth` get it from runCloudScript, and the server reads only
/// the header's.
namespace quillori::services::backendCalls {

Call getVersion();

Call loginWithCustomID(std::string_view deviceID);
/// With the application's version and the processor's architecture, as that platform's devices send them.
Call loginWithIOSDeviceID(std::string_view deviceID, std::string_view appVersion,
                          std::string_view architecture);
Call loginWithPlayFab(std::string_view username, std::string_view password);
Call loginWithFacebook(std::string_view accessToken);
Call loginWithFacebook2(std::string_view accessToken);
Call registerPlayFabUser(std::string_view username, std::string_view email, std::string_view password);
Call sendAccountRecoveryEmail(std::string_view email);
Call resetPassword(std::string_view email, std::string_view code, std::string_view password);

Call updateUserTitleDisplayName1(const std::string& ticket, std::string_view displayName);
Call getAccountInfo(const std::string& ticket);
/// About another player.
Call getUserAccountInfo(const std::string& ticket, std::string_view playerId);
Call getUserCombinedInfo(const std::string& ticket);
Call linkPFPlayertoFacebookAccount(const std::string& ticket, std::string_view accessToken);
Call getPlayFabIDsFromFacebookIDs(const std::string& ticket, const std::vector<std::string>& socialIds);

Call updateUserStatistics(const std::string& ticket);
Call getUserStatistics(const std::string& ticket);
/// Takes the new values by achievement key.
Call updateUserStatisticsAchievement(const std::string& ticket,
                                     const std::vector<std::pair<std::string_view, int>>& statistics);

/// An address for fetching `key` with `httpMethod`, through the delivery network or not.
Call getContentDownloadUrl(const std::string& ticket, std::string_view key, std::string_view httpMethod,
                           bool throughCdn);

Call runCloudScript(const std::string& ticket, Action action, const Params& params = {});

}  // namespace quillori::services::backendCalls
