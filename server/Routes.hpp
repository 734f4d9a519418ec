#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/Call.hpp"

namespace quillori::server {

enum class Access {
  Ticket,  ///< Only for the holder of a ticket.
  Open,
  SignIn,  ///< Open. The handler names the account in `PlayFabId`, and a ticket for it is added to the
           ///< answer.
  Secret,  ///< Open. The answer holds a secret, so it is not kept for re-sends.
};

/// Answers a call with its `data`, or an action with its `Results`. Throws a Failure or a JsonError to
/// refuse.
using Handler = std::function<JsonText(Call&)>;

struct Route {
  Handler handler;
  /// The answer's `request`, when that is not the path's last part.
  std::string name;
  Access access = Access::Ticket;
  /// It checks a password or a code, so each call takes a try from its address.
  bool isPaced = false;
  /// The largest body that it takes, when that is less than any call's. A call without a ticket takes a few
  /// short fields or a short list, and has `kShortBody` at most.
  std::size_t maxBody = 0;
};

/// Enough for a few short fields or a short list, however it is written. A longer body is refused before it
/// is read, so that a crowd of them costs next to nothing.
inline constexpr std::size_t kShortBody = 16 * 1024;

/// Everything that can be called. Each service adds its own with one of the functions below.
struct Routes {
  std::map<std::string, Route> calls;      ///< By path.
  std::map<std::string, Handler> actions;  ///< By id.
};

void addSignIn(Routes& routes);
void addProfiles(Routes& routes);
void addProgress(Routes& routes);
void addLobby(Routes& routes);
void addTurns(Routes& routes);
void addPowers(Routes& routes);
void addResults(Routes& routes);
void addChat(Routes& routes);
void addRewards(Routes& routes);
void addStore(Routes& routes);
void addContent(Routes& routes);
void addRelay(Routes& routes);
void addPush(Routes& routes);
void addSocialNetwork(Routes& routes);

/// What the services serve: each service's routes together. The dispatcher serves these and no others, and
/// the tests go by them to reach every one.
Routes everyRoute();

}  // namespace quillori::server
