/*
 * Checks new passwords and hands the digesting and matching of secrets to Call::slowly, under
 * texts whose first word keeps the two kinds of work apart.
 */
#include "server/accounts/Passwords.hpp"

#include <fmt/core.h>

#include "server/Secrets.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 100;

}  // namespace

std::string newPassword(const Call& call) {
  auto password = call.params["password"].text();
  if (password.size() < kMinPassword || password.size() > kMaxPassword) {
    throw Failure(kInvalidPassword,
                  fmt::format("a password is {} to {} characters", kMinPassword, kMaxPassword));
  }
  return password;
}

std::string digestOfNewPassword(const Call& call, const std::string& account) {
  // newPassword throws before any slow work is asked for. digestOfSecret itself takes a secret of
  // any length.
  return digestOfSecret(call, newPassword(call), account);
}

std::string digestOfSecret(const Call& call, const std::string& secret, const std::string& account) {
  // The job holds copies of the secret and the cost, so it does not reach into `call` while it
  // runs.
  return call.slowly(
      fmt::format("digest\n{}", secret), account,
      [secret, cost = call.state.options.passwordCost] { return digestPassword(secret, cost); });
}

bool secretMatches(const Call& call, const std::string& secret, const std::string& digest,
                   const std::string& account) {
  // slowly() gives back text, so the yes or no travels as "1" or "0".
  return call.slowly(fmt::format("match\n{}\n{}", secret, digest), account,
                     [secret, digest] { return passwordMatches(secret, digest) ? "1" : "0"; }) == "1";
}

}  // namespace quillori::server
