#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"

namespace quillori::rules {

using base::Date;
using base::Json;
using base::toText;

namespace {

/// Flags travel as the numbers 0 and 1.
int flag(bool value) {
  return value ? 1 : 0;
}

void putIfPresent(Json& object, const char* name, const std::optional<int>& value) {
  if (value) object[name] = *value;
}

Json listOf(const std::vector<Card>& cards) {
  Json list = Json::array();
  for (const Card& card : cards) {
    list.push_back(toJson(card));
  }
  return list;
}

/// A card in a pile leaves out `isWild`: readers take it from the card's entry in `cards`.
Json toJson(const Row& row) {
  Json piles = Json::array();
  for (const Pile& pile : row) {
    Json cards = listOf(pile);
    for (Json& card : cards)
      card.erase("isWild");
    piles.push_back(std::move(cards));
  }
  return piles;
}

Json toJson(const Effects& effects) {
  Json slots = Json::array();
  for (const auto& index : effects.calledCards) {
    slots.push_back(index ? *index + 1 : 0);
  }
  return Json::array({effects.shield, 0, 0, slots});
}

Json toJson(const LastAction& action) {
  return action.unknown.addedTo(
      {{"id", static_cast<int>(action.id)}, {"value", action.value}, {"point", action.point}});
}

Json toJson(const SwapMark& mark) {
  return mark.unknown.addedTo(
      {{"PlayFabId", mark.PlayFabId}, {"amount", mark.amount}, {"t", flag(mark.isSuper)}});
}

Json toJson(const ChargeMark& mark) {
  return mark.unknown.addedTo({{"idx", mark.idx + 1}, {"PFId", mark.PFId}});
}

Json toJson(const SocialInfo& info) {
  return info.unknown.addedTo({{"FacebookId", info.FacebookId}});
}

}  // namespace

Json toJson(const Card& card) {
  // A room holds over a hundred cards, and a braced list would build each member as a list first.
  Json json;
  json["index"] = card.index + 1;
  json["letter"] = card.letter;
  json["point"] = card.point;
  json["isOpen"] = flag(card.isOpen);
  json["isNew"] = flag(card.isNew);
  json["isWild"] = flag(card.isWild);
  return card.unknown.addedTo(std::move(json));
}

Json toJson(const WordRecord& record) {
  Json json = {{"word", record.word}, {"point", record.point}};
  if (record.time) json["time"] = record.time->text();
  return record.unknown.addedTo(std::move(json));
}

Json toJson(const PlayerEntry& player) {
  const AnimationMarks& marks = player.animation;
  Json json = {{"PlayFabId", player.PlayFabId},
               {"DisplayName", player.DisplayName},
               {"score", player.score},
               {"turn", player.turn},
               {"invitation", flag(player.invitation)},
               {"lastMove", player.lastMove.text()},
               {"effect", toJson(player.effect)},
               {"effectLeft", player.effectLeft.counts},
               {"animation", {marks.steal, marks.bigWord, marks.spare, marks.quillori}},
               {"card", toJson(player.card)},
               {"isFinish", flag(player.isFinish)},
               {"isFinishAnim", flag(player.isFinishAnim)},
               {"notification", player.notification},
               {"bgIdx", player.bgIdx + 1},
               {"unReadChat", player.unReadChat}};
  if (player.FacebookInfo) json["FacebookInfo"] = toJson(*player.FacebookInfo);
  if (const auto* date = std::get_if<Date>(&player.lastPuff)) json["lastPuff"] = date->text();
  if (const auto* age = std::get_if<std::chrono::hours>(&player.lastPuff)) json["lastPuff"] = age->count();
  putIfPresent(json, "noAct", player.noAct);
  putIfPresent(json, "lastMoveH", player.lastMoveH);
  putIfPresent(json, "getCoins", player.getCoins);
  putIfPresent(json, "getHighestScore", player.getHighestScore);
  putIfPresent(json, "balance", player.balance);
  return player.unknown.addedTo(std::move(json));
}

Json toJson(const Room& room) {
  Json json = {{"id", room.id},
               {"gMode", codeOf(room.gMode)},
               {"lang", codeOf(room.lang)},
               {"turn", room.turn},
               {"admin", room.admin},
               {"started", room.started.text()},
               {"lastMove", room.lastMove.text()},
               {"completed", flag(room.completed)},
               {"resigned", flag(room.resigned)},
               {"rejected", flag(room.rejected)},
               {"players", Json::array({toJson(room.players[0]), toJson(room.players[1])})},
               {"cards", listOf(room.cards)},
               {"lastword", toJson(room.lastword)},
               {"longestword", toJson(room.longestword)},
               {"stolenword", toJson(room.stolenword)},
               {"arrangedWord", toJson(room.arrangedWord)},
               {"lastAction", toJson(room.lastAction)}};
  putIfPresent(json, "cardLeft", room.cardLeft);
  if (room.submitedWord) json["submitedWord"] = toJson(*room.submitedWord);
  if (room.swapedCard) json["swapedCard"] = toJson(*room.swapedCard);
  if (room.sc) json["sc"] = toJson(*room.sc);
  return room.unknown.addedTo(std::move(json));
}

Json listingOf(const Room& room) {
  Json players = Json::array();
  for (const PlayerEntry& player : room.players) {
    Json json = {{"PlayFabId", player.PlayFabId},
                 {"DisplayName", player.DisplayName},
                 {"score", player.score},
                 {"turn", player.turn},
                 {"invitation", flag(player.invitation)},
                 {"lastMove", player.lastMove.text()},
                 {"isFinish", flag(player.isFinish)},
                 {"isFinishAnim", flag(player.isFinishAnim)},
                 {"bgIdx", player.bgIdx + 1},
                 {"unReadChat", player.unReadChat}};
    if (player.FacebookInfo) json["FacebookInfo"] = toJson(*player.FacebookInfo);
    if (const auto* date = std::get_if<Date>(&player.lastPuff)) json["lastPuff"] = date->text();
    if (const auto* age = std::get_if<std::chrono::hours>(&player.lastPuff)) json["lastPuff"] = age->count();
    players.push_back(std::move(json));
  }
  Json json = {{"id", room.id},
               {"gMode", codeOf(room.gMode)},
               {"lang", codeOf(room.lang)},
               {"turn", room.turn},
               {"admin", room.admin},
               {"started", room.started.text()},
               {"lastMove", room.lastMove.text()},
               {"completed", flag(room.completed)},
               {"resigned", flag(room.resigned)},
               {"rejected", flag(room.rejected)},
               {"players", std::move(players)},
               {"lastword", toJson(room.lastword)},
               {"longestword", toJson(room.longestword)},
               {"lastAction", toJson(room.lastAction)}};
  putIfPresent(json, "cardLeft", room.cardLeft);
  return json;
}

std::string roomToText(const Room& room) {
  return toText(toJson(room));
}

}  // namespace quillori::rules
