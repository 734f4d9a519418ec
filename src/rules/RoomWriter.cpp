/*
 * Turns a room and its parts into the JSON that the readers take back. The overloads nest: a room
 * writes its players and records, a player its effects and piles, and both lists of cards go
 * through the same card writer. Indexes and the background go out one higher than they are held,
 * and optional values that are empty leave their key out. Members kept from reading are added as
 * the last step of each object. The lobby's listing is put together separately and leaves much of
 * this out.
 */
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

// An empty value leaves the key out instead of writing null or 0, so a count of 0 and no count
// stay different after reading.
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
    // The cards are written in full first and then stripped, so a card in a pile and one in the
    // deck cannot differ in their other members.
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
    // The shift by 1 keeps 0 free for an empty slot: index 0 is written as 1, and no card as 0.
    slots.push_back(index ? *index + 1 : 0);
  }
  // The reader takes the shield from the first place and the slots from the last, so the two zeros
  // between them must stay.
  return Json::array({effects.shield, 0, 0, slots});
}

Json toJson(const SwapMark& mark) {
  return mark.unknown.addedTo(
      {{"PlayFabId", mark.playerId}, {"amount", mark.amount}, {"t", flag(mark.isSuper)}});
}

Json toJson(const ChargeMark& mark) {
  return mark.unknown.addedTo({{"idx", mark.cardIndex + 1}, {"PFId", mark.playerId}});
}

Json toJson(const SocialInfo& info) {
  return info.unknown.addedTo({{"FacebookId", info.socialId}});
}

}  // namespace

Json toJson(const LastAction& action) {
  // The kind goes out as its enumerator's number, from -1 for None to 5 for SuperSwap. Reordering
  // the enumerators would change the meaning of stored rooms.
  return action.unknown.addedTo(
      {{"id", static_cast<int>(action.kind)}, {"value", action.word}, {"point", action.amount}});
}

Json toJson(const Card& card) {
  // A room holds over a hundred cards, and a braced list would build each member as a list first.
  Json json;
  json["index"] = card.index + 1;
  json["letter"] = card.letter;
  json["point"] = card.value;
  json["isOpen"] = flag(card.isOpen);
  json["isNew"] = flag(card.isNew);
  json["isWild"] = flag(card.isWild);
  return card.unknown.addedTo(std::move(json));
}

Json toJson(const WordRecord& record) {
  // A record without a word is written too, as an empty word worth -1, and reads back the same.
  Json json = {{"word", record.word}, {"point", record.value}};
  if (record.time) json["time"] = record.time->text();
  return record.unknown.addedTo(std::move(json));
}

Json toJson(const PlayerEntry& player) {
  const AnimationMarks& marks = player.announcements;
  Json json = {{"PlayFabId", player.playerId},
               {"DisplayName", player.displayName},
               {"score", player.score},
               {"turn", player.turnsTaken},
               {"invitation", flag(player.isInvited)},
               {"lastMove", player.lastMove.text()},
               {"effect", toJson(player.effects)},
               {"effectLeft", player.powerUses.counts},
               {"animation", {marks.steal, marks.bigWord, marks.spare, marks.quillori}},
               {"card", toJson(player.row)},
               {"isFinish", flag(player.hasFinished)},
               {"isFinishAnim", flag(player.hasSeenEnd)},
               {"notification", player.reservedCounts},
               {"bgIdx", player.background + 1},
               {"unReadChat", player.unreadChats}};
  if (player.social) json["FacebookInfo"] = toJson(*player.social);
  // At most one of these two lines writes the key: a date goes out as text and an age of 5 hours
  // as the number 5, which is how the reader tells them apart. With neither, the key stays out.
  if (const auto* date = std::get_if<Date>(&player.lastPoke)) json["lastPuff"] = date->text();
  if (const auto* age = std::get_if<std::chrono::hours>(&player.lastPoke)) json["lastPuff"] = age->count();
  putIfPresent(json, "noAct", player.passesInRow);
  putIfPresent(json, "lastMoveH", player.hoursSinceMove);
  putIfPresent(json, "getCoins", player.coinsWon);
  putIfPresent(json, "getHighestScore", player.newBestScore);
  putIfPresent(json, "balance", player.balance);
  return player.unknown.addedTo(std::move(json));
}

