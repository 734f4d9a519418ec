/*
 * Turns events and screen views into form-like text bodies and posts them to the sender's
 * endpoint. init() stores the sender and draws the client id that marks each later hit. Both
 * logging methods encode their own values and leave the common fields and the sending to post().
 */
#include "services/WebAnalytics.hpp"

#include <fmt/format.h>

#include "engine/Http.hpp"

namespace quillori::services {
namespace {

using engine::percentEncode;

std::string drawClientId(base::Random& random) {
  std::string id(10, ' ');
  for (char& sign : id) {
    // In ASCII the range from 'A' to 'z' also holds six signs between the two cases, so the id is
    // not letters only and has to be percent-encoded in the body.
    sign = static_cast<char>(random.between('A', 'z'));
    if (sign == '`') sign = static_cast<char>(random.between('A', 'z'));
  }
  return id;
}

}  // namespace

void WebAnalytics::init(Sender sender, base::Random& random) {
  sender_ = std::move(sender);
  clientId_ = drawClientId(random);
}

void WebAnalytics::logEvent(std::string_view category, std::string_view action, std::string_view label) {
  post("event", fmt::format("ec={}&ea={}&el={}", percentEncode(category), percentEncode(action),
                            percentEncode(label)));
}

void WebAnalytics::logScreenName(std::string_view screen) {
  post("screenview", "cd=" + percentEncode(screen));
}

void WebAnalytics::post(std::string_view type, std::string_view details) {
  if (!sender_) return;
  // `details` goes in as it is, since encoding it here would spoil its separators; callers must
  // encode the values inside it.
  const std::string body =
      fmt::format("aid={}&an={}&av={}&{}&cid={}&dm={}&ds=app&t={}&tid={}&ul={}&v=1",
                  percentEncode(sender_->applicationId), percentEncode(sender_->applicationName),
                  percentEncode(sender_->applicationVersion), details, percentEncode(clientId_),
                  percentEncode(sender_->deviceModel), type, percentEncode(sender_->trackingId),
                  percentEncode(sender_->language));
  scope_.request({.method = "POST",
                  .url = sender_->endpoint,
                  .headers = {{"Content-Type", "text/plain"}},
                  .body = body,
                  .timeout = 10s},
                 [](const engine::HttpResult&) {});
}

}  // namespace quillori::services
