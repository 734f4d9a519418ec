#pragma once

#include <functional>

#include "app/State.hpp"
#include "services/Action.hpp"
#include "services/Call.hpp"

// The coins that the back-end pays for inviting, sharing and following.
namespace quillori {

class App;

struct Reward {
  services::Action action;
  /// The number that its alert shows when it cannot be asked for.
  int site = 0;
  FromTag tag = FromTag::None;
  services::Params params;
  /// Called when the back-end has answered, whatever it paid.
  std::function<void()> onAnswered;
  /// Called when the request is given up for want of a connection.
  std::function<void()> onAbandoned;
};

/// Asks for a reward, whatever screen comes and goes meanwhile. Shows the back-end's message and takes over
/// the balance that it reports.
void claimReward(App& app, Reward reward);

/// An alert of thanks, which ends any waiting when it is closed.
void thankPlayer(App& app, const std::string& message);

/// Closes the advertising panel of an online match that is on show, whose offer has been taken up.
void closeMatchOffer(App& app);

}  // namespace quillori
