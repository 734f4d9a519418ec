/*
 * Parses a reply's envelope and opens the data inside it, which stays in a JSON document shared by
 * the reply's copies.
 */
#include "services/Reply.hpp"

#include <nlohmann/json.hpp>

namespace quillori::services {

std::optional<Reply> Reply::parse(std::string_view body) try {
  Reply reply;
  reply.document_ = std::make_shared<const base::Json>(base::parseJson(body));
  const base::Field envelope(*reply.document_);
  // Only status and code have no fallback here; a JSON error in reading them makes the whole reply
  // absent.
  reply.status = envelope["status"].text();
  reply.code = envelope["code"].integer();
  reply.request = envelope["request"].textOr();
  reply.error = envelope["error"].textOr();
  reply.errorCode = envelope["errorCode"].integerOr(0);
  reply.replayed = envelope["replayed"].flagOr();
  return reply;
} catch (const base::JsonError&) {
  return std::nullopt;
}

base::Field Reply::data() const {
  return base::Field(*document_, request)["data"];
}

}  // namespace quillori::services
