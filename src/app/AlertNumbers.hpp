#pragma once

#include <string>

// The numbers that open the texts of alerts, so that a player's report names the place that showed one. Each
// place has its own. Where two places show one number, the later entry is written as the other one's name,
// beside a comment that says why; a player's report of such a number is told apart by the alert's message.
// tools/AlertNumbers.cmake checks that every entry is used in exactly one place.
namespace quillori::alertNumbers {

// Starting up and signing in.
inline constexpr int kSplashVersion = 30;
/// The version check that a start without a connection left undone, made up for later: the same question.
inline constexpr int kDictionaryKeyVersion = kSplashVersion;
inline constexpr int kResumeVersion = 15;
inline constexpr int kStartToken = 97;
inline constexpr int kResumeSignIn = 13;
inline constexpr int kResumeSignInRefused = 12;
inline constexpr int kStoredPassword = 28;
inline constexpr int kStoredPasswordUnanswerable = 27;
inline constexpr int kExpiredSocialLogin = 102;
inline constexpr int kAccountInfo = 29;
inline constexpr int kStartPicture = 78;
/// The same download of the player's picture, after a sign-in on the social network.
inline constexpr int kSocialSignInPicture = kStartPicture;
inline constexpr int kResumePicture = 77;
inline constexpr int kGuestSignIn = 93;
inline constexpr int kGuestStatistics = 94;
inline constexpr int kGuestName = 96;
inline constexpr int kGuestNameRefused = 95;
inline constexpr int kPasswordForm = 26;

// The lobby.
inline constexpr int kLobbyLoad = 33;
inline constexpr int kLobbyMatchAds = 90;
inline constexpr int kLobbyRooms = 32;
inline constexpr int kLobbyNewGame = 57;
inline constexpr int kLobbyNewGamePause = 31;
inline constexpr int kHouseAdMatchAds = 69;
inline constexpr int kHouseAdBeforeLobby = 68;
inline constexpr int kHouseAdDue = 123;

// The social network.
inline constexpr int kSocialLoginUnavailable = 10;
inline constexpr int kSocialProfile = 11;
inline constexpr int kFriendList = 76;
inline constexpr int kScoreShareLink = 92;
inline constexpr int kScoreShareLinkProfile = 91;
inline constexpr int kScoreShareLinkStored = 103;
inline constexpr int kScoreShareLinkStoredUnsuccessful = 101;
inline constexpr int kScoreShareLinkStoredRefused = 106;
inline constexpr int kCreateGameLinkProfile = 37;
inline constexpr int kCreateGameLinkStored = 100;
inline constexpr int kCreateGameLinkStoredUnsuccessful = 98;
inline constexpr int kCreateGameLinkStoredRefused = 99;
/// The same step of the same link, entered from the settings.
inline constexpr int kSettingsLinkProfile = kCreateGameLinkProfile;
inline constexpr int kSettingsLinkStored = 107;
inline constexpr int kSettingsLinkStoredUnsuccessful = 104;
inline constexpr int kSettingsLinkStoredRefused = 105;
/// The same download of the player's picture as on a resume.
inline constexpr int kSettingsLinkPicture = kResumePicture;
inline constexpr int kInvitationsReward = 50;
inline constexpr int kFollowingReward = 52;
inline constexpr int kRecommendationReward = 53;
inline constexpr int kNetworkShareReward = 84;
inline constexpr int kMicroblogShareReward = 85;
inline constexpr int kMailShareReward = 89;

// Progress.
inline constexpr int kAchievements = 55;
inline constexpr int kBestScores = 54;
inline constexpr int kMostWins = 48;
inline constexpr int kStatistics = 72;

// The shop.
inline constexpr int kGoogleRefresh = 22;
/// Shown as "06".
inline constexpr int kAmazonRefresh = 6;
inline constexpr int kAppleRestore = 17;
inline constexpr int kAppleRefresh = 19;
inline constexpr int kPurchaseFailed = 25;
/// The question of what the account holds, which begins a purchase, shares its number; the message tells the
/// two apart.
inline constexpr int kPurchaseHoldings = kPurchaseFailed;
/// Shares the sign-in form's number, as it has from the start; the message tells the two apart.
inline constexpr int kPurchasePending = kPasswordForm;
inline constexpr int kVideoReward = 120;
inline constexpr int kStoreCatalogue = 60;
inline constexpr int kStore = 71;

// Choosing a new match.
inline constexpr int kFavourites = 56;
inline constexpr int kSearchPlayer = 58;
inline constexpr int kSearchChallenge = 45;
inline constexpr int kCreateGameChallenge = 47;
/// Shares the number of the link that the alert offers, as it has from the start.
inline constexpr int kCreateGameNeedsLink = kCreateGameLinkStored;
inline constexpr int kCreateGameRandom = 62;
inline constexpr int kCreateGameRandomPause = 39;
/// Shares the score share link's number, as it has from the start; the message tells the two apart.
inline constexpr int kRandomSearchInvitable = kScoreShareLinkStoredUnsuccessful;
/// Shares the settings link's number, as it has from the start; the message tells the two apart.
inline constexpr int kRandomSearch = kSettingsLinkStoredRefused;
/// Shares the settings link's number, as it has from the start; the message tells the two apart.
inline constexpr int kRandomSearchRefused = kSettingsLinkStored;
inline constexpr int kBackgrounds = 79;
inline constexpr int kBackgroundPicture = 80;

// A match.
inline constexpr int kNewRoom = 41;
inline constexpr int kRoomName = 42;
inline constexpr int kRoom = 63;
inline constexpr int kRefusedMatch = 43;
inline constexpr int kRoomReload = 40;
inline constexpr int kChat = 66;
inline constexpr int kSubmit = 65;
inline constexpr int kFinish = 64;
inline constexpr int kPowerUse = 122;
inline constexpr int kPowerUseRefused = 121;
/// A boost is a power's use, and its alert is that of one.
inline constexpr int kBoost = kPowerUse;
/// Refused, the same.
inline constexpr int kBoostRefused = kPowerUseRefused;
inline constexpr int kEnding = 86;
inline constexpr int kEndingReward = 87;
inline constexpr int kFarewell = 81;
inline constexpr int kFarewellRefused = 83;
inline constexpr int kOnlineRematch = 44;
inline constexpr int kOnlineNextMatch = 144;
/// The same fetch of the account on the way from a finished match to the next, whoever the opponent.
inline constexpr int kBotNextMatch = kOnlineNextMatch;
inline constexpr int kBotNewMatchUnsuccessful = 108;
inline constexpr int kBotNewMatchRefused = 109;
inline constexpr int kBotNewMatch = 110;
inline constexpr int kBotEndTurnUnsuccessful = 111;
inline constexpr int kBotEndTurnRefused = 112;
inline constexpr int kBotEndTurn = 113;
inline constexpr int kBotSubmitUnsuccessful = 114;
inline constexpr int kBotSubmitRefused = 115;
inline constexpr int kBotSubmit = 116;
/// Shares a number of the computer's, as it has from the start; the message tells the two apart.
inline constexpr int kSubmitRefused = kBotEndTurnUnsuccessful;
/// Shares a number of the computer's, as it has from the start; the message tells the two apart.
inline constexpr int kFinishRefused = kBotEndTurn;
/// Shares the score share link's number, as it has from the start; the message tells the two apart.
inline constexpr int kTurn = kScoreShareLinkStoredRefused;
/// Shares a number of the computer's, as it has from the start; the message tells the two apart.
inline constexpr int kTurnRefused = kBotNewMatch;

// The settings.
inline constexpr int kNotificationsSwitch = 46;

/// What goes before an alert's message that is shown without the retry: "27 - ".
inline std::string prefix(int number) {
  return std::to_string(number) + " - ";
}

}  // namespace quillori::alertNumbers
