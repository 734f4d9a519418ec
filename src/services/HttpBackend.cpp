/*
 * Turns each call into an HTTP POST under the base URL. The response body is parsed into a reply,
 * which is absent when no response came or the body is no envelope. A parsed reply goes through
 * the clock comparison before the listener runs, so the listener can already read the time it
 * brought.
 */
#include "services/HttpBackend.hpp"

#include "engine/Engine.hpp"
#include "engine/Http.hpp"

namespace quillori::services {
namespace {

constexpr engine::Duration kCallTimeout = 15s;
/// Well above the 25 seconds for which the server holds a poll.
constexpr engine::Duration kPollTimeout = 40s;

engine::HttpRequest requestFor(const std::string& url, const Call& call) {
  engine::HttpRequest request{
      .method = "POST",
      .url = url + call.path,
      .headers = {{"Content-Type", "application/json"}, {"Idempotency-Key", call.idempotencyKey}},
      .body = call.body,
      .timeout = call.longPoll ? kPollTimeout : kCallTimeout,
      .longPoll = call.longPoll,
      .whileSuspended = call.whileSuspended};
  if (!call.ticket.empty()) request.headers["Authorization"] = "Bearer " + call.ticket;
  return request;
}

std::optional<base::Date> serverTimeIn(const Reply& reply) try {
  return base::Date::parse(reply.data()["ServerTime"].textOr());
} catch (const base::JsonError&) {
  return std::nullopt;
}

}  // namespace

HttpBackend::HttpBackend(std::string url, std::string titleId)
    : url_(std::move(url)), titleId_(std::move(titleId)) {
  // A base of "host//" and the path "/push/poll" give "host/push/poll".
  while (url_.ends_with('/'))
    url_.pop_back();
}

engine::Task HttpBackend::send(engine::Scope& scope, const Call& call, ReplyListener listener) {
  // The handler refers to this backend and the engine without owning them, so both must still
  // exist when the response comes.
  auto onResponse = [this, &engine = scope.engine(),
                     listener = std::move(listener)](const engine::HttpResult& response) {
    const auto reply = response ? Reply::parse(response->body) : std::nullopt;
    if (reply) compareClocks(*reply, std::chrono::seconds(engine.wallTime()));
    if (listener) listener(reply);
  };
  return scope.request(requestFor(url_, call), std::move(onResponse));
}

void HttpBackend::compareClocks(const Reply& reply, std::chrono::seconds deviceTime) {
  const auto time = serverTimeIn(reply);
  if (!time) return;
  serverTime_ = time;
  // Positive when the device is ahead: 1000 s here against 940 s from the server gives 60 s.
  clockDifference_ = deviceTime - time->readAsLocalTime().time_since_epoch();
}

}  // namespace quillori::services