Json toJson(const Room& room) {
  Json json = {{"id", room.id},
               {"gMode", codeOf(room.gameMode)},
               {"lang", codeOf(room.language)},
               {"turn", room.playerToMove},
               {"admin", room.creatorId},
               {"started", room.started.text()},
               {"lastMove", room.lastMove.text()},
               {"completed", flag(room.completed)},
               {"resigned", flag(room.resigned)},
               {"rejected", flag(room.rejected)},
               {"players", Json::array({toJson(room.players[0]), toJson(room.players[1])})},
               {"cards", listOf(room.cards)},
               {"lastword", toJson(room.lastWord)},
               {"longestword", toJson(room.longestWord)},
               {"stolenword", toJson(room.stolenWord)},
               {"arrangedWord", toJson(room.savedWord)},
               {"lastAction", toJson(room.lastAction)}};
  // This is the stored count as it was read or set. It is not recounted from the cards written
  // above.
  putIfPresent(json, "cardLeft", room.closedCount);
  // The submitted word and the two marks are left out when unset, unlike the other word records,
  // which are always written.
  if (room.submittedWord) json["submitedWord"] = toJson(*room.submittedWord);
  if (room.swapMark) json["swapedCard"] = toJson(*room.swapMark);
  if (room.chargeMark) json["sc"] = toJson(*room.chargeMark);
  return room.unknown.addedTo(std::move(json));
}

// Each key left out here is one that readListing can do without: the cards, piles, effects, uses
// and announcements are excused in a listing, and the rest are optional in any room. A key that
// the reader comes to require must be added here as well. The unknown members of the room and its
// players are dropped, while those inside the words, the last action and the social info go along
// with their own writers.
Json listingOf(const Room& room) {
  Json players = Json::array();
  for (const PlayerEntry& player : room.players) {
    Json json = {{"PlayFabId", player.playerId},
                 {"DisplayName", player.displayName},
                 {"score", player.score},
                 {"turn", player.turnsTaken},
                 {"invitation", flag(player.isInvited)},
                 {"lastMove", player.lastMove.text()},
                 {"isFinish", flag(player.hasFinished)},
                 {"isFinishAnim", flag(player.hasSeenEnd)},
                 {"bgIdx", player.background + 1},
                 {"unReadChat", player.unreadChats}};
    if (player.social) json["FacebookInfo"] = toJson(*player.social);
    // The poke takes the same two forms as in a whole room, since both are read by the same
    // function.
    if (const auto* date = std::get_if<Date>(&player.lastPoke)) json["lastPuff"] = date->text();
    if (const auto* age = std::get_if<std::chrono::hours>(&player.lastPoke)) json["lastPuff"] = age->count();
    players.push_back(std::move(json));
  }
  Json json = {{"id", room.id},
               {"gMode", codeOf(room.gameMode)},
               {"lang", codeOf(room.language)},
               {"turn", room.playerToMove},
               {"admin", room.creatorId},
               {"started", room.started.text()},
               {"lastMove", room.lastMove.text()},
               {"completed", flag(room.completed)},
               {"resigned", flag(room.resigned)},
               {"rejected", flag(room.rejected)},
               {"players", std::move(players)},
               {"lastword", toJson(room.lastWord)},
               {"longestword", toJson(room.longestWord)},
               {"lastAction", toJson(room.lastAction)}};
  // A listing has no cards to count, so this number is all that it tells of the closed ones.
  putIfPresent(json, "cardLeft", room.closedCount);
  return json;
}

std::string roomToText(const Room& room) {
  return toText(toJson(room));
}

}  // namespace quillori::rules
