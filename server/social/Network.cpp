#include "server/social/Network.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "rules/Coins.hpp"
#include "rules/DisplayName.hpp"
#include "server/Routes.hpp"
#include "server/Secrets.hpp"
#include "server/accounts/Passwords.hpp"
#include "server/accounts/Players.hpp"
#include "server/social/Avatar.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kUserIdLength = 15;
constexpr std::size_t kMaxName = 60;
constexpr std::size_t kMaxMessage = 500;
constexpr std::chrono::days kTokenLifetime{60};
constexpr int kPageSize = 25;
/// Calls are served one at a time, so a page's cost is how long it keeps everyone else waiting: a page holds
/// as many as a page of a leaderboard, and a caller that wants more follows `next`.
constexpr int kMaxPageSize = 100;
/// A page's work grows with its offset, so a caller that goes further follows the pages' `next`, which starts
/// after the last entry it got. Stepping over 500 costs about what a page of 100 costs.
constexpr int kMaxOffset = 500;
constexpr int kBadTokenCode = 190;
constexpr int kBadParameterCode = 100;

/// A list that hangs on a profile, in the order of the names, each read along an index in that order so that
/// a page costs what it holds. Its query takes the profile's id, a limit, an offset and, in place of `{}`, a
/// condition on the name column `nameColumn` that starts it after a given person.
struct Edge {
  std::string_view name;
  std::string_view nameColumn;
  std::string_view sql;
  Json (*entryOf)(const Database::Rows&);
};

Json personIn(const Database::Rows& row) {
  return {{"id", row.text(0)}, {"name", row.text(1)}};
}

constexpr Edge kEdges[] = {
    {"friends", "name",
     "SELECT id, name FROM social_users INDEXED BY social_users_with_accounts WHERE has_account AND id != ? "
     "{} ORDER BY name LIMIT ? OFFSET ?",
     personIn},
    {"invitable_friends", "name",
     "SELECT id, name, has_account FROM social_users INDEXED BY sqlite_autoindex_social_users_2 WHERE id != "
     "? "
     "{} ORDER BY name LIMIT ? OFFSET ?",
     [](const Database::Rows& row) {
       Json person = personIn(row);
       person["installed"] = row.number(2) != 0;
       return person;
     }},
    {"apprequests", "sender_name",
     "SELECT sender, sender_name, message FROM social_requests WHERE receiver = ? "
     "{} ORDER BY sender_name LIMIT ? OFFSET ?",
     [](const Database::Rows& row) {
       return Json{{"from", personIn(row)}, {"message", row.text(2)}};
     }}};

int numberIn(const Request& request, std::string_view parameter, int fallback, base::Range range) {
  const auto text = request.parameter(parameter);
  std::from_chars(text.begin(), text.end(), fallback);
  return std::clamp(fallback, range.min, range.max);
}

Response graphError(int status, int code, std::string_view type, std::string_view message) {
  const Json error = {{"code", code}, {"type", type}, {"message", message}};
  return {.status = status, .body = base::toText({{"error", error}})};
}

/// A page starts after the person named by `after`, or `offset` entries after the list's start. With `after`,
/// the offset only tells how many entries came before, for the next page's. Names are unique whatever their
/// capitals, so the name that follows a person's is where the next page starts.
Response pageOf(Database& db, const Request& request, const Edge& edge, const SocialUser& user) {
  const std::int64_t limit = numberIn(request, "limit", kPageSize, {1, kMaxPageSize});
  const std::int64_t offset = numberIn(request, "offset", 0, {.min = 0});
  const auto after = std::string(request.parameter("after"));
  if (after.empty() && offset > kMaxOffset) {
    return graphError(400, kBadParameterCode, "InvalidParameter",
                      fmt::format("an offset is at most {}: follow the pages' next", kMaxOffset));
  }
  const std::int64_t skipped = after.empty() ? offset : 0;
  const auto sql = fmt::format(
      fmt::runtime(edge.sql),
      after.empty()
          ? ""
          : fmt::format("AND {} > (SELECT cursor.name FROM social_users AS cursor WHERE cursor.id = ?)",
                        edge.nameColumn));
  Json page = {{"data", Json::array()}, {"paging", Json::object()}};
  auto rows = after.empty() ? db.query(sql, {user.id, limit + 1, skipped})
                            : db.query(sql, {user.id, after, limit + 1, skipped});
  std::string last;
  while (rows.next()) {
    if (std::ssize(page["data"]) < limit) {
      page["data"].push_back(edge.entryOf(rows));
      last = rows.text(0);
    } else {
      page["paging"]["next"] =
          request.urlOf(fmt::format("{}?access_token={}&limit={}&offset={}&after={}", request.path,
                                    request.parameter("access_token"), limit, offset + limit, last));
    }
  }
  return {.body = base::toText(page)};
}

