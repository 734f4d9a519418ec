#include "services/Reply.hpp"

#include <nlohmann/json.hpp>

namespace quillori::services {

std::optional<Reply> Reply::parse(std::string_view body) try {
  Reply reply;
  reply.document_ = std::make_shared<const rules::Json>(rules::parseJson(body));
  const rules::Field envelope(*reply.document_);
  reply.status = envelope["status"].text();
  reply.code = envelope["code"].integer();
  reply.request = envelope["request"].textOr();
  reply.error = envelope["error"].textOr();
  reply.errorCode = envelope["errorCode"].integerOr(0);
  return reply;
} catch (const rules::JsonError&) {
  return std::nullopt;
}

rules::Field Reply::data() const {
  return rules::Field(*document_, request)["data"];
}

}  // namespace quillori::services
