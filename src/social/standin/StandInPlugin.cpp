/*
 * Opens a login sheet or a friend picker in the caller's scope and carries the access token from
 * the one to the other.
 */
#include "social/standin/StandInPlugin.hpp"

#include "app/App.hpp"
#include "social/standin/FriendPicker.hpp"
#include "social/standin/LoginSheet.hpp"
#include "social/standin/SheetParts.hpp"

namespace quillori {

StandInPlugin::StandInPlugin(App& app) : app_(app) {}

void StandInPlugin::login(engine::Scope& scope, services::Permissions permissions,
                          std::function<void(bool)> listener) {
  // The token is stored before the listener runs, so the listener can already read it. An end
  // without a token leaves the earlier one in place.
  const auto onEnd = [this, listener](const std::optional<std::string>& token) {
    if (token) token_ = *token;
    listener(token.has_value());
  };
  openSheet<LoginSheet>(scope, app_, permissions, onEnd);
}

void StandInPlugin::showAppRequests(engine::Scope& scope, services::AppRequest request,
                                    std::function<void(const services::DialogEvent&)> listener) {
  openSheet<FriendPicker>(scope, app_, token_, std::move(request), std::move(listener));
}

}  // namespace quillori
