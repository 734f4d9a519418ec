/*
 * Joins values that are already written out into objects and lists by editing text alone, without
 * parsing or checking them.
 */
#include "server/JsonText.hpp"

namespace quillori::server {

JsonText JsonText::verbatim(std::string text) {
  JsonText value;
  value.text_ = std::move(text);
  return value;
}

JsonText JsonText::object(std::initializer_list<std::pair<std::string_view, JsonText>> members,
                          const JsonText& base) {
  // The base drops its closing brace and gets one back at the end: {"a":1} with b as 2 becomes
  // {"a":1,"b":2}. A lone brace has length 1, so no comma follows it.
  std::string text = base.text_.empty() ? "{" : base.text_.substr(0, base.text_.size() - 1);
  for (const auto& [name, value] : members) {
    if (value.text_.empty()) continue;
    text.append(text.size() > 1 ? ",\"" : "\"").append(name).append("\":").append(value.text_);
  }
  return verbatim(std::move(text) + '}');
}

JsonText JsonText::list(const std::vector<JsonText>& items) {
  std::string text = "[";
  for (const JsonText& item : items) {
    text.append(text.size() > 1 ? "," : "").append(item.text_);
  }
  return verbatim(std::move(text) + ']');
}

}  // namespace quillori::server
