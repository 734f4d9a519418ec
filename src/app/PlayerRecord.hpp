#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.hpp"
#include "rules/Room.hpp"

namespace quillori {

/// The `picture` of a player who has no picture of their own.
inline constexpr std::string_view kDefaultPicture = "obj_defaultpp.png";
inline constexpr std::size_t kBackgroundCount = 12;
inline constexpr std::size_t kAchievementCount = 32;
/// How many accounts' records a device keeps after they have signed out.
inline constexpr std::size_t kSignedOutRecordCount = 5;

/// Whether the match being entered is still to be created.
enum class MatchEntry { New, Resume };
/// Who the opponent is: whoever the back-end pairs the player with, one known before the room is asked
/// for and held in App::opponent (a friend, a name searched for, or one the random search found), or the
/// computer.
enum class OpponentFrom { Random, Known, Bot };

/// All that outlives the process. Screens change it directly, and call App::saveRecord() after the changes
/// that matter. An empty text stands for a value that is not known.
struct PlayerRecord {
  struct Authentication {
    bool isSignedIn = false;
    /// User name and password, for an account that has them.
    std::string userName;
    std::string password;
    /// The account is this device's guest account.
    bool isDeviceGuest = false;
    std::string ticket;
    std::string playerId;
    std::string displayName;
    std::string socialId;
    /// See app/Portrait.hpp.
    std::string picture{kDefaultPicture};
    std::string pictureUrl;
    std::string joinDate;
  } authentication;

  struct Selection {
    rules::GameMode gameMode = rules::GameMode::Normal;
    rules::Language appLanguage = rules::Language::English;
    /// The language of matches.
    rules::Language language = rules::Language::English;
    MatchEntry matchEntry = MatchEntry::Resume;
    OpponentFrom opponentFrom = OpponentFrom::Random;
    /// Counted from 0.
    int background = 0;
  } selection;

  /// The social actions that have been paid for.
  struct SocialMarks {
    bool likedPage = false;
    bool followedOnMicroblog = false;
    bool sharedOnMicroblog = false;
    bool recommended = false;
  } social;

  struct SocialIdentity {
    std::string accessToken;
    std::string name;
    std::string email;
    bool hasSignedIn = false;
  } socialIdentity;

  struct GameNetworkAccount {
    std::string playerId;
    std::string alias;
  } gameNetwork;

  struct Relay {
    struct Regions {
      std::string game;
      std::string chat;
    } region;
  } relay;

  struct Switches {
    /// The player wants push notifications.
    bool notificationsOn = true;
    /// In effect now.
    bool musicOn = true;
    bool soundEffectsOn = true;
    /// The player's own choices.
    bool wantsMusic = true;
    bool wantsSoundEffects = true;
    /// The music waits for an advertisement to end.
    bool isMusicPaused = false;
  } switches;

  /// The balance as the back-end last reported it.
  int coins = 0;
  /// The places, in the order of the account's changes that the back-end answers (`figuresOrder`), of the
  /// balance and of the holdings last taken, so that no reply older than them sets them back.
  struct FiguresTaken {
    std::int64_t coins = 0;
    std::int64_t holdings = 0;
  } figuresTaken;
  /// Which match backgrounds are unlocked.
  std::array<bool, kBackgroundCount> unlockedBackgrounds{true};

  /// Achievement n is at position n - 1: its `UNIQUE_NUM` once unlocked, and 0 before.
  std::array<int, kAchievementCount> achievementMarks{};
  /// What the achievements count. The ids of the friends invited, and the codes of the languages won in.
  std::vector<std::string> invitedFriends;
  std::vector<std::string> winLanguages;
  /// The all-powers achievement's `UNIQUE_NUM` once earned, and 0 before.
  int allPowersMark = 0;
  /// The score in the match being played, and the value and length of the last word submitted.
  int matchScore = 0;
  int lastWordValue = 0;
  int lastWordLength = 0;
  int steals = 0;
  int matchesPlayed = 0;
  int matchesWon = 0;
  int wildCardsUsed = 0;
  int tutorialsWatched = 0;

  /// The number of matches played when a rating was last asked for.
  int matchesAtRatingAsk = 1;
  bool hasRated = false;
  std::string ratingState;

  /// The rewarded videos seen in the hour that began at `since`.
  struct VideoCount {
    std::time_t since = 0;
    int seen = 0;
  } rewardedVideos;

  /// The player has been asked to allow push notifications, so the explanation that goes before the asking
  /// is not shown again.
  bool hasAskedPushPermission = false;
  bool needsHelp = true;

  /// This device's guest account while its name is still to be made: a first sign-in that was cut short
  /// after the back-end had made the account names it at the next.
  std::string unnamedGuest;
  /// The records of the accounts that have signed out on this device, one JSON text each, the last to leave
  /// at the end; at most kSignedOutRecordCount. What only the device knows of an account (achievement
  /// counters, the first-run help, the choices) comes back at its next sign-in here, and no other account
  /// gets it. They hold no ticket, password or token.
  std::vector<std::string> signedOutRecords;

  /// The JSON text of what the device owes the services, which app/Journal.hpp reads and writes. It belongs
  /// to no account, and outlives a sign-out.
  std::string journal;

  /// The JSON text of the moves of online matches told of on this device (app/ToldMoves.hpp), which the App
  /// writes as it saves. It belongs to no account, and outlives a sign-out.
  std::string toldMoves;

  /// The JSON text of stored fields that this version does not know.
  std::string unknown;
};

/// The record of a first start. Both languages follow the device's country where it is a language's code.
PlayerRecord newPlayerRecord(std::string_view country, std::time_t now);

base::Json toJson(const PlayerRecord& record);

/// Reads a JSON object. A field that is missing or unusable keeps its value in `defaults`.
PlayerRecord readPlayerRecord(const base::Json& stored, PlayerRecord defaults);

/// The record as one JSON text, and back; a text that holds no record gives nothing.
std::string recordText(const PlayerRecord& record);
std::optional<PlayerRecord> readRecordText(std::string_view text, const PlayerRecord& defaults);

}  // namespace quillori
