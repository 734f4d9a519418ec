#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/Call.hpp"

// The stand-in for a social network. Everyone on it is everyone's friend.
namespace quillori::server {

inline constexpr std::string_view kGraphPath = "/v2.10/";

struct SocialUser {
  std::string id;
  std::string name;
};

/// Whose `token` it is, while it has not expired.
std::optional<SocialUser> ownerOf(State& state, std::string_view token);
/// The owner of the call's `accessToken`. Throws a Failure when that is unknown or has expired.
SocialUser socialUserOf(const Call& call);

/// Answers the addresses under kGraphPath: profile, friends, requests and pictures.
Response serveGraph(State& state, const Request& request);

}  // namespace quillori::server
