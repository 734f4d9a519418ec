#pragma once

#include <string_view>

namespace quillori::services {

/// The back-end's script actions. docs/PROTOCOL.md gives the parameters and the result of each.
enum class Action {
  GenerateRoomName,
  NewGame,
  NewRandomGame,
  GetRoom,
  GetRoomLastmove,
  EndTurn,
  EndTurnSuperSwap,
  ResignGame,
  RejectGame,
  UpdateInvitation,
  UpdateBgIdx,
  MyPuff,
  UseSpecialPower,
  UseSpecialPower1,
  UseSuperCharge,
  UseSuperSwap,
  UpdateIsFinishAnim,
  UpdateIsFinishAnimBot,
  WriteSinglePlayerLeaderboard,

  GetMainscreen,
  IsInvitable1,
  IsInvitable2,
  RandomMatchPlayer,
  SearchPlayer,
  GetFavFriend,
  AddFavFriend,
  RemFavFriend,
  GetStatistic,
  GetOpponentStatistic,
  GetLeaderboard1,
  GetLeaderboard3,
  PutAchiementsCounter,
  StoreFacebookInfo,
  RegisterPush,

  SendChat,
  GetUnreadChat,
  GetUnreadCount,
  ResumeChatRoom,

  AddCoinsForInvitedFacebookFriend,
  AddCoinsForFollowTwitter,
  AddCoinsForTwitterShare,
  AddSharedFacebookFinalGameScreen,
  AddSharedTwitterFinalGameScreen,
  AddSharedEmailFinalGameScreen,
  AddCoinsForCBVideoRewards,

  MyGetCatalog,
  IsMyAds,
  GetMyAds,
  GetPurchasedItemListener,
};

/// The `_ActionId`, which is also the `request` of the reply.
std::string_view actionId(Action action);

}  // namespace quillori::services
