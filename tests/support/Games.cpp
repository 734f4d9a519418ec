/*
 * Sets up online games by running the server's actions as one player or the other, without a
 * phone. The helpers build on each other: a started game becomes an invitation once its creator
 * passes, and a running game once the invited player accepts. The room's id ties the steps
 * together.
 */
#include "support/Games.hpp"

#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"

namespace quillori::test {

using base::Json;
using services::Action;
using services::Params;

std::string startGame(World& world, const Account& creator, const Account& invited,
                      rules::Language language) {
  const std::string id = world.run(creator, Action::GenerateRoomName).results()["result"].text();
  const Json players = Json::array({{{"PlayFabId", creator.id}}, {{"PlayFabId", invited.id}}});
  const Params room{{"id", id}, {"lang", codeOf(language)}, {"gMode", "N"}, {"players", players}};
  return world.run(creator, Action::NewGame, {{"room", room}}).results()["result"]["id"].text();
}

std::string inviteToGame(World& world, const Account& creator, const Account& invited,
                         rules::Language language) {
  const std::string id = startGame(world, creator, invited, language);
  passTurn(world, creator, id);
  return id;
}

// The roles are swapped on purpose: `waiting` creates the game and passes, which leaves the turn
// with `toMove`, who then accepts.
std::string runningGame(World& world, const Account& toMove, const Account& waiting,
                        rules::Language language) {
  const std::string id = inviteToGame(world, waiting, toMove, language);
  world.run(toMove, Action::UpdateInvitation, {{"roomid", id}});
  return id;
}

rules::Room storedRoom(World& world, const Account& player, const std::string& roomId) {
  return rules::readRoom(world.run(player, Action::GetRoom, {{"roomid", roomId}}).results());
}

// Fetches the room as the server has it and sends it back unchanged, so the turn ends without a
// move. A refusal throws the server's reason, so a game that is not ready does not go unnoticed.
void passTurn(World& world, const Account& player, const std::string& roomId) {
  const services::Reply reply =
      world.run(player, Action::EndTurn, {{"room", toJson(storedRoom(world, player, roomId))}});
  if (!reply.results()["isSucces"].flag()) throw std::runtime_error(reply.results()["reason"].text());
}

void resignGame(World& world, const Account& player, const std::string& roomId) {
  world.run(player, Action::ResignGame, {{"room", Params{{"id", roomId}}}});
}

void sendChat(World& world, const Account& sender, const std::string& roomId) {
  world.run(sender, Action::SendChat, {{"roomid", roomId}, {"chat", "hello"}});
}

}  // namespace quillori::test
