#include "server/Dispatcher.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include <SQLiteCpp/Exception.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "server/Content.hpp"
#include "server/KeptAnswers.hpp"
#include "server/Secrets.hpp"
#include "server/accounts/Tickets.hpp"
#include "server/social/Network.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr std::string_view kActionPath = "/api/runCloudScript";
constexpr auto kCleaningInterval = 10min;
/// How often the upkeep looks for work when it has found none.
constexpr std::chrono::milliseconds kUpkeepInterval = 1s;
/// While it has work and requests come, the upkeep rests this many times as long as its last step took,
/// so that it takes at most a fifth of the loop's time. With no request since its last step, it rests
/// the least.
constexpr int kUpkeepRest = 4;
constexpr std::chrono::milliseconds kLeastUpkeepRest = 1ms;
constexpr std::chrono::milliseconds kUpkeepRestWhileBlocked = 10ms;
/// How long the server must have had no request before the upkeep rewrites the index of every name.
constexpr std::chrono::milliseconds kQuietBeforeRewrite = 1s;
constexpr std::size_t kMaxBody = 256 * 1024;
constexpr std::size_t kMaxLiveBody = 16 * 1024;
/// A poll says only where its reader stands, and may be held for long.
constexpr std::size_t kMaxPollBody = 2 * 1024;

/// A replay says so, so that the device sets back none of its figures by the first answer's.
Response successOf(const std::string& name, const JsonText& data, bool isReplay = false) {
  return {.body = JsonText::object({{"status", Json("OK")},
                                    {"code", Json(200)},
                                    {"request", Json(name)},
                                    {"replayed", isReplay ? JsonText(Json(true)) : JsonText()},
                                    {"data", data}})
                      .text()};
}

/// What makes a request the same as another: an action's copy of the ticket is left out, since a re-send
/// after a new sign-in carries the new one, and the sender counts apart.
std::string signedBody(const Call& call) {
  if (!call.params.present() || !call.params.json().is_object()) return call.request.body;
  Json params = call.params.json();
  params.erase("xAuth");
  return base::toText(params);
}

Response failureOf(const std::string& name, Error error, std::string_view message) {
  const std::map<int, std::string_view> statuses = {
      {400, "BadRequest"},  {401, "Unauthorized"},       {404, "NotFound"},
      {409, "Conflict"},    {413, "PayloadTooLarge"},    {429, "TooManyRequests"},
      {500, "ServerError"}, {503, "ServiceUnavailable"}, {507, "InsufficientStorage"}};
  return {.status = error.httpStatus,
          .body = base::toText({{"status", statuses.at(error.httpStatus)},
                                {"code", error.httpStatus},
                                {"request", name},
                                {"error", error.name},
                                {"errorCode", error.code},
                                {"errorMessage", message}})};
}

constexpr int kFailuresLoggedAMinute = 10;
/// Of the call's name and of what went wrong, which may quote what was sent.
constexpr std::size_t kMaxLoggedName = 100;
constexpr std::size_t kMaxLoggedProblem = 300;

/// The start of a text, made to stay on one line of the log.
std::string loggable(std::string_view text, std::size_t maxBytes) {
  std::string line(text.substr(0, maxBytes));
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' ' || c == 0x7F; }, '?');
  return line;
}

/// Some encoders cannot tell an empty object from an empty list.
const Json& asObject(const Json& value, std::string_view name) {
  static const Json none = Json::object();
  if (value.is_object()) return value;
  if (value.is_null() || (value.is_array() && value.empty())) return none;
  throw Failure(kInvalidParams, fmt::format("{} must be an object", name));
}
// It hands back what it was given, which a temporary would not outlive.
const Json& asObject(Json&&, std::string_view) = delete;

/// Relay and push calls are bounded by their own limits, and a held poll is made again on every piece of
/// news.
bool isLive(std::string_view path) {
  return path.starts_with("/push/") || path.starts_with("/relay/");
}

/// Whose reading a call takes from: its ticket's player's, or for a call open to all, its address's, as the
/// social network's reads do. A sign-in always writes its ticket, and a call that checks a password or a
/// code takes a try, so both are paced as such; relay and push calls have bounds of their own.
std::string readerOf(const Call& call, const Route& route) {
  if (isLive(call.request.path)) return "";
  if (!call.player.empty()) return call.player;
  return route.access == Access::Open && !route.isPaced ? "address " + call.request.address : "";
}

