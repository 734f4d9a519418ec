#pragma once

#include <string>

namespace quillori::data {

// What the alerts say, in one language. A message is named for what it says, or for when it is shown; one
// that several places show under different titles is worded once.
//
// To add one, declare it here, word it at the same place in each language's file under texts/ (the build
// fails until all four have it).

/// The titles of the alerts: those of failures first, then those of notices and questions.
struct AlertTitles {
  std::string requestFailed;
  std::string serverDataError;
  std::string idNotFound;
  std::string socialLoginError;
  std::string networkError;
  std::string purchaseFailed;
  std::string serverRequestError;
  std::string serverLoginError;
  std::string socialRequestError;
  std::string sendError;
  std::string requestError;
  std::string socialLoginNeeded;
  std::string somethingWentWrong;
  std::string friendRemoved;
  std::string friendNotRemoved;

  std::string thanks;
  std::string noVideo;
  /// The social network's name.
  std::string socialNetwork;
  std::string friendsNotLoaded;
  std::string notSent;
  std::string playWithFriends;
  std::string follow;
  /// The game's own name, over what has no title of its own.
  std::string gameName;
  std::string oops;
  std::string purchaseNotCompleted;
  std::string purchaseThanks;
  std::string socialLink;
  std::string tooManyGames;
  std::string areYouSure;
  std::string wordOfGod;
  std::string endTurn;
  std::string noOpponentFound;
  std::string loginFailed;
  std::string resign;
  std::string updateNeeded;
  std::string inviteFriends;
  std::string phonePermission;
  std::string permissionNeeded;
};

/// The buttons of the alerts.
struct AlertButtons {
  std::string ok;
  std::string retry;
  std::string no;
  std::string cancel;
  std::string yes;
  std::string close;
  std::string back;
};

/// A sentence around the name of a way of sharing: before + name + after.
struct AroundService {
  std::string before;
  std::string after;
};

/// The messages of the alerts: those of failures first, then notices and questions, then the game limit's
/// refusals.
struct AlertMessages {
  /// The common one of a request that keeps failing.
  std::string serverNotAnswering;
  /// Stands for that one when the server did answer, and refused.
  std::string serverRefused;
  std::string purchaseNotApplied;
  std::string socialLoginUnavailable;
  std::string socialNotAnswering;
  std::string purchaseDidNotGoThrough;
  std::string storeUnexpectedAnswer;
  std::string gamesNotLoaded;
  /// A turn, a reward or anything else sent that keeps failing.
  std::string notDelivered;
  /// A new game refused, with the way out that Premium offers.
  std::string gameLimitReached;
  std::string favouriteNotAdded;
  std::string socialLoginExpired;
  /// The password stored on the device has been refused.
  std::string storedPasswordRefused;
  std::string noConnection;
  std::string socialLinkNeeded;
  std::string guestNeedsPhonePermission;
  std::string linkFailed;

  std::string noVideo;
  std::string socialConnected;
  std::string friendsNotLoaded;
  std::string invitationNotSent;
  std::string thanksForInviting;
  std::string socialLoginFirst;
  std::string inviteForCoins;
  AroundService cannotShare;
  AroundService checkSharing;
  std::string alreadyFollowing;
  std::string followForCoins;
  /// A share that was rewarded before.
  std::string sharedAgain;
  std::string maintenance;
  std::string versionUnsupported;
  /// The last alert of a fault that the game cannot go on from.
  std::string mustClose;
  std::string purchasesRestored;
  std::string purchasesSwitchedOff;
  /// The question before the game closes.
  std::string quit;
  std::string statisticsNotLoaded;
  /// A social account that a link asked for is another player's.
  std::string socialAccountTaken;
  std::string alreadyLinked;
  std::string favouriteRemoved;
  std::string favouriteNotRemoved;
  std::string removeFavourite;
  std::string microblogPostSent;
  std::string microblogPostNotSent;
  /// The Word of God found nothing.
  std::string noWordForGods;
  /// The Call of God found no card.
  std::string noQuilCard;
  /// After the opponent's name.
  std::string opponentResigned;
  std::string opponentDeclined;
  /// The back-end refused the player's request because the match had changed: the table now shows it.
  std::string matchChanged;
  /// The back-end refused a turn that spent a boost which the player no longer held for the match.
  std::string chargeGone;
  std::string superSwapGone;
  std::string matchNotLoaded;
  /// A pass that would be one too many.
  std::string passLimit;
  std::string endTurnWithoutWord;
  /// Asked at the table; resignFromLobby below is asked from a game's row in the lobby.
  std::string resign;
  std::string matchNotOpened;
  /// The search for a random opponent found nobody.
  std::string nobodyToPlay;
  std::string dictionaryNotDownloaded;
  /// A login refused for a reason that has no text of its own.
  std::string loginFailed;
  std::string resignFromLobby;
  /// What an invitation says to the friend.
  std::string comeAndPlay;
  /// Leaving a match against the computer.
  std::string leaveLosesMatch;
  /// The back key over the swap panel once a super swap has been bought for it.
  std::string giveUpSuperSwap;
  /// Leaving a match while something bought for this turn is still to be used.
  std::string leaveLosesPurchase;
  /// Why a guest is asked for the Phone permission, and where to give it once refused.
  std::string whyPhonePermission;
  std::string phonePermissionInSettings;

  /// The player, or the opponent, is playing as many games as they may.
  std::string atGameLimit;
  std::string opponentAtGameLimit;
};

}  // namespace quillori::data
