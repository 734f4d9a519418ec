#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.hpp"

namespace quillori::server {

using base::Json;

/// A JSON value that is already written out. Answers are put together from these, so that a stored room or a
/// queued push reaches the wire without being parsed again. The empty one stands for no value at all.
class JsonText {
 public:
  JsonText() = default;
  JsonText(const Json& value) : text_(base::toText(value)) {}

  /// `text` must be valid JSON.
  static JsonText verbatim(std::string text);
  /// The object `base`, if there is one, with these members added. Those without a value are left out. Names
  /// must need no escaping.
  static JsonText object(std::initializer_list<std::pair<std::string_view, JsonText>> members,
                         const JsonText& base = {});
  static JsonText list(const std::vector<JsonText>& items);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quillori::server
