/*
 * Translates each action into the text by which the back-end knows it. runCloudScript sends that
 * text as `_ActionId` and also makes it the name of the call, so what is written here decides both
 * what the server is asked to run and what a log shows.
 */
#include "services/Action.hpp"

namespace quillori::services {

// The enumerators are free to be renamed, but the texts are sent letter for letter, capitals
// included, and many differ from the enumerator: SetBackground goes out as "updateBgIdx". The
// views point to string literals, so they stay valid for the whole run. The switch has no default,
// which lets compilers that check for it warn when a new enumerator has no case.
std::string_view actionId(Action action) {
  switch (action) {
    case Action::GenerateRoomName: return "generateRoomName";
    case Action::NewGame: return "newGame";
    case Action::NewRandomGame: return "newRandomGame";
    case Action::GetRoom: return "getRoom";
    case Action::GetLastMove: return "getRoomLastmove";
    case Action::EndTurn: return "endTurn";
    case Action::EndTurnSuperSwap: return "endTurnSuperSwap";
    case Action::ResignGame: return "resignGame";
    case Action::RejectGame: return "rejectGame";
    case Action::UpdateInvitation: return "updateInvitation";
    case Action::SetBackground: return "updateBgIdx";
    case Action::Poke: return "myPuff";
    // This text and the next differ only in the final digit, yet they name separate actions.
    case Action::UseSpecialPower: return "useSpecialPower";
    case Action::UseSpecialPowerOnDevice: return "useSpecialPower1";
    case Action::UseSuperCharge: return "useSuperCharge";
    case Action::UseSuperSwap: return "useSuperSwap";
    // The computer match has its own action, told apart from this one by the ending "Bot".
    case Action::MarkEndSeen: return "updateIsFinishAnim";
    case Action::SettleComputerMatch: return "updateIsFinishAnimBot";
    case Action::WriteSinglePlayerLeaderboard: return "writeSinglePlayerLeaderboard";
    case Action::GetLobby: return "getMainscreen";
    case Action::IsPlayerInvitable: return "isInvitable1";
    case Action::ArePlayersInvitable: return "isInvitable2";
    case Action::FindRandomOpponent: return "RandomMatchPlayer";
    case Action::SearchPlayer: return "searchPlayer";
    case Action::GetFavourites: return "getFavFriend";
    case Action::AddFavourite: return "addFavFriend";
    case Action::RemoveFavourite: return "remFavFriend";
    case Action::GetStatistic: return "getStatistic";
    case Action::GetOpponentStatistic: return "getOpponentStatistic";
    case Action::GetBestScores: return "getLeaderboard1";
    case Action::GetMostWins: return "getLeaderboard3";
    case Action::PutAchievementCounts: return "putAchiementsCounter";
    case Action::StoreSocialProfile: return "storeFacebookInfo";
    case Action::RegisterPush: return "registerPush";
    case Action::SendChat: return "sendChat";
    case Action::GetUnreadChat: return "getUnreadChat";
    case Action::GetUnreadCount: return "getUnreadCount";
    case Action::ResumeChatRoom: return "resumeChatRoom";
    case Action::PayInvitations: return "addCoinsForInvitedFacebookFriend";
    case Action::PayFollowing: return "addCoinsForFollowTwitter";
    case Action::PayRecommendation: return "addCoinsForTwitterShare";
    case Action::PayScoreShareOnNetwork: return "addSharedFacebookFinalGameScreen";
    case Action::PayScoreShareOnMicroblog: return "addSharedTwitterFinalGameScreen";
    case Action::PayScoreShareByMail: return "addSharedEmailFinalGameScreen";
    case Action::PayRewardedVideo: return "addCoinsForCBVideoRewards";
    case Action::GetCatalogue: return "myGetCatalog";
    case Action::AreMatchAdsOn: return "isMyAds";
    case Action::GetHouseAd: return "getMyAds";
    case Action::GetPurchases: return "getPurchasedItemListener";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from a number; the
  // caller then gets an empty view.
  return {};
}

}  // namespace quillori::services
