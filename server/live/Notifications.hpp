#pragma once

#include "rules/Room.hpp"
#include "server/Call.hpp"

// Each of these tells the caller's opponent what the caller has just done in `room`, if they are listening:
// with a message on the devices that take notifications, without one on the others.
namespace quillori::server {

void notifyOfTurn(Call& call, const rules::Room& room);
void notifyOfChat(Call& call, const rules::Room& room);
/// The relay's nudge to the match's open tables that a message came, with the mark its writer gave it.
void nudgeOfChat(Call& call, const rules::Room& room, const std::string& mark);
void notifyOfPoke(Call& call, const rules::Room& room);
/// A resignation, or a declined invitation.
void notifyOfQuitting(Call& call, const rules::Room& room);
/// An accepted invitation, which only the caller's other devices show: the opponent's lobby lists the match
/// as it did.
void notifyOfAcceptance(Call& call, const rules::Room& room);

}  // namespace quillori::server
