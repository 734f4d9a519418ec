/*
 * Writes request values as JSON text at once, so a Param keeps only its name and finished text,
 * and objectText merely joins them; a nested object is a Param whose text came from objectText.
 */
#include "services/Call.hpp"

#include <random>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quillori::services {

Param::Param(std::string_view name, std::string_view text) : Param(name, base::Json(text)) {}

Param::Param(std::string_view name, const Params& members) : name_(name), json_(objectText(members)) {}

Param::Param(std::string_view name, const base::Json& value) : name_(name), json_(base::toText(value)) {}

std::string objectText(const Params& members) {
  std::string text;
  for (const Param& member : members) {
    text += fmt::format("{}{}:{}", text.empty() ? "" : ",", base::toText(member.name_), member.json_);
  }
  return '{' + text + '}';
}

std::string uniqueText() {
  std::random_device source;
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", source(), source(), source(), source());
}

// `path` is declared before `name` and so is set first; `name` must read the member, as the
// parameter has been moved from by then. "/api/getVersion" gives "getVersion".
Call::Call(std::string path, const Params& params, std::string ticket)
    : path(std::move(path)),
      name(this->path.substr(this->path.rfind('/') + 1)),
      body(objectText(params)),
      ticket(std::move(ticket)) {}

}  // namespace quillori::services
