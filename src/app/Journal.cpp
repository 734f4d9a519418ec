#include "app/Journal.hpp"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Holdings.hpp"
#include "services/BackendCalls.hpp"
#include "services/Reply.hpp"

namespace quillori {
namespace {

using base::Field;
using base::Json;
using namespace std::chrono_literals;

constexpr std::array<std::string_view, 9> kPurposeNames{"videoReward",      "computerResult", "counters",
                                                        "pushRegistration", "socialReward",   "powerUse",
                                                        "signUp",           "newPassword",    "chatMessage"};

/// Replies that say the server could not take the request now, rather than that it refuses it.
constexpr int kTooManyRequests = 429;
constexpr int kFirstServerError = 500;

/// While something is owed and no reply has come, the journal tries again this often.
constexpr auto kTryInterval = 1min;

std::string_view nameOf(Owed purpose) {
  return kPurposeNames.at(static_cast<std::size_t>(purpose));
}

std::optional<Owed> purposeNamed(std::string_view name) {
  const auto found = std::ranges::find(kPurposeNames, name);
  if (found == kPurposeNames.end()) return std::nullopt;
  return static_cast<Owed>(found - kPurposeNames.begin());
}

/// These wait for the player to ask again; the others are paid by the journal.
bool waitsToBeAsked(Owed purpose) {
  return purpose == Owed::PowerUse || purpose == Owed::SignUp || purpose == Owed::NewPassword;
}

bool isOwedEachTime(Owed purpose) {
  return purpose == Owed::VideoReward || purpose == Owed::SocialReward;
}

/// Of these only the newest matters: it says all that an older one said.
bool replacesEarlier(Owed purpose) {
  return purpose == Owed::Counters || purpose == Owed::PushRegistration;
}

/// The services keep the answer of a power's use while its room is open, and of any other debt for a month:
/// sent later, it could be carried out twice. A chat message they store once for its mark, and a computer
/// match's result once for its room, however late.
bool hasOutlivedItsAnswer(const Debt& debt, std::time_t now) {
  const bool isKeptForEver = debt.purpose == Owed::PowerUse || debt.purpose == Owed::ChatMessage ||
                             debt.purpose == Owed::ComputerResult;
  return !isKeptForEver && now - debt.since > Journal::kMaxAgeSeconds;
}

bool movesCoins(Owed purpose) {
  return purpose == Owed::VideoReward || purpose == Owed::ComputerResult || purpose == Owed::SocialReward;
}

Debt readDebt(const Field& entry) {
  Debt debt;
  const std::string purpose = entry["for"].text();
  const auto known = purposeNamed(purpose);
  if (!known) entry["for"].fail("is no kind of debt that this version knows");
  debt.purpose = *known;
  debt.key = entry["key"].text();
  if (debt.key.empty()) entry["key"].fail("must not be empty");
  debt.playerId = entry["player"].textOr("");
  debt.path = entry["path"].text();
  if (!debt.path.starts_with('/')) entry["path"].fail("must be a path");
  debt.name = entry["name"].text();
  debt.body = entry["body"].text();
  debt.roomId = entry["room"].textOr("");
  debt.since = entry["since"].largeInteger();
  debt.ticket = entry["ticket"].textOr("");
  debt.held = entry["held"].flagOr(false);
  debt.unknown = entry.membersExcept(
      {"key", "for", "player", "path", "name", "body", "room", "since", "ticket", "held"});
  return debt;
}

}  // namespace

Json journalJson(const std::vector<Debt>& debts) {
  Json list = Json::array();
  for (const Debt& debt : debts) {
    Json entry = debt.unknown.addedTo({{"key", debt.key},
                                       {"for", nameOf(debt.purpose)},
                                       {"path", debt.path},
                                       {"name", debt.name},
                                       {"body", debt.body},
                                       {"since", debt.since}});
    if (!debt.playerId.empty()) entry["player"] = debt.playerId;
    if (!debt.roomId.empty()) entry["room"] = debt.roomId;
    if (!debt.ticket.empty()) entry["ticket"] = debt.ticket;
    if (debt.held) entry["held"] = true;
    list.push_back(std::move(entry));
  }
  return list;
}

std::vector<Debt> readJournal(const Json& stored, std::time_t now, std::vector<std::string>& dropped) {
  std::vector<Debt> debts;
  if (stored.is_null()) return debts;
  if (!stored.is_array()) {
    dropped.push_back("the journal is no list");
    return debts;
  }
  for (const Field& entry : Field(stored, "journal").list()) {
    try {
      Debt debt = readDebt(entry);
      if (hasOutlivedItsAnswer(debt, now)) {
        dropped.push_back(
            fmt::format("{} ({}) is older than its answer is kept", debt.name, nameOf(debt.purpose)));
        continue;
      }
      debts.push_back(std::move(debt));
    } catch (const base::JsonError& error) {
      dropped.push_back(error.what());
    }
  }
  if (debts.size() > Journal::kMaxDebts) {
    dropped.push_back(fmt::format("{} more than the journal holds", debts.size() - Journal::kMaxDebts));
    debts.erase(debts.begin(), debts.end() - Journal::kMaxDebts);
  }
  return debts;
}

Journal::Journal(App& app) : Module(app), scope_(app.scope.child()), round_(scope_.child()) {}

void Journal::onStart() {
  std::vector<std::string> dropped;
  const Json stored = app_.player.journal.empty() ? Json() : Json::parse(app_.player.journal, nullptr, false);
  debts_ = readJournal(stored.is_discarded() ? Json("damaged") : stored, app_.engine.wallTime(), dropped);
  for (const std::string& reason : dropped) {
    app_.engine.log("A debt in the journal is dropped: " + reason);
  }
  // A match against the computer lives on its table alone, which a close has ended: its power's use, if the
  // table had no time to let it go, can never be asked for again.
  const std::string_view againstTheComputer = services::actionId(services::Action::UseSpecialPowerOnDevice);
  // A chat message given up went back to a chat box that the close has emptied.
  const auto ended = std::erase_if(debts_, [&](const Debt& debt) {
    return (debt.purpose == Owed::PowerUse && debt.name == againstTheComputer) || debt.held;
  });
  if (!dropped.empty() || ended > 0) store();
  // What signed-out accounts owe needs no sign-in; the account signed in pays once the start has signed in.
  payOwed(false);
}

void Journal::onSignOut() {
  // What the screens were sending has stopped with the account's session.
  inHand_.clear();
  const std::string& playerId = app_.playerId();
  if (playerId.empty() || app_.ticket().empty()) return;
  // The other modules may still owe something as they let the account go.
  leaving_ = {playerId, app_.ticket()};
  // Its given-up messages went back to chat boxes that nobody will see again.
  std::erase_if(debts_, [&](const Debt& debt) { return debt.held && debt.playerId == playerId; });
  for (Debt& debt : debts_) {
    if (debt.playerId == playerId && debt.ticket.empty()) debt.ticket = app_.ticket();
  }
  store();
  // What is on its way would go on with the ticket of the moment, soon perhaps another account's: it goes
  // again at the next try, under the ticket that its own account leaves.
  round_.close();
  inRound_.clear();
  waitForConnection();
}

void Journal::owe(Owed purpose, services::Action action, const services::Params& params) {
  const services::Call call = services::backendCalls::runCloudScript({}, action, params);
  // What the services hold already is not owed again.
  const auto paid = lastPaid_.find({purpose, app_.playerId()});
  if (replacesEarlier(purpose) && paid != lastPaid_.end() && paid->second == call.body) return;
  const Debt& debt = note(purpose, call.path, call.name, call.body, {});
  if (!debt.ticket.empty() || app_.player.authentication.isSignedIn) {
    send(round_, {.accepts = anyReply, .keepsCounter = true, .endsSilently = true}, debt, {});
  }
}

void Journal::pay(engine::Scope& scope, Site site, Owed purpose, services::Action action,
                  const services::Params& params, ReplyListener listener, std::string_view roomId) {
  // The ticket goes with each sending, and never into the journal.
  const services::Call call = services::backendCalls::runCloudScript({}, action, params);
  send(scope, std::move(site), note(purpose, call.path, call.name, call.body, roomId), std::move(listener));
}

void Journal::pay(engine::Scope& scope, Site site, Owed purpose, const services::Call& call,
                  ReplyListener listener) {
  send(scope, std::move(site), note(purpose, call.path, call.name, call.body, {}), std::move(listener));
}

void Journal::pay(engine::Scope& scope, Site site, const Debt& debt, ReplyListener listener) {
  const auto found = std::ranges::find(debts_, debt.key, &Debt::key);
  if (found == debts_.end()) return;
  if (found->held) {
    found->held = false;
    store();
  }
  inHand_.insert(found->key);
  takeFromRound(debt.key);
  send(scope, std::move(site), *found, std::move(listener));
}

std::optional<std::string> Journal::write(Owed purpose, services::Action action,
                                          const services::Params& params, std::string_view roomId) {
  // Those given up wait for the player to send them again, and go when other words are sent.
  const auto messages = std::ranges::count_if(
      debts_, [](const Debt& debt) { return debt.purpose == Owed::ChatMessage && !debt.held; });
  if (purpose == Owed::ChatMessage && std::cmp_greater_equal(messages, kMaxMessages)) {
    app_.engine.log("The journal holds as many chat messages as it can, and takes no more");
    return std::nullopt;
  }
  const services::Call call = services::backendCalls::runCloudScript({}, action, params);
  return note(purpose, call.path, call.name, call.body, roomId).key;
}

void Journal::hold(const std::string& key, bool isHeld) {
  const auto found = std::ranges::find(debts_, key, &Debt::key);
  inHand_.erase(key);
  if (found == debts_.end() || found->held == isHeld) return;
  found->held = isHeld;
  store();
  if (isHeld) takeFromRound(key);
  if (!isHeld) waitForConnection();
}

void Journal::forget(const std::string& key) {
  inHand_.erase(key);
  if (std::erase_if(debts_, [&key](const Debt& debt) { return debt.key == key; }) > 0) store();
}

std::vector<Debt> Journal::messagesOf(std::string_view roomId) const {
  std::vector<Debt> messages;
  for (const Debt& debt : debts_) {
    if (debt.purpose == Owed::ChatMessage && debt.roomId == roomId && debt.playerId == app_.playerId() &&
        debt.ticket.empty()) {
      messages.push_back(debt);
    }
  }
  return messages;
}

Debt& Journal::note(Owed purpose, std::string path, std::string name, std::string body,
                    std::string_view roomId) {
  // A sign-up or a new password has no account yet, and is known by what the form says.
  const std::string playerId = purpose == Owed::SignUp || purpose == Owed::NewPassword ? "" : app_.playerId();
  const auto isSame = [&](const Debt& debt) {
    return debt.purpose == purpose && debt.playerId == playerId && debt.ticket.empty() &&
           debt.roomId == roomId && debt.path == path && debt.body == body;
  };
  // The same thing asked for again is the same debt; only a video or a share is owed once for each.
  if (!isOwedEachTime(purpose)) {
    if (const auto found = std::ranges::find_if(debts_, isSame); found != debts_.end()) {
      if (found->held) {
        found->held = false;
        store();
      }
      return *found;
    }
  }
  // A form sent with other words makes another request, and what was kept for the old one is of no use.
  if (purpose == Owed::SignUp || purpose == Owed::NewPassword) {
    std::erase_if(debts_, [&](const Debt& debt) { return debt.purpose == purpose; });
  }
  // Until the record is reset, a sign-out's own debts are of the account that is leaving.
  const bool isLeaving = leaving_ && leaving_->playerId == playerId && leaving_->ticket == app_.ticket();
  const std::string ticket = isLeaving ? leaving_->ticket : "";
  if (replacesEarlier(purpose)) {
    std::erase_if(debts_, [&](const Debt& debt) {
      return debt.purpose == purpose && debt.playerId == playerId &&
             (debt.ticket.empty() || debt.ticket == ticket);
    });
  }
  if (debts_.size() >= kMaxDebts) {
    // The oldest of the same kind, or else the oldest that is no chat message, of which there are some.
    auto oldest = std::ranges::find(debts_, purpose, &Debt::purpose);
    if (oldest == debts_.end())
      oldest =
          std::ranges::find_if(debts_, [](const Debt& debt) { return debt.purpose != Owed::ChatMessage; });
    if (oldest == debts_.end()) oldest = debts_.begin();
    app_.engine.log(
        fmt::format("The journal is full, and {} ({}) is dropped", oldest->name, nameOf(oldest->purpose)));
    debts_.erase(oldest);
  }
  debts_.push_back({.key = services::uniqueText(),
                    .playerId = playerId,
                    .purpose = purpose,
                    .path = std::move(path),
                    .name = std::move(name),
                    .body = std::move(body),
                    .roomId = std::string(roomId),
                    .since = app_.engine.wallTime(),
                    .ticket = ticket});
  // On disk before the request leaves, so that a close meanwhile loses nothing.
  store();
  waitForConnection();
  return debts_.back();
}

void Journal::send(engine::Scope& scope, Site site, const Debt& debt, ReplyListener listener) {
  site.idempotencyKey = debt.key;
  // The game may lie open, asleep, for longer than the services keep the answer.
  site.isWanted = [this, key = debt.key] {
    dropOutlived();
    return !outlived_.contains(key);
  };
  site.ticket = debt.ticket;
  // Any answer of the services, a refusal too, is final; a refused ticket is renewed and sent again, and a
  // server that is too busy or failing has answered nothing, so what met it is sent again later.
  const auto isAnswer = [](const services::Reply& reply) {
    const bool isTrouble = reply.code == kTooManyRequests || reply.code >= kFirstServerError;
    return reply.errorCode != services::kNotAuthenticated && !isTrouble;
  };
  const auto accepts = std::move(site.accepts);
  site.accepts = [this, key = debt.key, ticket = debt.ticket, accepts,
                  isAnswer](const services::Reply& reply) {
    const bool isAccepted = accepts ? accepts(reply) : reply.ok();
    if (!isAnswer(reply)) {
      if (!ticket.empty()) forgetTicket(ticket);
    } else if (!isAccepted) {
      settle(key);
    }
    return isAccepted;
  };
  // What the site reads pays the debt once it has been read: an answer that cannot be is no answer, and the
  // debt is owed again, under its key.
  listener = [this, key = debt.key, isAnswer, listener = std::move(listener)](const services::Reply& reply) {
    const auto found = std::ranges::find(debts_, key, &Debt::key);
    if (!isAnswer(reply) || found == debts_.end()) {
      if (listener) listener(reply);
      return;
    }
    const auto place = found - debts_.begin();
    const Debt paid = *found;
    const bool wasInHand = inHand_.contains(key);
    settle(key);
    try {
      if (listener) listener(reply);
    } catch (const base::JsonError&) {
      if (debts_.size() < kMaxDebts)
        debts_.insert(debts_.begin() + std::min(place, std::ssize(debts_)), paid);
      if (wasInHand) inHand_.insert(key);
      lastPaid_.erase({paid.purpose, paid.playerId});
      store();
      throw;
    }
  };
  const auto makeCall = [this, debt] {
    services::Call call(debt.path, {}, debt.ticket);
    call.name = debt.name;
    call.body = debt.body;
    // A ticketless call stays so; an account's own goes with the ticket of the moment.
    if (debt.ticket.empty() && !debt.playerId.empty()) call.ticket = app_.ticket();
    return call;
  };
  request(app_, scope, std::move(site), makeCall, std::move(listener));
}

void Journal::settle(const std::string& key) {
  const auto paid = std::ranges::find(debts_, key, &Debt::key);
  inHand_.erase(key);
  if (paid == debts_.end()) return;
  if (replacesEarlier(paid->purpose)) lastPaid_[{paid->purpose, paid->playerId}] = paid->body;
  debts_.erase(paid);
  store();
}

void Journal::forgetTicket(const std::string& ticket) {
  for (Debt& debt : debts_) {
    if (debt.ticket == ticket) debt.ticket.clear();
  }
  store();
}

void Journal::forgetTicketsOf(const std::string& playerId) {
  const auto kept = [&playerId](const Debt& debt) {
    return debt.playerId == playerId && !debt.ticket.empty();
  };
  if (std::ranges::none_of(debts_, kept)) return;
  for (Debt& debt : debts_) {
    if (kept(debt)) debt.ticket.clear();
  }
  store();
}

void Journal::payOwed(bool ownToo) {
  // Whatever the last round left unanswered goes again, under its key, unless the game has been open, asleep,
  // for longer than its answer is kept.
  round_.close();
  inRound_.clear();
  dropOutlived();
  const bool isSignedIn = ownToo && app_.player.authentication.isSignedIn && !app_.ticket().empty();
  // An account that has signed in again pays its own debts under its new ticket, and finds them again when
  // it asks for the same.
  if (isSignedIn) forgetTicketsOf(app_.playerId());
  for (const Debt& debt : debts_) {
    const bool isInHand = inHand_.contains(debt.key);
    if (waitsToBeAsked(debt.purpose) || debt.held || isInHand || waitsForEarlierMessage(debt)) continue;
    const bool isOwn = debt.ticket.empty() && isSignedIn && debt.playerId == app_.playerId();
    if (!isOwn && debt.ticket.empty()) continue;
    sendOwed(debt, isOwn);
  }
  waitForConnection();
}

void Journal::sendOwed(const Debt& debt, bool isOwn) {
  ReplyListener onPaid;
  if (debt.purpose == Owed::ChatMessage) {
    // The services store a match's messages in the order in which they come, which must be the order in
    // which they were written: the next goes once this one is answered.
    onPaid = [this, key = debt.key, playerId = debt.playerId, ticket = debt.ticket, roomId = debt.roomId,
              isOwn](const services::Reply&) {
      if (std::ranges::find(debts_, key, &Debt::key) != debts_.end()) return;
      const auto next = std::ranges::find_if(debts_, [&](const Debt& later) {
        return later.purpose == Owed::ChatMessage && !later.held && later.playerId == playerId &&
               later.ticket == ticket && later.roomId == roomId;
      });
      if (next != debts_.end() && !inHand_.contains(next->key)) sendOwed(*next, isOwn);
    };
  } else if (isOwn && movesCoins(debt.purpose)) {
    // What pays coins shows them, though no screen waits for the answer any more.
    onPaid = [this](const services::Reply&) { readCoinsAfresh(app_, round_); };
  }
  inRound_.insert(debt.key);
  send(round_, {.accepts = anyReply, .keepsCounter = true, .endsSilently = true}, debt, std::move(onPaid));
}

void Journal::dropOutlived() {
  const auto outlived = std::erase_if(debts_, [now = app_.engine.wallTime(), this](const Debt& debt) {
    if (!hasOutlivedItsAnswer(debt, now)) return false;
    app_.engine.log(fmt::format("A debt in the journal is dropped: {} ({}) is older than its answer is kept",
                                debt.name, nameOf(debt.purpose)));
    outlived_.insert(debt.key);
    return true;
  });
  if (outlived > 0) store();
}

void Journal::takeFromRound(const std::string& key) {
  // A round's sendings share its scope: the others go again under their keys.
  if (inRound_.contains(key)) payOwed();
}

bool Journal::waitsForEarlierMessage(const Debt& debt) const {
  if (debt.purpose != Owed::ChatMessage) return false;
  const auto first = std::ranges::find_if(debts_, [&](const Debt& earlier) {
    return earlier.purpose == Owed::ChatMessage && !earlier.held && earlier.playerId == debt.playerId &&
           earlier.ticket == debt.ticket && earlier.roomId == debt.roomId;
  });
  return first != debts_.end() && first->key != debt.key;
}

bool Journal::isOwed(Owed purpose, services::Action action, const services::Params& params,
                     std::string_view roomId) const {
  const services::Call call = services::backendCalls::runCloudScript({}, action, params);
  return std::ranges::any_of(debts_, [&](const Debt& debt) {
    return debt.purpose == purpose && debt.playerId == app_.playerId() && debt.ticket.empty() &&
           debt.roomId == roomId && debt.body == call.body;
  });
}

void Journal::forgetRoom(std::string_view roomId) {
  const auto gone = std::erase_if(
      debts_, [roomId](const Debt& debt) { return debt.purpose == Owed::PowerUse && debt.roomId == roomId; });
  if (gone > 0) store();
}

void Journal::forgetOnlineRoomsBut(const std::vector<std::string>& openRoomIds) {
  const std::string_view online = services::actionId(services::Action::UseSpecialPower);
  const auto gone = std::erase_if(debts_, [&](const Debt& debt) {
    return debt.purpose == Owed::PowerUse && debt.name == online && debt.playerId == app_.playerId() &&
           std::ranges::find(openRoomIds, debt.roomId) == openRoomIds.end();
  });
  if (gone > 0) store();
}

void Journal::waitForConnection() {
  const bool isOwed = std::ranges::any_of(
      debts_, [](const Debt& debt) { return !waitsToBeAsked(debt.purpose) && !debt.held; });
  if (!isOwed || nextTry_.active()) return;
  nextTry_ = scope_.after(kTryInterval, [this] { payOwed(); });
}

void Journal::store() {
  assert(debts_.size() <= kMaxDebts);
  app_.player.journal = debts_.empty() ? "" : base::toText(journalJson(debts_));
  app_.saveRecord();
}

}  // namespace quillori
