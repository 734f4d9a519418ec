/*
 * Answers the game's lobby actions: listing matches, finding opponents, and creating, accepting,
 * poking and quitting matches. Both ways to start a match meet in createRoom, which applies the
 * limits on open games, and then look the match up again to learn whether it was made. The actions
 * that change a match load it, alter the copy and save it before they notify anyone. Random offers
 * live in the shared state between findRandomOpponent and newGame.
 */
#include <utility>

#include <nlohmann/json.hpp>

#include "rules/NewRoom.hpp"
#include "rules/Referee.hpp"
#include "rules/RoomJson.hpp"
#include "server/Routes.hpp"
#include "server/Secrets.hpp"
#include "server/accounts/Players.hpp"
#include "server/economy/Wallet.hpp"
#include "server/live/Notifications.hpp"
#include "server/matches/RandomPool.hpp"
#include "server/matches/Results.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

using base::Field;
using rules::Room;

constexpr std::size_t kRoomIdLength = 20;
constexpr int kListedEndedRooms = 20;
// The range that the game sends; rooms store one less, so 1 to 100 become 0 to 99.
constexpr base::Range kBackgrounds{1, 100};
constexpr std::chrono::hours kPokeInterval{6};

// The numbers go into the answers as they are, so changing them changes what the game receives.
enum class Invitable { Yes = 1, AtFreeLimit = 2, AtLimit = 3 };

Invitable invitabilityOf(Database& db, const std::string& player) {
  const auto open = countOpenGames(db, player);
  // The general limit is tested first, so a player who has reached both limits is AtLimit.
  if (open >= kGameLimit) return Invitable::AtLimit;
  return open >= holdingsOf(db, player).gameLimit() ? Invitable::AtFreeLimit : Invitable::Yes;
}

JsonText isPlayerInvitable(Call& call) {
  return Json{{"playerInvitable", invitabilityOf(call.db, call.player)}};
}

JsonText arePlayersInvitable(Call& call) {
  return Json{{"playerInvitable", invitabilityOf(call.db, call.player)},
              {"opponentInvitable", invitabilityOf(call.db, namedPlayer(call).id)}};
}

std::optional<std::string> randomOpponent(Call& call) {
  // Passes over the players whom createRoom would refuse as opponents. AtFreeLimit is accepted in
  // both places.
  return drawRandomOpponent(
      call, [&](const std::string& player) { return invitabilityOf(call.db, player) != Invitable::AtLimit; });
}

JsonText findRandomOpponent(Call& call) {
  // Success is reported even when nobody is found; the answer then just has no `playerData`.
  Json results = {{"isSuccess", true}};
  if (const auto found = randomOpponent(call)) {
    results["playerData"]["UserInfo"] = userInfoOf(profileOf(call.db, *found));
    // Remembered so that newGame, a separate call, can tell that this opponent was drawn at
    // random.
    call.state.randomOffers.note(call.player, *found, call.now);
  }
  return results;
}

rules::RoomSeed::Player seatFor(Database& db, const std::string& player) {
  const Profile profile = profileOf(db, player);
  const auto social =
      profile.socialId.empty() ? std::nullopt : std::optional(rules::SocialInfo{profile.socialId});
  return {profile.id, profile.displayName, social};
}

/// The new room, or false when either player has too many games. `wish` may choose the language and the mode.
JsonText createRoom(Call& call, const std::string& id, const std::string& opponent, const Field& wish,
                    int background) {
  rules::RoomSeed seed{.id = id,
                       .players = {seatFor(call.db, call.player), seatFor(call.db, opponent)},
                       .creatorId = call.player};
  if (wish["lang"].present()) seed.language = rules::readLanguage(wish["lang"]);
  if (wish["gMode"].present()) seed.gameMode = rules::readGameMode(wish["gMode"]);
  // Tested after the wish is read, so it covers the seed's default language too.
  if (!rules::isPlayable(seed.language)) wish["lang"].fail("cannot be played yet");
  // The two players are held to different rules: the caller must be below their own limit, while
  // the opponent may be at theirs as long as they are below the general one.
  if (invitabilityOf(call.db, call.player) != Invitable::Yes ||
      invitabilityOf(call.db, opponent) == Invitable::AtLimit) {
    return Json(false);
  }

  Room room = rules::generateRoom(seed, call.date(), call.state.chance.fresh());
  // The caller accepts by creating the match, so updateInvitation and declining are left to the
  // opponent.
  room.player(call.player).isInvited = false;
  room.player(call.player).background = background - 1;
  for (rules::PlayerEntry& player : room.players) {
    player.hoursSinceMove = 0;
  }
  return saveRoom(call, room);
}