/// Runs the handler. A call takes from its reader's reading, first, since the cost of a call is its work; a
/// call that turns out to change something gives it back and is counted as a change instead.
JsonText carryOut(Call& call, const Route& route) {
  const std::string reader = readerOf(call, route);
  if (!reader.empty() && !call.state.reads.take(reader, call.now)) {
    throw Failure(kTooManyRequests, "you are asking too much too fast: wait a moment");
  }
  JsonText data = route.handler(call);
  if (!reader.empty() && call.db.hasChanges()) call.state.reads.giveBack(reader);
  return data;
}

/// Counts an answer kept for re-sends: it takes room as changes do, one for every piece begun beyond the
/// first.
void countKept(Call& call, const JsonText& data) {
  const std::size_t piece =
      static_cast<std::size_t>(call.state.options.settings.playerLimits.answerKibPerWrite) * 1024;
  const std::size_t size = data.text().size();
  call.furtherChanges += static_cast<int>(size == 0 ? 0 : (size - 1) / piece);
}

/// Runs the handler unless this is a re-send of a request that was carried out.
JsonText answerOnce(Call& call, const Route& route, const std::string& name) {
  const Request& request = call.request;
  if (request.idempotencyKey.empty() || route.access == Access::Secret) return carryOut(call, route);

  // Without a ticket it is the body, with its credentials, that shows the sender to be the same.
  const auto key = digestOf(request.idempotencyKey);
  const auto fingerprint =
      digestOf(fmt::format("{}\n{}\n{}\n{}", request.path, name, call.player, signedBody(call)));
  auto kept = call.db.query("SELECT fingerprint, data FROM answers WHERE key_digest = ? AND expires > ?",
                            {key, call.timestamp()});
  if (kept.next()) {
    if (kept.text(0) != fingerprint) {
      throw Failure(kKeyReused, "this Idempotency-Key came with another request: make a new one");
    }
    call.isReplay = true;
    return JsonText::verbatim(kept.text(1));
  }
  call.fingerprint = fingerprint;
  JsonText data = carryOut(call, route);
  if (call.db.hasChanges()) {
    countKept(call, data);
    keepAnswer(call, name, key, fingerprint, data);
  }
  return data;
}

/// Refuses what the call changed when its player has made too many changes of late. A call without a ticket
/// that wrote something, such as a new account or its ticket, is counted against its address. A call that
/// writes many records, or whose answer is kept, counts as more than one change.
void paceChanges(Call& call) {
  if (!call.db.hasChanges()) return;
  // A full bucket pays for any call, so that none is refused for ever.
  const int changes =
      1 + std::min(call.furtherChanges, call.state.options.settings.playerLimits.writeBurst - 1);
  if (call.player.empty()) {
    if (!call.state.writes.take("address " + call.request.address, call.now, changes)) {
      throw Failure(kTooManyRequests, "too many new accounts and sign-ins from here: wait a minute");
    }
  } else if (!call.state.writes.take(call.player, call.now, changes)) {
    throw Failure(kTooManyRequests, "you are changing too much too fast: wait a minute");
  }
}

JsonText answer(Call& call, const Route& route, const std::string& name) {
  if (route.access == Access::Ticket) call.player = ownerOfTicket(call);
  JsonText data = answerOnce(call, route, name);
  if (route.access != Access::SignIn) {
    paceChanges(call);
    return data;
  }

  Json signIn = base::parseJson(data.text());
  signIn["SessionTicket"] = issueTicket(call, signIn.at("PlayFabId"));
  signIn["ServerTime"] = call.date().text();
  paceChanges(call);
  return signIn;
}

}  // namespace

Routes everyRoute() {
  Routes routes;
  for (const auto add : {addSignIn, addProfiles, addProgress, addLobby, addTurns, addPowers, addResults,
                         addChat, addRewards, addStore, addContent, addRelay, addPush, addSocialNetwork}) {
    add(routes);
  }
  return routes;
}

Dispatcher::Dispatcher(State& state, Post post)
    : state_(state),
      post_(std::move(post)),
      routes_(everyRoute()),
      byAddress_(state.options.settings.limits.addressBurst,
                 std::chrono::seconds(state.options.settings.limits.addressRefillSeconds)),
      pool_(state.options.settings.limits.workThreads) {}

std::size_t Dispatcher::bodyLimitOf(std::string_view target) const {
  // Polls and relay calls carry a few short fields.
  if (target.starts_with("/push/poll") || target.starts_with("/relay/poll")) return kMaxPollBody;
  if (isLive(target)) return kMaxLiveBody;
  const auto path = target.substr(0, target.find('?'));
  const auto route = routes_.calls.find(std::string(path));
  // Only calls with a ticket carry more than a few short fields: what else comes, such as a hit for the
  // analytics, a download or a read of the social network, has little body or none.
  if (route == routes_.calls.end()) return path == kActionPath ? kMaxBody : kShortBody;
  if (route->second.maxBody > 0) return route->second.maxBody;
  return route->second.access == Access::Ticket ? kMaxBody : kShortBody;
}

