/*
 * Reads JSON through checked fields and carries unknown members through a rewrite. parseJson makes
 * the document; a Field points into it, and each step to a member or list entry extends the path
 * in its name, so that an error from fail can say where it arose. The number readers build on one
 * another: integer narrows largeInteger, which checks number, and flag falls back on integer.
 * Absence is one state, a null pointer.
 */
#include "base/Json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quillori::base {
namespace {

/// Copying and writing a document recurse, so an unbounded depth would let a peer overflow the stack.
constexpr int kMaxDepth = 64;

/// Up to here a double holds every whole number.
constexpr double kLargestExactInteger = 9007199254740992.0;

// The whole text must be a number: "12 " stops early and is refused. from_chars accepts "inf" and
// "nan", hence the finite check.
std::optional<double> numberInText(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

Json parseJson(std::string_view text, std::string_view name) {
  const auto limitDepth = [name](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) throw JsonError(fmt::format("{} is nested too deeply", name));
    return true;
  };
  // With exceptions off a syntax error yields a discarded value, while the JsonError thrown by the
  // callback still passes through.
  Json value = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw JsonError(fmt::format("{} is not valid JSON", name));
  return value;
}

std::string toText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json UnknownFields::addedTo(Json object) const {
  if (text_.empty()) return object;
  Json merged = parseJson(text_);
  // update replaces whole members: a nested object in `object` displaces the kept one without
  // merging.
  merged.update(object);
  return merged;
}

Field::Field(const Json& value, std::string name) : Field(&value, std::move(name)) {}

Field::Field(const Json* value, std::string name)
    : value_(value && !value->is_null() ? value : nullptr), name_(std::move(name)) {}

Field Field::operator[](std::string_view member) const {
  std::string name = name_.empty() ? std::string(member) : fmt::format("{}.{}", name_, member);
  // An absent parent gives an absent child that still has its full path, so a later failure can
  // name "room.players". A present value that is no object throws in object().
  if (!present()) return {nullptr, std::move(name)};
  const auto found = object().find(member);
  return {found == value_->end() ? nullptr : &*found, std::move(name)};
}

const Json& Field::json() const {
  if (!present()) fail("is missing");
  return *value_;
}

const Json& Field::object() const {
  if (!json().is_object()) fail("must be an object");
  return *value_;
}

std::string Field::text(std::size_t maxBytes) const {
  if (!json().is_string()) fail("must be a text");
  const auto& value = value_->get_ref<const std::string&>();
  if (value.size() > maxBytes) fail(fmt::format("must be at most {} bytes long", maxBytes));
  return value;
}

std::string Field::textOr(std::string_view fallback) const {
  return present() ? text() : std::string(fallback);
}

std::optional<std::string> Field::optionalText() const {
  return present() ? std::optional(text()) : std::nullopt;
}

double Field::number() const {
  if (json().is_number()) return value_->get<double>();
  if (value_->is_string()) {
    if (const auto value = numberInText(text())) return *value;
  }
  fail("must be a number");
}

std::int64_t Field::largeInteger() const {
  const double value = number();
  if (value != std::trunc(value)) fail("must be a whole number");
  // Checked before the cast, which is undefined for a double beyond 64 bits.
  if (std::abs(value) > kLargestExactInteger) fail("is too large");
  return static_cast<std::int64_t>(value);
}

int Field::integer(Range range) const {
  const std::int64_t value = largeInteger();
  // Compared in 64 bits before narrowing, so 3000000000 fails the default range instead of
  // wrapping.
  if (value < range.min || value > range.max)
    fail(fmt::format("must be from {} to {}", range.min, range.max));
  return static_cast<int>(value);
}

int Field::integerOr(int fallback, Range range) const {
  // The range does not bind the fallback: with {1, 7} and a fallback of 0, an absent field gives
  // 0.
  return optionalInteger(range).value_or(fallback);
}

std::optional<int> Field::optionalInteger(Range range) const {
  return present() ? std::optional(integer(range)) : std::nullopt;
}

bool Field::flag() const {
  // Also takes "1" and "0" as text, by way of number().
  return json().is_boolean() ? value_->get<bool>() : integer({0, 1}) == 1;
}

bool Field::flagOr(bool fallback) const {
  return present() ? flag() : fallback;
}

std::vector<Field> Field::list() const {
  if (!json().is_array()) fail("must be a list");
  std::vector<Field> items;
  items.reserve(value_->size());
  for (const Json& item : *value_) {
    // size() is read before the entry is added, so the first is named [1].
    items.emplace_back(item, fmt::format("{}[{}]", name_, items.size() + 1));
  }
  return items;
}

std::vector<Field> Field::list(std::size_t exactSize) const {
  auto items = list();
  if (items.size() != exactSize) fail(fmt::format("must have {} entries, not {}", exactSize, items.size()));
  return items;
}

std::vector<Field> Field::listOrEmpty() const {
  return present() ? list() : std::vector<Field>{};
}

std::vector<std::pair<std::string, Field>> Field::members() const {
  std::vector<std::pair<std::string, Field>> all;
  for (const auto& member : object().items()) {
    all.emplace_back(member.key(), (*this)[member.key()]);
  }
  return all;
}

UnknownFields Field::membersExcept(std::initializer_list<std::string_view> known) const {
  Json others;
  for (const auto& member : object().items()) {
    if (std::ranges::find(known, member.key()) == known.end()) others[member.key()] = member.value();
  }
  UnknownFields unknown;
  // With nothing unknown, `others` is still null and the text stays empty, which addedTo takes as
  // nothing to add.
  if (!others.is_null()) unknown.text_ = toText(others);
  return unknown;
}

void Field::fail(std::string_view problem) const {
  throw JsonError(fmt::format("{} {}", name_.empty() ? "the document" : name_, problem));
}

}  // namespace quillori::base
