/*
 * Turns a sign-in into a bearer ticket, and a later request's authorization header back into its
 * player, both by way of the digest kept in the tickets table.
 */
#include "server/accounts/Tickets.hpp"

#include "server/Secrets.hpp"
#include "server/matches/RandomPool.hpp"

namespace quillori::server {
namespace {

constexpr std::chrono::days kTicketLifetime{7};
constexpr std::string_view kScheme = "Bearer ";

}  // namespace

std::string issueTicket(Call& call, const std::string& player) {
  auto ticket = randomToken();
  // Leaves the player's earlier tickets good, so several devices can stay signed in; resetPassword
  // deletes them all.
  call.db.change("INSERT INTO tickets (digest, player, expires) VALUES (?, ?, ?)",
                 {digestOf(ticket), player, call.timestamp(kTicketLifetime)});
  call.db.change("UPDATE players SET last_sign_in = ? WHERE id = ?", {call.timestamp(), player});
  joinRandomPool(call, player);
  return ticket;
}

std::string ownerOfTicket(const Call& call) {
  const std::string_view header = call.request.authorization;
  // The match is exact, case and space included: "bearer abc" is refused.
  if (!header.starts_with(kScheme)) throw Failure(kNotAuthenticated, "this call needs a ticket");
  // A ticket stops working at the very instant in `expires`, and use does not extend it.
  const auto owner = call.db.text("SELECT player FROM tickets WHERE digest = ? AND expires > ?",
                                  {digestOf(header.substr(kScheme.size())), call.timestamp()});
  if (!owner) throw Failure(kNotAuthenticated, "the ticket is unknown or has expired");
  return *owner;
}

}  // namespace quillori::server
