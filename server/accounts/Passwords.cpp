#include "server/accounts/Passwords.hpp"

#include <fmt/core.h>

#include "server/Secrets.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 100;

}  // namespace

std::string digestOfNewPassword(const Call& call) {
  const auto password = call.params["password"].text();
  if (password.size() < kMinPassword || password.size() > kMaxPassword) {
    throw Failure(kInvalidPassword,
                  fmt::format("a password is {} to {} characters", kMinPassword, kMaxPassword));
  }
  return digestPassword(password, call.state.options.passwordCost);
}

}  // namespace quillori::server
