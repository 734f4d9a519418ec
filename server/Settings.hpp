#pragma once

#include <filesystem>
#include <string>

namespace quillori::server {

/// The promotion laid over the lobby between two moments. By default its window has long passed.
struct HouseAd {
  int kind = 2;                          ///< 1 opens another application's page, 2 buys `product`.
  std::string picture = "house_ad.png";  ///< A file in the resources' content folder.
  std::string product;
  std::string iosAppId;
  std::string androidPackage;
  double closeX = 0.38;  ///< The close button's place, in fractions of the picture from its centre.
  double closeY = 0.40;
  std::string from = "2000-01-01T00:00:00Z";
  std::string until = "2000-01-02T00:00:00Z";
};

/// What one caller may hold or ask for, so that nobody can starve the others. A bucket of attempts holds
/// `...Burst` at most and gains one every `...RefillSeconds`.
struct Limits {
  int workThreads = 2;  ///< Compute password digests beside the event loop.
  int queuedWork = 32;  ///< Slow calls beyond this many waiting are refused at once.
  int addressBurst = 10;
  int addressRefillSeconds = 6;
  /// The tries of an address at an account once it has sent a wrong password or recovery code there, and how
  /// long the account remembers that it did.
  int addressFailureBurst = 6;
  int addressFailureRefillSeconds = 30;
  int addressFailureMemorySeconds = 3600;
  /// Each of an account's two buckets of tries: of the addresses that have failed at it, and of the others.
  int accountBurst = 30;
  int accountRefillSeconds = 60;
  /// Recovery mails that one address may ask for, to whichever accounts, and the codes that an account keeps
  /// waiting at once: each mailed code is good for its hour, and one more mail is refused until one is over.
  int recoveryMailBurst = 5;
  int recoveryMailRefillSeconds = 720;
  int recoveryCodesPerAccount = 10;
  int connections = 10000;  ///< In all; never more than the descriptor limit leaves room for.
  int connectionsPerAddress = 64;
  int idleSeconds = 20;      ///< A kept-alive connection waits this long for its next request.
  int headerSeconds = 10;    ///< From a request's first byte to the end of its head.
  int transferSeconds = 30;  ///< To read a body or write an answer at most; for a download, without progress.
  /// A body or an answer must go through within the grace and a second for each `transferFloorKibPerSecond`
  /// it holds, so that one that trickles gives its memory back soon.
  int transferGraceSeconds = 5;
  int transferFloorKibPerSecond = 8;
  /// Bodies being read and answers being written, in all and of one address. A request beyond is refused.
  int inFlightKib = 64 * 1024;
  int inFlightPerAddressKib = 8 * 1024;
  int pollsPerTicket = 4;  ///< Held at once; a newer one ends the oldest.
};

/// What one player may write, so that nobody can fill the disk. A bucket holds `...Burst` at most and gains
/// one every `...RefillSeconds`.
struct PlayerLimits {
  int chatBurst = 20;
  int chatRefillSeconds = 6;
  /// Every request that changes something, chat messages included. One without a ticket, such as a sign-in
  /// or a new account, counts against its address.
  int writeBurst = 120;
  int writeRefillSeconds = 2;
  /// New matches, which stay once they are over.
  int roomBurst = 20;
  int roomRefillSeconds = 60;
  /// Calls that change nothing, which cost the server time though they take no room.
  int readBurst = 200;
  int readRefillSeconds = 1;
  /// What an answer kept for re-sends may hold for each change it is counted as: a larger one counts as one
  /// more change for every further piece of this size.
  int answerKibPerWrite = 8;
  /// How long a re-send can still come, and so how long its answer is kept.
  int answerMinutes = 60;
  /// What a device may owe the services (a reward, a computer result, a power's use, an upload, a new
  /// account or password) it may send again days later, so those answers are kept this long: the newest
  /// `owedAnswersKept` of each kind for each player, or each address for those without a ticket, and the
  /// older ones an hour as any other.
  int owedAnswerDays = 30;
  int owedAnswersKept = 64;
  /// Except a power's use, which waits for the player to open that power in that room again: its answer is
  /// kept while the room is open, the newest `roomAnswersKept` of each player in each room, for the
  /// `answerRoomsKept` rooms in which the player used a power last.
  int roomAnswersKept = 16;
  int answerRoomsKept = 100;
  /// Wrong recovery codes that one address may send for an account in a day, however many codes it asked for.
  int recoveryFailuresPerDay = 5;
};

/// What the operator of a server decides.
struct Settings {
  bool maintenance = false;
  std::string oldVersion = "0.13";  ///< The two client protocol versions that are accepted.
  std::string newVersion = "0.14";
  std::string dictionaryKey;
  bool matchAds = false;  ///< Switches on the advertising rotation inside matches.
  HouseAd houseAd;
  Limits limits;

  /// The longest chat message that the game's chat box takes, in characters.
  int chatCharacters = 200;
  PlayerLimits playerLimits;
};

/// Reads the `[server]` table and the `[dictionary]` key of a settings file; what the file leaves out keeps
/// its default. Throws std::runtime_error, naming the file and the entry, when it cannot be used.
Settings readSettings(const std::filesystem::path& file);

}  // namespace quillori::server