void Dispatcher::handle(const Request& request, Respond respond) {
  const std::scoped_lock lock(mutex_);
  hasServedSinceUpkeep_ = true;
  lastServed_ = steady_clock::now();
  serve(request, std::move(respond), lastServed_ + state_.options.longPoll);
}

bool Dispatcher::isHolding(std::string_view idempotencyKey) const {
  const std::scoped_lock lock(mutex_);
  return std::ranges::any_of(
      heldPolls_, [&](const auto& held) { return held.second.request.idempotencyKey == idempotencyKey; });
}

void Dispatcher::serve(const Request& request, Respond respond, Instant deadline, const SlowResults& done) {
  std::string name = request.path.substr(request.path.rfind('/') + 1);
  Outcome outcome;
  try {
    outcome = outcomeOf(request, name, done);
  } catch (Postponed& postponed) {
    return postpone(request, std::move(respond), deadline, done, std::move(postponed), name);
  } catch (const Failure& failure) {
    outcome.response = failureOf(name, failure.error, failure.what());
  } catch (const base::JsonError& error) {
    outcome.response = failureOf(name, kInvalidParams, error.what());
  } catch (const SQLite::Exception& error) {
    outcome.response = error.getErrorCode() == SQLITE_FULL
                           ? failureOf(name, kStorageFull, "the server's disk is full")
                           : internalFailure(name, error.what());
  } catch (const std::filesystem::filesystem_error& error) {
    outcome.response = error.code() == std::errc::no_space_on_device
                           ? failureOf(name, kStorageFull, "the server's disk is full")
                           : internalFailure(name, error.what());
  } catch (const std::exception& error) {
    outcome.response = internalFailure(name, error.what());
  }

  if (!outcome.awaitedTopic.empty() && steady_clock::now() < deadline) {
    return hold(request, std::move(respond), deadline, outcome);
  }
  respond(std::move(outcome.response));
  resume(outcome.news);
}

void Dispatcher::postpone(const Request& request, Respond respond, Instant deadline, SlowResults done,
                          Postponed postponed, const std::string& name) {
  const Limits& limits = state_.options.settings.limits;
  // A request pays once, at its first piece of slow work.
  if (done.empty()) {
    const auto now = state_.options.clock();
    if (std::cmp_greater_equal(pool_.waiting(), limits.queuedWork)) {
      return respond(failureOf(name, kServerBusy, "the server is busy: try again in a moment"));
    }
    if (!postponed.account.empty() && !state_.tries.take(postponed.account, request.address, now)) {
      return respond(failureOf(name, kTooManyRequests, "too many tries: wait a minute and try again"));
    }
  }
  pool_.run([this, request, respond = std::move(respond), deadline, done = std::move(done),
             postponed = std::move(postponed), name]() mutable {
    std::optional<std::string> result;
    std::string problem;
    try {
      result = postponed.work();
    } catch (const std::exception& error) {
      problem = error.what();
    }
    post_([this, request = std::move(request), respond = std::move(respond), deadline, done = std::move(done),
           key = std::move(postponed.key), result = std::move(result), problem = std::move(problem),
           name]() mutable {
      const std::scoped_lock lock(mutex_);
      if (!result) return respond(internalFailure(name, problem));
      done[key] = std::move(*result);
      serve(request, std::move(respond), deadline, done);
    });
  });
}

/// `name` becomes the answer's `request` as soon as that is known, so that a failure carries it too.
Dispatcher::Outcome Dispatcher::outcomeOf(const Request& request, std::string& name,
                                          const SlowResults& done) {
  if (request.bodyTooLarge) throw Failure(kBodyTooLarge, "the body is too large");
  if (request.path == "/ping") return {{.contentType = "text/plain", .body = "pong"}};
  if (request.path == "/collect") return {{.contentType = "text/plain"}};
  if (request.path == "/database" && request.method == "GET") {
    return {{.contentType = "text/plain", .body = *state_.db.text("SELECT id FROM identity")}};
  }
  if (request.method == "POST") return outcomeOfCall(request, name, done);
  if (request.method == "GET" && request.path.starts_with(kContentPath))
    return {serveContent(state_, request)};
  if (request.method == "GET" && request.path.starts_with(kGraphPath)) return {serveGraph(state_, request)};
  throw Failure(kNotFound, "there is nothing at this address");
}

