#pragma once

#include <string_view>

namespace quillori::services {

/// The back-end's script actions. docs/PROTOCOL.md gives the parameters and the result of each.
enum class Action {
  GenerateRoomName,
  NewGame,
  NewRandomGame,
  GetRoom,
  GetLastMove,
  EndTurn,
  EndTurnSuperSwap,
  ResignGame,
  RejectGame,
  UpdateInvitation,
  SetBackground,
  Poke,
  UseSpecialPower,
  UseSpecialPowerOnDevice,
  UseSuperCharge,
  UseSuperSwap,
  MarkEndSeen,
  SettleComputerMatch,
  WriteSinglePlayerLeaderboard,

  GetLobby,
  IsPlayerInvitable,
  ArePlayersInvitable,
  FindRandomOpponent,
  SearchPlayer,
  GetFavourites,
  AddFavourite,
  RemoveFavourite,
  GetStatistic,
  GetOpponentStatistic,
  GetBestScores,
  GetMostWins,
  PutAchievementCounts,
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
  GetPurchases,
};

/// The `_ActionId`, which is also the `request` of the reply.
std::string_view actionId(Action action);

}  // namespace quillori::services
