#include "server/Dispatcher.hpp"

#include <algorithm>

#include <SQLiteCpp/Exception.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "server/Content.hpp"
#include "server/Secrets.hpp"
#include "server/accounts/Tickets.hpp"
#include "server/social/Network.hpp"

namespace quillori::server {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr std::string_view kActionPath = "/api/RunCloudScript";
constexpr auto kCleaningInterval = 10min;

Response successOf(const std::string& name, const JsonText& data) {
  return {.body = JsonText::object(
                      {{"status", Json("OK")}, {"code", Json(200)}, {"request", Json(name)}, {"data", data}})
                      .text()};
}

Response failureOf(const std::string& name, Error error, std::string_view message) {
  const std::map<int, std::string_view> statuses = {
      {400, "BadRequest"},      {401, "Unauthorized"},    {404, "NotFound"},    {409, "Conflict"},
      {413, "PayloadTooLarge"}, {429, "TooManyRequests"}, {500, "ServerError"}, {507, "InsufficientStorage"}};
  return {.status = error.httpStatus,
          .body = rules::toText({{"status", statuses.at(error.httpStatus)},
                                 {"code", error.httpStatus},
                                 {"request", name},
                                 {"error", error.name},
                                 {"errorCode", error.code},
                                 {"errorMessage", message}})};
}

Response internalFailure(const std::string& name, const std::exception& error) {
  fmt::print(stderr, "quillori-server: {} failed: {}\n", rules::toText(name), error.what());
  return failureOf(name, kInternalError, "the server could not carry this out");
}

/// Some encoders cannot tell an empty object from an empty list.
const Json& asObject(const Json& value, std::string_view name) {
  static const Json none = Json::object();
  if (value.is_object()) return value;
  if (value.is_null() || (value.is_array() && value.empty())) return none;
  throw Failure(kInvalidParams, fmt::format("{} must be an object", name));
}

/// Runs the handler, and refuses what it changed when the player has made too many changes of late.
JsonText carryOut(Call& call, const Route& route) {
  JsonText data = route.handler(call);
  if (call.db.hasChanges() && !call.player.empty() && !call.state.writes.take(call.player, call.now)) {
    throw Failure(kTooManyRequests, "you are changing too much too fast: wait a minute");
  }
  return data;
}

/// Runs the handler unless this is a re-send of a request that was carried out.
JsonText answerOnce(Call& call, const Route& route, const std::string& name) {
  const Request& request = call.request;
  if (request.idempotencyKey.empty() || route.access == Access::Secret) return carryOut(call, route);

  // Without a ticket it is the body, with its credentials, that shows the sender to be the same.
  const auto key = digestOf(request.idempotencyKey);
  const auto fingerprint =
      digestOf(fmt::format("{}\n{}\n{}\n{}", request.path, name, call.player, request.body));
  auto kept = call.db.query("SELECT fingerprint, data FROM answers WHERE key_digest = ? AND expires > ?",
                            {key, call.timestamp()});
  if (kept.next()) {
    if (kept.text(0) != fingerprint) {
      throw Failure(kKeyReused, "this Idempotency-Key came with another request: make a new one");
    }
    return JsonText::verbatim(kept.text(1));
  }
  JsonText data = carryOut(call, route);
  if (call.db.hasChanges()) {
    const auto lifetime = std::chrono::minutes(call.state.options.settings.playerLimits.answerMinutes);
    call.db.change(
        "INSERT OR REPLACE INTO answers (key_digest, fingerprint, expires, data) VALUES (?, ?, ?, ?)",
        {key, fingerprint, call.timestamp(lifetime), data.text()});
  }
  return data;
}

JsonText answer(Call& call, const Route& route, const std::string& name) {
  if (route.access == Access::Ticket) call.player = ownerOfTicket(call);
  JsonText data = answerOnce(call, route, name);
  if (route.access != Access::SignIn) return data;

  Json signIn = rules::parseJson(data.text());
  signIn["SessionTicket"] = issueTicket(call, signIn.at("PlayFabId"));
  signIn["ServerTime"] = call.date().text();
  return signIn;
}

}  // namespace

Dispatcher::Dispatcher(State& state) : state_(state) {
  for (const auto add : {addSignIn, addProfiles, addProgress, addLobby, addTurns, addPowers, addResults,
                         addChat, addRewards, addStore, addContent, addRelay, addPush, addSocialNetwork}) {
    add(routes_);
  }
}

void Dispatcher::handle(const Request& request, Respond respond) {
  const std::scoped_lock lock(mutex_);
  serve(request, std::move(respond), steady_clock::now() + state_.options.longPoll);
}

bool Dispatcher::isHolding(std::string_view idempotencyKey) const {
  const std::scoped_lock lock(mutex_);
  return std::ranges::any_of(
      heldPolls_, [&](const auto& held) { return held.second.request.idempotencyKey == idempotencyKey; });
}

