#pragma once

#include <functional>

#include "services/Action.hpp"

namespace quillori::match {

class Table;

/// Buys a super charge or a super swap under the activity indicator, and shows the new balance. `onAnswer`
/// hears whether the coins were taken, after which a player with too few is pointed to the store; when the
/// back-end refuses because the match is not as the table holds it, it hears that nothing was taken, and the
/// table brings the room. It is not called when the request is given up; `onGiveUp` is.
void buyBoost(Table& table, services::Action action, std::function<void(bool isPaid)> onAnswer,
              std::function<void()> onGiveUp = {});

}  // namespace quillori::match
