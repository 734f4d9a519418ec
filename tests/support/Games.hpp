#pragma once

#include <string>

#include "rules/Room.hpp"
#include "support/World.hpp"

// Online games that are made and played on the server directly, to fill a lobby. They take no time.
namespace quillori::test {

/// A new game in which the creator is to move. These three answer the room's id.
std::string startGame(World& world, const Account& creator, const Account& invited,
                      rules::Language language = rules::Language::English);
/// The creator has passed, so the other player sees an invitation.
std::string inviteToGame(World& world, const Account& creator, const Account& invited,
                         rules::Language language = rules::Language::English);
/// The invitation has been accepted, and `toMove` is to move.
std::string runningGame(World& world, const Account& toMove, const Account& waiting,
                        rules::Language language = rules::Language::English);

rules::Room storedRoom(World& world, const Account& player, const std::string& roomId);
void passTurn(World& world, const Account& player, const std::string& roomId);
void resignGame(World& world, const Account& player, const std::string& roomId);
void sendChat(World& world, const Account& sender, const std::string& roomId);

}  // namespace quillori::test