void Dispatcher::serve(const Request& request, Respond respond, Instant deadline) {
  std::string name = request.path.substr(request.path.rfind('/') + 1);
  Outcome outcome;
  try {
    outcome = outcomeOf(request, name);
  } catch (const Failure& failure) {
    outcome.response = failureOf(name, failure.error, failure.what());
  } catch (const rules::JsonError& error) {
    outcome.response = failureOf(name, kInvalidParams, error.what());
  } catch (const SQLite::Exception& error) {
    outcome.response = error.getErrorCode() == SQLITE_FULL
                           ? failureOf(name, kStorageFull, "the server's disk is full")
                           : internalFailure(name, error);
  } catch (const std::filesystem::filesystem_error& error) {
    outcome.response = error.code() == std::errc::no_space_on_device
                           ? failureOf(name, kStorageFull, "the server's disk is full")
                           : internalFailure(name, error);
  } catch (const std::exception& error) {
    outcome.response = internalFailure(name, error);
  }

  if (!outcome.awaitedTopic.empty() && steady_clock::now() < deadline) {
    heldPolls_.emplace(outcome.awaitedTopic, HeldPoll{request, std::move(respond), deadline});
    return;
  }
  respond(std::move(outcome.response));
  resume(outcome.news);
}

/// `name` becomes the answer's `request` as soon as that is known, so that a failure carries it too.
Dispatcher::Outcome Dispatcher::outcomeOf(const Request& request, std::string& name) {
  if (request.bodyTooLarge) throw Failure(kBodyTooLarge, "the body is too large");
  if (request.path == "/ping") return {{.contentType = "text/plain", .body = "pong"}};
  if (request.path == "/collect") return {{.contentType = "text/plain"}};
  if (request.path == "/database" && request.method == "GET") {
    return {{.contentType = "text/plain", .body = *state_.db.text("SELECT id FROM identity")}};
  }
  if (request.method == "POST") return outcomeOfCall(request, name);
  if (request.method == "GET" && request.path.starts_with(kContentPath))
    return {serveContent(state_, request)};
  if (request.method == "GET" && request.path.starts_with(kGraphPath)) return {serveGraph(state_, request)};
  throw Failure(kNotFound, "there is nothing at this address");
}

Dispatcher::Outcome Dispatcher::outcomeOfCall(const Request& request, std::string& name) {
  const bool isAction = request.path == kActionPath;
  const auto found = routes_.calls.find(request.path);
  if (!isAction && found == routes_.calls.end()) throw Failure(kNotFound, "there is no such method");
  if (!isAction && !found->second.name.empty()) name = found->second.name;

  const Json document = request.body.empty() ? Json() : rules::parseJson(request.body, "the body");
  rules::Field params(asObject(document, "the body"));
  if (isAction) {
    name = params["_ActionId"].text(kMaxIdBytes);
    const rules::Field sent = params["_params"];
    params = sent.present() ? rules::Field(asObject(sent.json(), "_params")) : sent;
  }

  const Route route = isAction ? actionRoute(name) : found->second;
  Call call{
      .state = state_, .db = state_.db, .request = request, .params = params, .now = state_.options.clock()};
  JsonText data;
  state_.db.transact([&] { data = answer(call, route, name); });
  for (const auto& work : call.afterCommit) {
    work();
  }
  for (Push& push : call.pushes) {
    state_.mailboxes.deliver(push.player, std::move(push.notification));
    call.news.push_back(Mailboxes::topicOf(push.player));
  }
  return {successOf(name, data), call.awaitedTopic, call.news};
}

Route Dispatcher::actionRoute(const std::string& id) const {
  const auto action = routes_.actions.find(id);
  if (action == routes_.actions.end()) throw Failure(kNotFound, "there is no such action");
  return {[&handler = action->second](Call& call) { return JsonText::object({{"Results", handler(call)}}); }};
}

void Dispatcher::resume(const std::vector<std::string>& topics) {
  std::vector<HeldPoll> polls;
  for (const std::string& topic : topics) {
    while (auto held = heldPolls_.extract(topic)) {
      polls.push_back(std::move(held.mapped()));
    }
  }
  for (HeldPoll& poll : polls) {
    serve(poll.request, std::move(poll.respond), poll.deadline);
  }
}

void Dispatcher::tick() {
  const std::scoped_lock lock(mutex_);
  const auto now = steady_clock::now();
  std::vector<std::string> due;
  for (const auto& [topic, poll] : heldPolls_) {
    if (poll.deadline <= now) due.push_back(topic);
  }
  resume(due);
  // Nobody is silent while their poll may still be held.
  state_.relay.dropSilent(now - state_.options.longPoll);
  state_.mailboxes.dropSilent(now - state_.options.longPoll);
  if (now >= nextCleaning_) {
    nextCleaning_ = now + kCleaningInterval;
    forgetExpired();
    state_.chats.forgetFull(state_.options.clock());
    state_.writes.forgetFull(state_.options.clock());
    state_.newRooms.forgetFull(state_.options.clock());
  }
}

void Dispatcher::forgetExpired() try {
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
