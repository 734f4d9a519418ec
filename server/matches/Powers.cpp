#include <algorithm>

#include <nlohmann/json.hpp>

#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"
#include "server/KeptAnswers.hpp"
#include "server/Routes.hpp"
#include "server/economy/Wallet.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {
namespace {

using rules::Power;
using rules::Room;

/// The wire names a power by its number.
Power readPower(const Call& call) {
  return rules::kPowers[call.params["idx"].integer({0, rules::kPowers.size() - 1})];
}

/// Charges the caller if they can pay, and answers with `isDec` and their balance.
Json buy(Call& call, int price) {
  const bool isPaid = charge(call, price);
  Json result = balanceOf(call.db, call.player);
  result["isDec"] = isPaid;
  return result;
}

std::optional<std::string_view> obstacleTo(Power power, const Room& room, const std::string& player) {
  if (!room.isOpen()) return "the match is over";
  const rules::PowerFacts& facts = rules::factsOf(power);
  if (room.playerToMove != player && !facts.isUsableOutOfTurn) return "it is the other player's turn";
  const rules::PlayerEntry& entry = room.player(player);
  if (entry.powerUses[power] <= 0 && !facts.isBoughtAgain) return "the power is used up";
  if (power == Power::Call &&
      std::ranges::all_of(entry.effects.calledCards, &std::optional<int>::has_value)) {
    return "two called cards are waiting already";
  }
  return std::nullopt;
}

const rules::Card& callWildCard(Room& room, rules::PlayerEntry& caller) {
  const rules::Card& card = room.cards.emplace_back(rules::nextCalledCard(room));
  auto& slots = caller.effects.calledCards;
  (slots[0] ? slots[1] : slots[0]) = card.index;
  return card;
}

/// A use that another phone of the account paid for, whose answer was lost there: the same power asked for by
/// the same player in a room that has not moved since is that use, given again and not charged again. The
/// called card is the exception, since a turn may call two.
std::optional<JsonText> usePaidElsewhere(Call& call, Power power, const Room& room) {
  if (power == Power::Call) return std::nullopt;
  const auto kept = keptInRoom(call, "useSpecialPower", room.id);
  if (!kept) return std::nullopt;
  try {
    // What was kept is the action's whole answer.
    Json answer = Json::parse(kept->text()).at("Results");
    const Json& result = answer.at("result");
    if (!result.value("isDec", false) || result.value("lastMove", "") != room.lastMove.text())
      return std::nullopt;
    call.isReplay = true;
    return JsonText(std::move(answer));
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

JsonText useSpecialPower(Call& call) {
  const Power power = readPower(call);
  Room room = requireRoom(call);
  if (auto paid = usePaidElsewhere(call, power, room)) return std::move(*paid);
  rules::PlayerEntry& user = room.player(call.player);
  if (const auto obstacle = obstacleTo(power, room, call.player)) {
    if (power != Power::Call) return Json{{"reason", *obstacle}};
    // The player is told that no card can be called, and nothing is charged for it.
    Json result = balanceOf(call.db, call.player);
    result["isDec"] = true;
    result["isLeft"] = user.powerUses[power];
    return Json{{"reason", *obstacle}, {"result", result}};
  }

  Json result = buy(call, rules::coins::priceOf(power));
  if (result["isDec"]) {
    user.powerUses[power] = std::max(0, user.powerUses[power] - 1);
    if (power == Power::Shield) user.effects.shield = rules::kShieldTurns;
    if (power == Power::Call) result["quilCard"] = toJson(callWildCard(room, user));
    // The buyer's table, which makes the same change itself, takes the new stamp if it held the one before.
    result["previousMove"] = room.lastMove.text();
    room.lastMove = nextMoveDate(call, room);
    result["lastMove"] = room.lastMove.text();
    saveRoom(call, room);
  }
  result["isLeft"] = user.powerUses[power];
  return Json{{"result", result}};
}

/// Against the computer the room is on the device, so there is only the price to take, until the game has
/// told the match's end: a use that comes later, as a re-send from the device's journal may, buys nothing.
JsonText useSpecialPowerOnDevice(Call& call) {
  const Power power = readPower(call);
  const std::optional<std::string> room = call.params["roomid"].optionalText();
  notePlaying(call, room && isOwnComputerMatch(*room, call.player) ? *room : kAgainstTheComputer);
  if (room &&
      call.db.number("SELECT 1 FROM match_rewards WHERE player = ? AND room = ?", {call.player, *room}))
    return Json{{"reason", "the match is over"}};
  return Json{{"result", buy(call, rules::coins::priceOf(power))}};
}

/// The match that a boost is bought for: the one named, online or against the computer, or for an older game,
/// which names only an online match, the one that the ticket was last seen playing. Empty when it is over.
std::optional<std::string> matchOfBoost(Call& call) {
  const base::Field sent = call.params["roomid"];
  if (!sent.present()) {
    // Such a game names its match against the computer only in a power's use, and spends its boosts by none.
    std::string match = playingNow(call);
    return isOwnComputerMatch(match, call.player) ? std::string(kAgainstTheComputer) : match;
  }
  const std::string id = sent.text(kMaxIdBytes);
  // A match against the computer is in no table of the server's: it is the caller's by its name, and over
  // once the server has its result.
  if (!call.db.number("SELECT 1 FROM rooms WHERE id = ?", {id})) {
    if (!isOwnComputerMatch(id, call.player)) throw Failure(kRoomNotFound, "you play in no such room");
    if (call.db.number("SELECT 1 FROM match_rewards WHERE player = ? AND room = ?", {call.player, id}))
      return std::nullopt;
    notePlaying(call, id);
    return id;
  }
  const Room room = requireRoom(call);
  if (!room.isOpen()) return std::nullopt;
  return room.id;
}

/// A boost already held for the match is not paid for again: the game offers it anew in every match and every
/// opening of the swap, also when the last one was bought and not played.
JsonText buyBoost(Boost boost, int price, Call& call) {
  const std::optional<std::string> match = matchOfBoost(call);
  if (!match) return Json{{"reason", "the match is over"}};
  const bool isHeld = keepBoost(call, boost, *match);
  Json result = isHeld ? balanceOf(call.db, call.player) : buy(call, price);
  if (isHeld) result["isDec"] = true;
  if (result["isDec"]) grantBoost(call, boost, *match);
  result["isSuccess"] = true;
  return Json{{"result", result}};
}

}  // namespace

void addPowers(Routes& routes) {
  routes.actions["useSpecialPower"] = useSpecialPower;
  routes.actions["useSpecialPower1"] = useSpecialPowerOnDevice;
  routes.actions["useSuperCharge"] = std::bind_front(buyBoost, kChargeBoost, rules::coins::kSuperCharge);
  routes.actions["useSuperSwap"] = std::bind_front(buyBoost, kSwapBoost, rules::coins::kSuperSwap);
}

}  // namespace quillori::server