Dispatcher::Outcome Dispatcher::outcomeOfCall(const Request& request, std::string& name,
                                              const SlowResults& done) {
  const bool isAction = request.path == kActionPath;
  const auto found = routes_.calls.find(request.path);
  if (!isAction && found == routes_.calls.end()) throw Failure(kNotFound, "there is no such method");
  if (!isAction && !found->second.name.empty()) name = found->second.name;
  // Before anything else, so that a flood of tries costs next to nothing.
  if (!isAction && found->second.isPaced && done.empty() &&
      !byAddress_.take(request.address, state_.options.clock())) {
    throw Failure(kTooManyRequests, "too many tries: wait a minute and try again");
  }

  const Json document = request.body.empty() ? Json() : base::parseJson(request.body, "the body");
  base::Field params(asObject(document, "the body"));
  if (isAction) {
    name = params["_ActionId"].text(kMaxIdBytes);
    const base::Field sent = params["_params"];
    params = sent.present() ? base::Field(asObject(sent.json(), "_params")) : sent;
  }

  const Route route = isAction ? actionRoute(name) : found->second;
  Call call{
      .state = state_, .db = state_.db, .request = request, .params = params, .now = state_.options.clock()};
  call.slowResults = &done;
  JsonText data;
  try {
    state_.db.transact([&] { data = answer(call, route, name); });
  } catch (...) {
    for (const auto& undo : call.afterRollback) {
      undo();
    }
    throw;
  }
  for (const auto& work : call.afterCommit) {
    work();
  }
  for (Push& push : call.pushes) {
    state_.mailboxes.deliver(push.player, push.device, std::move(push.notification), call.now, push.replaces);
    call.news.push_back(Mailboxes::topicOf(push.player));
  }
  return {successOf(name, data, call.isReplay), call.awaitedTopic, call.heldBody, call.news};
}

Response Dispatcher::internalFailure(const std::string& name, std::string_view problem) {
  const auto now = state_.options.clock();
  if (now >= logMinuteEnds_) {
    if (leftOut_ > 0) fmt::print(stderr, "quillori-server: {} more failures were not logged\n", leftOut_);
    logMinuteEnds_ = now + 1min;
    logged_ = 0;
    leftOut_ = 0;
  }
  if (logged_ < kFailuresLoggedAMinute) {
    ++logged_;
    fmt::print(stderr, "quillori-server: {} failed: {}\n", loggable(name, kMaxLoggedName),
               loggable(problem, kMaxLoggedProblem));
  } else {
    ++leftOut_;
  }
  return failureOf(name, kInternalError, "the server could not carry this out");
}

Route Dispatcher::actionRoute(const std::string& id) const {
  const auto action = routes_.actions.find(id);
  if (action == routes_.actions.end()) throw Failure(kNotFound, "there is no such action");
  return {[&handler = action->second](Call& call) { return JsonText::object({{"Results", handler(call)}}); }};
}

void Dispatcher::hold(const Request& request, Respond respond, Instant deadline, const Outcome& outcome) {
  // A ticket holds a few polls at most: a newer one ends the oldest.
  const auto [first, last] = byTicket_.equal_range(request.authorization);
  if (std::distance(first, last) >= state_.options.settings.limits.pollsPerTicket) {
    const auto oldest =
        std::ranges::min_element(first, last, {}, [](const auto& entry) { return entry.second; });
    HeldPoll ended = release(oldest->second);
    serve(ended.request, std::move(ended.respond), steady_clock::now());
  }

  const auto id = ++lastHeld_;
  respond.watchHangUp([this, id] {
    const std::scoped_lock lock(mutex_);
    if (heldPolls_.contains(id)) release(id);
  });
  Request kept{.method = request.method,
               .path = request.path,
               .host = request.host,
               .address = request.address,
               .authorization = request.authorization,
               .idempotencyKey = request.idempotencyKey,
               .body = outcome.heldBody.empty() ? request.body : outcome.heldBody};
  byTopic_.emplace(outcome.awaitedTopic, id);
  byTicket_.emplace(request.authorization, id);
  byDeadline_.emplace(deadline, id);
  heldPolls_.emplace(id, HeldPoll{std::move(kept), std::move(respond), deadline, outcome.awaitedTopic});
}

