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
  Poke,
  UseSpecialPower,
  UseSpecialPowerOnDevice,
  UseSuperCharge,
  UseSuperSwap,
  UpdateIsFinishAnim,
  UpdateIsFinishAnimBot,
  WriteSinglePlayerLeaderboard,

  GetMainscreen,
  IsPlayerInvitable,
  ArePlayersInvitable,
  RandomMatchPlayer,
  SearchPlayer,
  GetFavFriend,
  AddFavFriend,
  RemFavFriend,
  GetStatistic,
  GetOpponentStatistic,
  GetBestScores,
  GetMostWins,
  PutAchiementsCounter,
  StoreSocialProfile,
  RegisterPush,

  SendChat,
  GetUnreadChat,
  GetUnreadCount,
  ResumeChatRoom,

  PayInvitations,
  PayFollowing,
  PayRecommendation,
  PayScoreShareOnNetwork,
  PayScoreShareOnMicroblog,
  PayScoreShareByMail,
  PayRewardedVideo,

  GetCatalogue,
  AreMatchAdsOn,
  GetHouseAd,
  GetPurchasedItemListener,
};

/// The `_ActionId`, which is also the `request` of the reply.
std::string_view actionId(Action action);

}  // namespace quillori::services