JsonText generateRoomName(Call&) {
  return Json{{"result", randomHex(kRoomIdLength)}};
}

JsonText newGame(Call& call) {
  const Json sent = sentRoom(call);
  const Field wish(sent, "room");
  const auto id = wish["id"].text(kMaxIdBytes);
  // A repeated request gets the match already stored under this id instead of a failure or a
  // second match. This must come before the test below, which would refuse the id as taken.
  if (const auto existing = findRecord(call, id)) return JsonText::object({{"result", *existing}});
  if (id.empty() || call.db.number("SELECT 1 FROM rooms WHERE id = ?", {id}))
    wish["id"].fail("is not available");

  const auto entries = wish["players"].list(2);
  // The caller may be in either entry. If the second names the caller, the opponent is the first;
  // otherwise the opponent is the second.
  const int ownSeat = entries[1]["PlayFabId"].text() == call.player ? 1 : 0;
  const auto opponent = entries[1 - ownSeat]["PlayFabId"].text();
  // Reached only when both entries name the caller.
  if (opponent == call.player) wish["players"].fail("must name an opponent");
  const int background = entries[ownSeat]["bgIdx"].integerOr(1, kBackgrounds);
  JsonText created = createRoom(call, id, opponent, wish, background);
  // No room is found when createRoom answered false. The offer is then not taken, because the left
  // side is tested first.
  if (const auto room = findRoom(call, id);
      room && call.state.randomOffers.take(call.player, opponent, call.now)) {
    noteRandomRoom(call, *room, opponent);
  }
  return JsonText::object({{"result", std::move(created)}});
}

JsonText newRandomGame(Call& call) {
  // The room is optional here; without one, createRoom finds no wishes and keeps the seed's
  // language and mode.
  const Json sent = call.params["room"].present() ? sentRoom(call) : Json();
  const int background = call.params["bgIdx"].integerOr(1, kBackgrounds);
  const auto opponent = randomOpponent(call);
  if (!opponent) return Json{{"result", false}};
  const auto id = randomHex(kRoomIdLength);
  JsonText created = createRoom(call, id, *opponent, Field(sent, "room"), background);
  // Needs no offer, unlike newGame, as the opponent was drawn in this very call.
  if (const auto room = findRoom(call, id)) noteRandomRoom(call, *room, *opponent);
  return JsonText::object({{"result", std::move(created)}});
}

/// The rewards that are paid once in an account's life and that it has been paid, such as "follow", so that
/// every device of the account stops offering them.
Json paidRewardsOf(Database& db, const std::string& player) {
  Json names = Json::array();
  auto row =
      db.query("SELECT reward FROM claimed_rewards WHERE player = ? AND room = '' ORDER BY reward", {player});
  while (row.next())
    names.push_back(row.text(0));
  return names;
}

JsonText getLobby(Call& call) {
  const auto [running, ended] = lobbyListsOf(call.db, call.player, kListedEndedRooms, call.date());
  // Starts as the holdings and gathers the caller's other details as fields beside them.
  Json player = toJson(holdingsOf(call.db, call.player));
  player["isSuccess"] = true;
  player["statistic"] = statisticOf(call.db, call.player);
  player["playerInfo"] = userInfoOf(profileOf(call.db, call.player));
  player["paidRewards"] = paidRewardsOf(call.db, call.player);
  player["invitedFriends"] = invitedFriendsOf(call.db, call.player);
  return JsonText::object({{"rooms", JsonText::list(running)},
                           {"completedRoom", JsonText::list(ended)},
                           {"achievement", keptCountersOf(call.db, call.player)}},
                          player);
}

