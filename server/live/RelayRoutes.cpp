/*
 * Puts the relay behind HTTP-style calls: a join checks the match and hands out a token, and the
 * later calls send that token back as `member`. Calls that may change a room add its topic to the
 * call's news, and a poll that finds nothing names the same topic as the one it awaits. Both sides
 * must build the topic with topicOf, or they would not match.
 */
#include <nlohmann/json.hpp>

#include "server/Routes.hpp"
#include "server/Secrets.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

constexpr std::string_view kRegion = "EU";
constexpr std::size_t kMaxValueBytes = 1024;

Relay::Membership membershipOf(const Call& call) {
  // The player comes from the call and not from its parameters, so a token sent from another
  // account finds no stay.
  return {call.params["roomid"].text(), call.player, call.params["member"].text()};
}

JsonText regions(Call&) {
  return Json{{"regions", Json::array({kRegion})}};
}

JsonText connect(Call& call) {
  if (call.params["region"].text() != kRegion) call.params["region"].fail("is not one of the regions");
  return Json::object();
}

JsonText join(Call& call) {
  // Only a join looks up the match; the later calls rest on the stay that it made.
  const Relay::Membership membership{requireRoom(call).id, call.player, randomToken()};
  const auto welcome = call.state.relay.join(membership);
  call.news.push_back(Relay::topicOf(membership.room));
  return Json{{"member", membership.token}, {"actors", welcome.actors}, {"properties", welcome.properties}};
}

JsonText set(Call& call) {
  const auto membership = membershipOf(call);
  // This throws when the stay has ended, and then no news goes out.
  call.state.relay.set(membership, call.params["name"].text(kMaxIdBytes),
                       call.params["value"].text(kMaxValueBytes));
  call.news.push_back(Relay::topicOf(membership.room));
  return Json::object();
}

JsonText poll(Call& call) {
  const auto membership = membershipOf(call);
  const auto after = call.params["after"].integerOr(0);
  const auto [cursor, events] = call.state.relay.eventsAfter(membership, after);
  if (events.empty()) {
    call.awaitedTopic = Relay::topicOf(membership.room);
    // Carries the parameters that this function reads, with `after` filled in even if it was left
    // out, so that the same poll can be made again from the same cursor.
    call.heldBody =
        base::toText({{"roomid", membership.room}, {"member", membership.token}, {"after", after}});
  }
  return JsonText::object({{"cursor", Json(cursor)}, {"events", JsonText::list(events)}});
}

JsonText leave(Call& call) {
  const auto membership = membershipOf(call);
  call.state.relay.leave(membership);
  call.news.push_back(Relay::topicOf(membership.room));
  return Json::object();
}

}  // namespace

void addRelay(Routes& routes) {
  routes.calls["/relay/regions"] = {regions};
  routes.calls["/relay/connect"] = {connect};
  routes.calls["/relay/join"] = {join};
  routes.calls["/relay/set"] = {set};
  routes.calls["/relay/poll"] = {poll};
  routes.calls["/relay/leave"] = {leave};
}

}  // namespace quillori::server
