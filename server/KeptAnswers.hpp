#pragma once

#include <string>
#include <string_view>

#include "server/Call.hpp"

// The answers kept for the re-sends of a key (the `answers` table). Most are kept an hour. What a device may
// owe for days, and keeps in its journal, is kept for days, its owner's newest few of each kind; but a
// power's use waits until the player opens that power in that room again, so it is kept for as long as the
// room is open, whatever its age and however many answers its owner has had since.
namespace quillori::server {

/// Keeps the answer of a call that changed something, under the digests of its key and of the request.
void keepAnswer(Call& call, std::string_view name, const std::string& key, const std::string& fingerprint,
                const JsonText& data);

/// The powers that `player` used in a room that has ended are answered for an hour more, as any other call,
/// and then forgotten.
void forgetPowersOfRoom(Call& call, const std::string& room, const std::string& player);

}  // namespace quillori::server
