#include "services/Action.hpp"

namespace quillori::services {

std::string_view actionId(Action action) {
  switch (action) {
    case Action::GenerateRoomName: return "generateRoomName";
    case Action::NewGame: return "newGame";
    case Action::NewRandomGame: return "newRandomGame";
    case Action::GetRoom: return "getRoom";
    case Action::GetRoomLastmove: return "getRoomLastmove";
    case Action::EndTurn: return "endTurn";
    case Action::EndTurnSuperSwap: return "endTurnSuperSwap";
    case Action::ResignGame: return "resignGame";
    case Action::RejectGame: return "rejectGame";
    case Action::UpdateInvitation: return "updateInvitation";
    case Action::UpdateBgIdx: return "updateBgIdx";
    case Action::MyPuff: return "myPuff";
    case Action::UseSpecialPower: return "useSpecialPower";
    case Action::UseSpecialPower1: return "useSpecialPower1";
    case Action::UseSuperCharge: return "useSuperCharge";
    case Action::UseSuperSwap: return "useSuperSwap";
    case Action::UpdateIsFinishAnim: return "updateIsFinishAnim";
    case Action::UpdateIsFinishAnimBot: return "updateIsFinishAnimBot";
    case Action::WriteSinglePlayerLeaderboard: return "writeSinglePlayerLeaderboard";
    case Action::GetMainscreen: return "getMainscreen";
    case Action::IsInvitable1: return "isInvitable1";
    case Action::IsInvitable2: return "isInvitable2";
    case Action::RandomMatchPlayer: return "RandomMatchPlayer";
    case Action::SearchPlayer: return "searchPlayer";
    case Action::GetFavFriend: return "getFavFriend";
    case Action::AddFavFriend: return "addFavFriend";
    case Action::RemFavFriend: return "remFavFriend";
    case Action::GetStatistic: return "getStatistic";
    case Action::GetOpponentStatistic: return "getOpponentStatistic";
    case Action::GetLeaderboard1: return "getLeaderboard1";
    case Action::GetLeaderboard3: return "getLeaderboard3";
    case Action::PutAchiementsCounter: return "putAchiementsCounter";
    case Action::StoreFacebookInfo: return "storeFacebookInfo";
    case Action::RegisterPush: return "registerPush";
    case Action::SendChat: return "sendChat";
    case Action::GetUnreadChat: return "getUnreadChat";
    case Action::GetUnreadCount: return "getUnreadCount";
    case Action::ResumeChatRoom: return "resumeChatRoom";
    case Action::AddCoinsForInvitedFacebookFriend: return "addCoinsForInvitedFacebookFriend";
    case Action::AddCoinsForFollowTwitter: return "addCoinsForFollowTwitter";
    case Action::AddCoinsForTwitterShare: return "addCoinsForTwitterShare";
    case Action::AddSharedFacebookFinalGameScreen: return "addSharedFacebookFinalGameScreen";
    case Action::AddSharedTwitterFinalGameScreen: return "addSharedTwitterFinalGameScreen";
    case Action::AddSharedEmailFinalGameScreen: return "addSharedEmailFinalGameScreen";
    case Action::AddCoinsForCBVideoRewards: return "addCoinsForCBVideoRewards";
    case Action::MyGetCatalog: return "myGetCatalog";
    case Action::IsMyAds: return "isMyAds";
    case Action::GetMyAds: return "getMyAds";
    case Action::GetPurchasedItemListener: return "getPurchasedItemListener";
  }
  return {};
}

}  // namespace quillori::services
