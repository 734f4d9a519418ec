#include "social/Rewards.hpp"

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Holdings.hpp"
#include "app/Journal.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Match.hpp"
#include "app/screens/Progress.hpp"

namespace quillori {

void claimReward(App& app, Reward reward) {
  const auto onExhausted = [onAbandoned = reward.onAbandoned](bool online) {
    if (!online && onAbandoned) onAbandoned();
  };
  const auto onReply = [&app, onAnswered = reward.onAnswered](const services::Reply& reply) {
    const std::string message = reply.results()["message"].text();
    const base::Field balance = reply.results()["balance"];
    takeBalance(app, app.session, reply, balance["Balance"], balance["figuresOrder"]);
    // An invitation's answer names every friend the account has been paid for, from any of its devices.
    app.achievementChecks->takePaidInvitations(reply.results()["invitedFriends"]);
    thankPlayer(app, message);
    if (onAnswered) onAnswered();
  };
  // Owed once the player has done what it pays for, whatever becomes of the screen or the process.
  app.journal->pay(
      app.session,
      {.number = reward.site, .alert = kSendFailed, .tag = reward.tag, .onExhausted = onExhausted},
      Owed::SocialReward, reward.action, reward.params, onReply);
}

void thankPlayer(App& app, const std::string& message) {
  notices::show(app, app.session, app.texts().titles.thanks, message, [&app] {
    app.stopWaiting();
    if (!std::exchange(app.player.social.recommended, true)) closeMatchOffer(app);
  });
}

void closeMatchOffer(App& app) {
  if (app.navigator().state() == GameState::OnlineMatch) app.onlineMatch->closeAdOffer();
}

}  // namespace quillori