SocialUser signInOrRegister(Call& call) {
  const auto name = call.params["name"].text(kMaxName);
  // A name that an earlier version took still signs its owner in.
  if (auto row = call.db.query("SELECT id, name, password_digest FROM social_users WHERE name = ?", {name});
      row.next()) {
    // By the id, which a name in other capitals also finds.
    const auto account = "social " + row.text(0);
    if (!secretMatches(call, call.params["password"].text(), row.text(2), account)) {
      call.state.tries.fail(account, call.request.address, call.now);
      throw Failure(kWrongPassword, "the password is wrong");
    }
    return {row.text(0), row.text(1)};
  }
  // The name becomes the display name of the game account that signs in with it. (A name is also compared
  // whole, and some comparisons would stop at a NUL.)
  if (rules::faultOfName(name) == rules::NameFault::ShowsNothing) {
    throw Failure(kInvalidUsername, "the name is empty or shows nothing");
  }
  refuseUnshowableName(name);
  SocialUser user{randomDigits(kUserIdLength), name};
  call.db.change("INSERT INTO social_users (id, name, password_digest) VALUES (?, ?, ?)",
                 {user.id, user.name, digestOfNewPassword(call, "social " + name)});
  return user;
}

JsonText login(Call& call) {
  const SocialUser user = signInOrRegister(call);
  const auto token = randomToken();
  call.db.change("INSERT INTO social_tokens (digest, user, expires) VALUES (?, ?, ?)",
                 {digestOf(token), user.id, call.timestamp(kTokenLifetime)});
  return Json{{"accessToken", token}, {"id", user.id}, {"name", user.name}};
}

/// The friend picker sends as many friends as one reward pays for at most, each once.
JsonText invite(Call& call) {
  const SocialUser sender = socialUserOf(call);
  const auto message = call.params["message"].text(kMaxMessage);
  const base::Field to = call.params["to"];
  const auto receivers = to.list();
  if (std::ssize(receivers) > rules::coins::kMaxInvitedFriendsPerCall) {
    to.fail(fmt::format("names more than {} friends", rules::coins::kMaxInvitedFriendsPerCall));
  }
  Json reached = Json::array();
  std::set<std::string> named;
  const std::int64_t sent =
      *call.db.number("SELECT coalesce(max(sent), 0) + 1 FROM social_requests WHERE sender = ?", {sender.id});
  for (const base::Field& receiver : receivers) {
    const auto id = receiver.text(kMaxIdBytes);
    if (named.insert(id).second &&
        call.db.change(
            "INSERT OR REPLACE INTO social_requests (receiver, sender, message, sender_name, sent) "
            "SELECT id, ?1, ?2, ?4, ?5 FROM social_users WHERE id = ?3 AND id != ?1",
            {sender.id, message, id, sender.name, sent})) {
      reached.push_back(id);
    }
  }
  // Each request that it leaves takes room as a change does.
  call.furtherChanges = std::max(0, static_cast<int>(reached.size()) - 1);
  return Json{{"to", reached}};
}

}  // namespace

std::optional<SocialUser> ownerOf(State& state, std::string_view token) {
  auto row = state.db.query(
      "SELECT id, name FROM social_tokens JOIN social_users ON id = user WHERE digest = ? AND expires > ?",
      {digestOf(token), std::chrono::system_clock::to_time_t(state.options.clock())});
  return row.next() ? std::optional(SocialUser{row.text(0), row.text(1)}) : std::nullopt;
}

SocialUser socialUserOf(const Call& call) {
  const auto user = ownerOf(call.state, call.params["accessToken"].text());
  if (!user) throw Failure(kInvalidSocialToken, "the social token is unknown or has expired");
  return *user;
}

Response serveGraph(State& state, const Request& request) {
  const auto path = std::string_view(request.path).substr(kGraphPath.size());
  const auto id = path.substr(0, path.find('/'));
  const auto edgeName = path.substr(std::min(id.size() + 1, path.size()));
  if (edgeName == "picture" && state.db.number("SELECT 1 FROM social_users WHERE id = ?", {id})) {
    return {.contentType = "image/png", .body = avatarPng(id)};
  }

  // These reads carry a social token and no ticket, so they take from their address's reading.
  if (!state.reads.take("address " + request.address, state.options.clock())) {
    return graphError(kTooManyRequests.httpStatus, kTooManyRequests.code, kTooManyRequests.name,
                      "you are asking too much too fast: wait a moment");
  }
  const auto user = ownerOf(state, request.parameter("access_token"));
  if (!user) return graphError(400, kBadTokenCode, "OAuthException", "The access token is not valid.");
  if (id == "me" || id == user->id) {
    if (edgeName.empty()) return {.body = base::toText({{"id", user->id}, {"name", user->name}})};
    const auto* edge = std::ranges::find(kEdges, edgeName, &Edge::name);
    if (edge != std::end(kEdges)) return pageOf(state.db, request, *edge, *user);
  }
  throw Failure(kNotFound, "there is nothing at this address");
}

void addSocialNetwork(Routes& routes) {
  routes.calls["/social/login"] = {.handler = login, .access = Access::Secret, .isPaced = true};
  routes.calls["/social/invite"] = {.handler = invite, .access = Access::Open};
}

}  // namespace quillori::server
