/*
 * Builds request addresses with percent-encoded ids and tokens, sends them through the scope, and
 * turns each reply into a GraphReply. The three fetching methods all end in doSend(), which pairs
 * an address with the function that reads its JSON. The client remembers nothing between calls, so
 * a caller walks a long list by handing a page's `next` to getPage().
 */
#include "services/SocialNetworkClient.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Json.hpp"
#include "engine/Http.hpp"

namespace quillori::services {
namespace {

using base::Field;
using engine::percentEncode;

SocialProfile readProfile(const Field& reply) {
  return {reply["id"].textOr(), reply["name"].textOr(), reply["email"].textOr()};
}

FriendsPage readPage(const Field& reply) {
  FriendsPage page{.hasPaging = reply["paging"].present(), .next = reply["paging"]["next"].textOr()};
  for (const Field& entry : reply["data"].list()) {
    // A JsonError thrown for one entry loses the whole page, since decode() catches it outside
    // this loop.
    page.friends.push_back({entry["id"].text(), entry["name"].text(), entry["installed"].flagOr()});
  }
  return page;
}

template <class Value>
std::optional<Value> decode(const engine::HttpResponse& response, Value (*read)(const Field&)) try {
  const base::Json document = base::parseJson(response.body);
  const Field reply(document);
  // The status alone is not enough: a reply with a good status and an "error" member gives no
  // value either.
  if (!response.ok() || reply["error"].present()) return std::nullopt;
  return read(reply);
} catch (const base::JsonError&) {
  return std::nullopt;
}

template <class Value>
void doSend(engine::Scope& scope, const std::string& url, Value (*read)(const Field&),
            SocialNetworkClient::Listener<Value> listener) {
  scope.request({.url = url}, [read, listener = std::move(listener)](const engine::HttpResult& result) {
    // A reply that came but could not be used gives {true, nullopt}; no reply at all gives {false,
    // nullopt}.
    listener({result.has_value(), result ? decode(*result, read) : std::nullopt});
  });
}

}  // namespace

void SocialNetworkClient::fetchSocialProfile(std::string_view token, Listener<SocialProfile> listener) const {
  doSend(scope_, fmt::format("{}/me?fields=id,name,email&access_token={}", base_, percentEncode(token)),
         readProfile, std::move(listener));
}

void SocialNetworkClient::getPlayedFriends(std::string_view id, std::string_view token,
                                           Listener<FriendsPage> listener) const {
  getPage(fmt::format("{}/{}/friends?access_token={}", base_, percentEncode(id), percentEncode(token)),
          std::move(listener));
}

void SocialNetworkClient::getInvitableFriends(std::string_view token, Listener<FriendsPage> listener) const {
  getPage(fmt::format("{}/me/invitable_friends?access_token={}&limit=5000", base_, percentEncode(token)),
          std::move(listener));
}

void SocialNetworkClient::getPage(const std::string& url, Listener<FriendsPage> listener) const {
  doSend(scope_, url, readPage, std::move(listener));
}

std::string SocialNetworkClient::pictureUrl(std::string_view id, std::string_view token) const {
  const std::string url = fmt::format("{}/{}/picture?height=100&width=100", base_, percentEncode(id));
  // The address already has a query, so the token joins it with an ampersand; an empty token adds
  // no parameter.
  return token.empty() ? url : fmt::format("{}&access_token={}", url, percentEncode(token));
}

}  // namespace quillori::services
