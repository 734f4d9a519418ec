#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Json.hpp"

namespace quillori::services {

class Param;
/// The members of a JSON object: `{{"roomid", room.id}, {"submitIndex", Params{{"a", 1}, {"b", 2}}}}`.
using Params = std::vector<Param>;

/// One named value of a request. It lets a screen write a request without compiling the JSON library.
class Param {
 public:
  Param(std::string_view name, const char* text) : Param(name, std::string_view(text)) {}
  Param(std::string_view name, const std::string& text) : Param(name, std::string_view(text)) {}
  Param(std::string_view name, std::string_view text);
  Param(std::string_view name, const Params& members);
  Param(std::string_view name, const base::Json& value);

  template <std::integral Number>
  Param(std::string_view name, Number number) : name_(name), json_(std::to_string(number)) {
    if constexpr (std::is_same_v<Number, bool>) json_ = number ? "true" : "false";
  }

 private:
  friend std::string objectText(const Params& members);

  std::string name_;
  std::string json_;
};

std::string objectText(const Params& members);

/// A text that nobody else will come up with. It is deliberately not drawn from the game's seeded source: a
/// replayed run must not be taken for a re-send.
std::string uniqueText();

/// One request to the services, as a value. However often it or a copy is sent, it is carried out once; to
/// have the same thing done again, make a new call. The body and the ticket may hold secrets: log only
/// `name`.
struct Call {
  /// `path` is such as "/api/getVersion". Calls that are open to everyone take no ticket.
  explicit Call(std::string path, const Params& params = {}, std::string ticket = {});

  std::string path;
  /// The method or the action.
  std::string name;
  std::string body;
  /// May be replaced between re-sends, after the login was renewed.
  std::string ticket;
  std::string idempotencyKey = uniqueText();
  /// The server holds the call until it has news.
  bool longPoll = false;
  /// The reply is wanted even while the application is suspended.
  bool whileSuspended = false;
};

}  // namespace quillori::services
