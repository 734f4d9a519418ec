#pragma once

#include <string>

#include "server/Call.hpp"

namespace quillori::server {

/// Signs the player in. Only the ticket's digest is stored.
std::string issueTicket(Call& call, const std::string& player);

/// Throws a Failure unless the request carries a ticket that is still good.
std::string ownerOfTicket(const Call& call);

}  // namespace quillori::server
