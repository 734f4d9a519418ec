#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayerRecord.hpp"
#include "data/Products.hpp"
#include "rules/Room.hpp"
#include "services/Push.hpp"

// The records that several screens share. What only one module uses lives in that module.
namespace quillori {

/// What is on show. The back key, a resume and the recovery from a lost connection go by it.
enum class GameState {
  None,
  /// Signed in, and on the way to the lobby.
  SignedIn,
  AccountMenu,
  SignIn,
  /// The form for a forgotten password.
  Forgot,
  SignUp,
  Lobby,
  MatchLanguage,
  CreateGame,
  SearchFriend,
  FriendList,
  SinglePlayer,
  PreparingMatch,
  BackgroundSelect,
  MatchIntro,
  OnlineMatch,
  MatchChat,
  BotMatch,
  Tutorial,
  Store,
  EarnCoin,
  Statistics,
  Achievements,
  SettingsMenu,
  Credits,
  AppLanguage,
};

/// The name by which analytics knows a state: "MainScreen", "earnCoin".
std::string_view nameOf(GameState state);

/// Where a request failed, which decides what follows the no-connection alert.
enum class FromTag {
  None,
  NoInternetConnection,
  FinishGameNoInternetConnection,
  ScoreShare,
  AddFavourite,
  BotTurn,
};

/// The part of the store to open at.
enum class StoreChoice { None, Coin, Premium };

/// Where the picker of a match's language leads once a language is chosen: on along the road it came by.
enum class AfterMatchLanguage { CreateGame, SinglePlayer };

struct Opponent {
  std::string playerId;
  std::string socialId;
  std::string name;
  std::string picture{kDefaultPicture};
};

/// What the account has bought. It is copied from the back-end's replies and never saved.
struct Entitlements {
  bool isPremium = false;
  bool isAdFree = false;
  bool hasAllBackgrounds = false;
  bool hasHundredMatches = false;
  bool hasDoubler = false;
  /// Open matches allowed without `hasHundredMatches`.
  int matchLimit = 0;

  /// Whether the account has what a product of this kind gives, by whichever product it came: premium gives
  /// the three single items as well. Coins are never held.
  bool holds(data::Product::Kind kind) const;
};

/// The matches that wait for the player's move: the lobby fills it, the next-match button works through it.
struct TurnQueue {
  std::vector<rules::Room> playersTurn;
  /// The positions in `playersTurn` that are still to be played.
  std::vector<int> waiting;
  /// The position of the room being played, if it is one of them.
  std::optional<int> playing;
  /// The running games that waited on their opponents when the lobby drew the queue: each holds a place under
  /// the game limit.
  std::size_t opponentsTurn = 0;
};

/// What a resume needs of the push notification that opened the application.
struct PendingPush {
  services::PushEvent kind = services::PushEvent::None;
  /// Not None when the match on show has moved on.
  services::PushRefresh refresh = services::PushRefresh::None;
  std::optional<rules::Room> room;
};

}  // namespace quillori
