#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quillori::base {

using Json = nlohmann::json;

/// Says which field of a document is wrong, and how: "room.players[2].score must be a whole number".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws a JsonError about `name` when the text is not JSON, or is nested too deeply to be handled safely.
Json parseJson(std::string_view text, std::string_view name = "the text");

/// Compact JSON text. Bytes that are not UTF-8 are replaced, so this never fails.
std::string toText(const Json& value);

/// The whole numbers a field may hold, both ends included.
struct Range {
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
};

/// The members of an object that its reader did not know, kept so that they can be written back unchanged.
class UnknownFields {
 public:
  UnknownFields() = default;

  /// `object` with these members added. Its own members win.
  Json addedTo(Json object) const;

  bool operator==(const UnknownFields&) const = default;

 private:
  friend class Field;
  std::string text_;
};

/// One place in a JSON document, read with checks. Every reader throws a JsonError that names the place, with
/// list positions counted from 1. A null counts as absent, and so does every member of an absent object; the
/// `...Or` and `optional...` readers forgive absence, but not a wrong type. The document must outlive the
/// field.
///
///     const Field params(body, "params");
///     const int column = params["submitIndex"]["b"].integer({1, 7});
class Field {
 public:
  explicit Field(const Json& value, std::string name = {});
  explicit Field(Json&& value, std::string name = {}) = delete;

  Field operator[](std::string_view member) const;
  bool present() const { return value_ != nullptr; }
  const std::string& name() const { return name_; }
  const Json& json() const;

  std::string text(std::size_t maxBytes = std::string::npos) const;
  std::string textOr(std::string_view fallback = {}) const;
  std::optional<std::string> optionalText() const;

  /// Numbers may also be sent as text ("12").
  double number() const;
  std::int64_t largeInteger() const;
  int integer(Range range = {}) const;
  int integerOr(int fallback, Range range = {}) const;
  std::optional<int> optionalInteger(Range range = {}) const;

  /// True or false, 1 or 0.
  bool flag() const;
  bool flagOr(bool fallback = false) const;

  std::vector<Field> list() const;
  std::vector<Field> list(std::size_t exactSize) const;
  std::vector<Field> listOrEmpty() const;

  /// Every member of an object, with its key.
  std::vector<std::pair<std::string, Field>> members() const;
  UnknownFields membersExcept(std::initializer_list<std::string_view> known) const;

  /// For the caller's own checks: `fail("must name a player")`.
  [[noreturn]] void fail(std::string_view problem) const;

 private:
  Field(const Json* value, std::string name);
  const Json& object() const;

  const Json* value_;
  std::string name_;
};

}  // namespace quillori::base