Dispatcher::HeldPoll Dispatcher::release(std::uint64_t id) {
  HeldPoll poll = std::move(heldPolls_.extract(id).mapped());
  const auto forget = [id](std::multimap<std::string, std::uint64_t>& index, const std::string& key) {
    const auto [first, last] = index.equal_range(key);
    index.erase(std::find_if(first, last, [id](const auto& entry) { return entry.second == id; }));
  };
  forget(byTopic_, poll.topic);
  forget(byTicket_, poll.request.authorization);
  byDeadline_.erase({poll.deadline, id});
  return poll;
}

void Dispatcher::answerHeld(std::vector<std::uint64_t> ids) {
  for (const auto id : ids) {
    if (!heldPolls_.contains(id)) continue;
    HeldPoll poll = release(id);
    serve(poll.request, std::move(poll.respond), poll.deadline);
  }
}

void Dispatcher::resume(const std::vector<std::string>& topics) {
  std::vector<std::uint64_t> ids;
  for (const std::string& topic : topics) {
    const auto [first, last] = byTopic_.equal_range(topic);
    for (auto entry = first; entry != last; ++entry) {
      ids.push_back(entry->second);
    }
  }
  answerHeld(std::move(ids));
}

void Dispatcher::tick() {
  const std::scoped_lock lock(mutex_);
  const auto now = steady_clock::now();
  std::vector<std::uint64_t> due;
  for (auto held = byDeadline_.begin(); held != byDeadline_.end() && held->first <= now; ++held) {
    due.push_back(held->second);
  }
  answerHeld(std::move(due));
  // Nobody is silent while their poll may still be held.
  state_.relay.dropSilent(now - state_.options.longPoll);
  state_.mailboxes.dropSilent(state_.options.clock() - state_.options.longPoll);
  if (now >= nextCleaning_) {
    nextCleaning_ = now + kCleaningInterval;
    forgetExpired();
    state_.chats.forgetFull(state_.options.clock());
    state_.writes.forgetFull(state_.options.clock());
    state_.newRooms.forgetFull(state_.options.clock());
    state_.reads.forgetFull(state_.options.clock());
    state_.recoveryMails.forgetFull(state_.options.clock());
  }
}

std::chrono::milliseconds Dispatcher::upkeep() {
  const std::scoped_lock lock(mutex_);
  const bool isIdle = !std::exchange(hasServedSinceUpkeep_, false);
  const auto start = steady_clock::now();
  try {
    bool hasMore = state_.db.mergeNames(Database::NameIndex::Recent);
    if (!hasMore) {
      // The names written since are taken into the index of every name, which rewrites much of it, only
      // once no request has come for a while, or once they are so many that the searches would pay for
      // them; then all of them, and the merging that follows.
      isFoldingNames_ = isFoldingNames_ || state_.db.renamedCount() >= Database::kMostRenamed;
      if (start - lastServed_ >= kQuietBeforeRewrite || isFoldingNames_) {
        hasMore = state_.db.foldNames() || state_.db.mergeNames(Database::NameIndex::Whole);
        isFoldingNames_ = isFoldingNames_ && hasMore;
      }
    }
    isUpkeepFailing_ = false;
    if (!hasMore) return kUpkeepInterval;
  } catch (const std::exception& error) {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
    // Another connection is writing, perhaps more names.
    if (sqlite && (sqlite->getErrorCode() & 0xFF) == SQLITE_BUSY) return kUpkeepRestWhileBlocked;
    // Once, and not every second for as long as the fault lasts.
    if (!std::exchange(isUpkeepFailing_, true)) {
      fmt::print(stderr, "quillori-server: could not merge the index of names: {}\n", error.what());
    }
    return kUpkeepInterval;
  }
  if (isIdle) return kLeastUpkeepRest;
  return std::max(kLeastUpkeepRest,
                  std::chrono::ceil<std::chrono::milliseconds>(kUpkeepRest * (steady_clock::now() - start)));
}

void Dispatcher::forgetExpired() try {
  byAddress_.forgetFull(state_.options.clock());
  state_.tries.forgetFull(state_.options.clock());
  state_.whereabouts.forgetBefore(state_.options.clock() - std::chrono::days(1));
  const std::int64_t now = std::chrono::system_clock::to_time_t(state_.options.clock());
  state_.db.transact([&] {
    for (const auto table : {"answers", "tickets", "social_tokens", "recovery_codes", "recovery_failures"}) {
      state_.db.change(fmt::format("DELETE FROM {} WHERE expires < ?", table), {now});
    }
  });
} catch (const std::exception& error) {
  fmt::print(stderr, "quillori-server: could not remove expired records: {}\n", error.what());
}

}  // namespace quillori::server