JsonText updateInvitation(Call& call) {
  Room room = requireRoom(call);
  // The account's other phones still offer the invitation until they hear that it was taken.
  const bool wasInvited = std::exchange(room.player(call.player).isInvited, false);
  saveRoom(call, room);
  if (wasInvited) notifyOfAcceptance(call, room);
  return Json{{"isSuccess", true}};
}

JsonText setBackground(Call& call) {
  Room room = requireRoom(call);
  room.player(call.player).background = call.params["bgIdx"].integer(kBackgrounds) - 1;
  saveRoom(call, room);
  return Json{{"isSuccess", true}};
}

JsonText poke(Call& call) {
  Room room = requireRoom(call);
  rules::PlayerEntry& opponent = room.opponentOf(call.player);
  // A poke is due only in an open match, on the opponent's turn, and six hours or more after the
  // last. Otherwise nothing is saved or sent, and the answer is false.
  const bool isDue = room.isOpen() && room.playerToMove == opponent.playerId &&
                     hoursSincePoke(room, opponent, call.date()) >= kPokeInterval;
  if (isDue) {
    // Kept in the entry of the player who is poked, where the test above reads it, and saved
    // before the notification goes out.
    opponent.lastPoke = call.date();
    saveRoom(call, room);
    notifyOfPoke(call, room);
  }
  return Json{{"isSuccess", isDue}};
}

enum class Quitting { Resign, Decline };

// Resigning and declining share one path and differ in what they require and which flag they set.
// The way comes first so that bind_front can fix it and leave a function of the call alone.
JsonText quit(Quitting way, Call& call) {
  const Json sent = sentRoom(call);
  const auto stored = findRoom(call, Field(sent, "room")["id"].text());
  // A resigned match that is not stored is handed on to be counted as one against the computer,
  // though the answer is still false.
  if (!stored && way == Quitting::Resign) countResignedComputerMatch(call, sent);
  // Declining needs an invitation still open; once it is accepted, only resigning ends the match.
  // A second attempt at either finds the match closed and changes nothing.
  if (!stored || !stored->isOpen() || (way == Quitting::Decline && !stored->player(call.player).isInvited)) {
    return Json{{"isSucces", false}};
  }
  Room room = rules::resignGame(*stored, call.player, nextMoveDate(call, *stored)).room;
  // Exactly one of the two flags ends up true.
  room.rejected = way == Quitting::Decline;
  room.resigned = !room.rejected;
  saveRoom(call, room);
  // The match is already saved as ended here; only the count and the notification are left out.
  if (!isAnnounced(room)) return Json{{"isSucces", true}};
  // A match that the opponent never heard of was not played.
  countResignedMatch(call.db, room);
  notifyOfQuitting(call, room);
  return Json{{"isSucces", true}};
}

}  // namespace

void addLobby(Routes& routes) {
  routes.actions["getMainscreen"] = getLobby;
  routes.actions["isInvitable1"] = isPlayerInvitable;
  routes.actions["isInvitable2"] = arePlayersInvitable;
  routes.actions["RandomMatchPlayer"] = findRandomOpponent;
  routes.actions["generateRoomName"] = generateRoomName;
  routes.actions["newGame"] = newGame;
  routes.actions["newRandomGame"] = newRandomGame;
  routes.actions["updateInvitation"] = updateInvitation;
  routes.actions["updateBgIdx"] = setBackground;
  routes.actions["myPuff"] = poke;
  routes.actions["resignGame"] = std::bind_front(quit, Quitting::Resign);
  routes.actions["rejectGame"] = std::bind_front(quit, Quitting::Decline);
}

}  // namespace quillori::server
