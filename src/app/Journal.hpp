#pragma once

#include <cstddef>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Module.hpp"
#include "app/Retry.hpp"
#include "base/Json.hpp"
#include "engine/Scope.hpp"
#include "services/Action.hpp"
#include "services/Call.hpp"

namespace quillori {

/// What the device can owe the services.
enum class Owed {
  VideoReward,
  ComputerResult,
  Counters,
  PushRegistration,
  SocialReward,
  PowerUse,
  SignUp,
  NewPassword,
  ChatMessage,
};

/// One thing owed, as the save file keeps it. The call is kept without its ticket.
struct Debt {
  std::string key;
  /// The account that owes it; empty for a sign-up or a new password, which no account sends.
  std::string playerId;
  Owed purpose = Owed::VideoReward;
  std::string path;
  std::string name;
  std::string body;
  /// For a power's use: the room it was used in.
  std::string roomId;
  std::time_t since = 0;
  /// The ticket of an account that has signed out with this still owed, used for its own debts alone.
  std::string ticket;
  /// A chat message given up, kept only so that the same words sent again go under the same key.
  bool held = false;
  /// What a later version wrote into the entry and this one does not read, kept for it.
  base::UnknownFields unknown;
};

/// What the device owes the services: a reward, a result, an upload, a power's use, a chat message, a new
/// account or password. Each is written to the save file before its request leaves and stays there until the
/// services answer it, so that it outlives the screen that made it, a sign-out, a close and a restart; the
/// services answer its key the same way for as long as the journal may hold it.
///
/// Some are paid by the journal itself, at the start, the sign-in and the resume of their account, and
/// while the device waits for a connection. The others wait until the player asks for the same thing again
/// (the same power in the same room, the same form sent again), which then goes under the kept key and is
/// answered as the first time was.
class Journal : public Module {
 public:
  /// At most this many debts are kept, of which at most `kMaxMessages` chat messages. A chat message beyond
  /// those is not taken, and its words stay with the player; any other debt beyond them pushes out the oldest
  /// of its own kind, or else the oldest that is no chat message, so that words never crowd out a reward.
  static constexpr std::size_t kMaxDebts = 64;
  static constexpr std::size_t kMaxMessages = 32;
  /// The services keep the answers of what a device may owe for this long, so an older debt could be
  /// carried out twice and is dropped; all but a power's use, whose answer they keep while its room is open.
  static constexpr std::time_t kMaxAgeSeconds = 30 * 24 * 3600;

  explicit Journal(App& app);

  void onStart() override;
  void onSignOut() override;

  /// Writes down what the player's account owes, or finds it written down already when it waits for the
  /// player to ask again, and sends it in `scope` with the site's alerts. A reply from the services,
  /// a refusal too, pays it, unless it says that the server is too busy or has failed; a ticket that has
  /// expired is first renewed as always.
  void pay(engine::Scope& scope, Site site, Owed purpose, services::Action action,
           const services::Params& params, ReplyListener listener = {}, std::string_view roomId = {});
  /// The same where no screen waits for the answer, such as an upload at a sign-out.
  void owe(Owed purpose, services::Action action, const services::Params& params);
  /// The same for a call that goes without a ticket, such as a new account.
  void pay(engine::Scope& scope, Site site, Owed purpose, const services::Call& call,
           ReplyListener listener = {});
  /// Sends again, under its key, what is written down already; a debt held is owed again. It is in the
  /// caller's hands until it is answered, held or its account signs out: the journal leaves it alone
  /// meanwhile.
  void pay(engine::Scope& scope, Site site, const Debt& debt, ReplyListener listener = {});
  /// Writes down what the account owes without sending it, and gives its key; nothing for a chat message
  /// beyond those the journal holds.
  std::optional<std::string> write(Owed purpose, services::Action action, const services::Params& params,
                                   std::string_view roomId = {});
  /// Holds a debt that the player has given up: it is not sent until the player asks again. Or owes it again.
  void hold(const std::string& key, bool isHeld = true);
  void forget(const std::string& key);

  /// Sends again what pays by itself, for those accounts that have signed out with a ticket kept and, with
  /// `ownToo`, for the account signed in. Nothing is shown, whether it is answered or not; what is not is
  /// tried again a minute later.
  void payOwed(bool ownToo = true);
  /// Whether the player's account owes this, such as a power's use that was never answered.
  bool isOwed(Owed purpose, services::Action action, const services::Params& params,
              std::string_view roomId = {}) const;
  /// Forgets the power uses kept for a room that has ended.
  void forgetRoom(std::string_view roomId);
  /// Forgets the account's power uses kept for online rooms other than these, its open ones: the others have
  /// ended, perhaps while another phone showed them.
  void forgetOnlineRoomsBut(const std::vector<std::string>& openRoomIds);

  const std::vector<Debt>& debts() const { return debts_; }
  /// The chat messages that the account signed in owes in a room, held ones too, oldest first.
  std::vector<Debt> messagesOf(std::string_view roomId) const;

 private:
  Debt& note(Owed purpose, std::string path, std::string name, std::string body, std::string_view roomId);
  void send(engine::Scope& scope, Site site, const Debt& debt, ReplyListener listener);
  /// Sends what pays by itself, the next of a room's chat messages once the one before is answered.
  void sendOwed(const Debt& debt, bool isOwn);
  bool waitsForEarlierMessage(const Debt& debt) const;
  void settle(const std::string& key);
  void forgetTicket(const std::string& ticket);
  void forgetTicketsOf(const std::string& playerId);
  void store();
  void waitForConnection();
  /// A debt that the player has taken back from the journal goes no further in its round.
  void takeFromRound(const std::string& key);
  void dropOutlived();

  std::vector<Debt> debts_;
  /// The account that is signing out, whose debts written meanwhile go under its ticket.
  struct Leaving {
    std::string playerId;
    std::string ticket;
  };
  std::optional<Leaving> leaving_;
  /// The keys of the debts that a screen is sending, and of those that the journal's own round is.
  std::set<std::string> inHand_;
  std::set<std::string> inRound_;
  /// The keys of the debts dropped for being older than their answers, whose sendings end.
  std::set<std::string> outlived_;
  /// Of what only the newest matters, the last that the services answered, by kind and account.
  std::map<std::pair<Owed, std::string>, std::string> lastPaid_;
  /// Closed at no sign-out: what is owed is paid whoever is signed in.
  engine::Scope scope_;
  /// The journal's own sendings since it last tried.
  engine::Scope round_;
  engine::Task nextTry_;
};

/// The journal as the save file holds it, and back. An entry that is damaged, of an unknown kind or too old
/// for its answer to be kept is left out, with the reason in `dropped`.
base::Json journalJson(const std::vector<Debt>& debts);
std::vector<Debt> readJournal(const base::Json& stored, std::time_t now, std::vector<std::string>& dropped);

}  // namespace quillori
