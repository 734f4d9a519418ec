/*
 * Opens the social network's invitation dialog in two ways: inviteForCoins() asks the player first
 * and claims a reward for newly invited friends, while inviteFromFriendList() just sends and
 * thanks. The rewarded way leads from the dialog's response through countInvitedFriends() to
 * claimFor(). Both of these work on app.player.invitedFriends, which decides who is new, so a
 * claim that comes to nothing has to take its friends out again.
 */
#include "social/Invitations.hpp"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Notices.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Progress.hpp"
#include "data/ShareTexts.hpp"
#include "data/Texts.hpp"
#include "social/InviteResponse.hpp"
#include "social/Rewards.hpp"

namespace quillori {
namespace {

using services::DialogEvent;
using Ids = std::vector<std::string>;

void showFailure(App& app) {
  notices::show(app, app.session, app.texts().titles.notSent, app.texts().messages.invitationNotSent,
                [&app] { app.engine.setActivityIndicator(false); });
}

void thankForInviting(App& app) {
  thankPlayer(app, app.texts().messages.thanksForInviting);
}

/// Records the friends that a response names, and answers those who are new.
Ids countInvitedFriends(App& app, std::string_view response) {
  // A reference, so it shows what countInvitedFriend() adds below. If 3 friends were known and the
  // response names one of them and two others, the list grows to 5 and the last two are answered.
  const Ids& invited = app.player.invitedFriends;
  const auto known = std::ssize(invited);
  for (const std::string& id : inviteResponse::invitedFriendIds(response)) {
    app.achievementChecks->countInvitedFriend(id);
  }
  return {invited.begin() + known, invited.end()};
}

/// Friends whose reward never comes are forgotten, so that inviting them again still pays. The back-end pays
/// for each friend once for the account, when the social session `inviter` has sent them a request.
void claimFor(App& app, const Ids& friends, const std::string& inviter) {
  // Shared by the callbacks of one claim; an empty list means that the claim is settled.
  const auto unpaid = std::make_shared<Ids>(friends);
  const auto forget = [&app, unpaid] {
    if (unpaid->empty()) return;
    // Empties the shared list while walking its old content, so a session that closes after the
    // claim was abandoned finds nothing more to remove.
    for (const std::string& id : std::exchange(*unpaid, {})) {
      std::erase(app.player.invitedFriends, id);
    }
    app.saveRecord();
  };
  // Covers a session that ends while the claim is still unanswered.
  app.session.onClose(forget);
  claimReward(
      app,
      {.action = services::Action::PayInvitations,
       .site = alertNumbers::kInvitationsReward,
       .params = {{"totalInvite", friends.size()}, {"to", base::Json(friends)}, {"accessToken", inviter}},
       .onAnswered = [unpaid] { unpaid->clear(); },
       .onAbandoned = forget});
}

void onInviteDialogEvent(App& app, const DialogEvent& event, const std::string& inviter) {
  if (event.isError) return showFailure(app);
  app.player.socialIdentity.hasSignedIn = true;
  // Any response without the word "success", such as that of a dialog the player closed, ends here
  // without thanks or claim.
  if (inviteResponse::urlDecode(event.response).find("success") == std::string::npos) return;
  const Ids newFriends = countInvitedFriends(app, event.response);
  closeMatchOffer(app);
  // Friends who were all invited before earn thanks but no second claim.
  newFriends.empty() ? thankForInviting(app) : claimFor(app, newFriends, inviter);
}

void showDialog(App& app, services::SocialPlugin& plugin) {
  namespace payload = data::invitationDialog;
  plugin.showAppRequests(
      app.session, {.message = std::string(payload::kMessage), .filters = std::string(payload::kFilters)},
      [&app, &plugin](const DialogEvent& event) {
        // The token is read when the dialog answers, since the login before it may have changed
        // it.
        onInviteDialogEvent(app, event, plugin.currentAccessToken());
      });
}

}  // namespace

void inviteForCoins(App& app, services::SocialPlugin& plugin) {
  // The values follow the order of the button labels given to the alert below.
  enum Button { kDecline, kOk };
  // Taken once and captured, so that the answer is handled according to the text the player saw,
  // even if the account is linked in the meantime.
  const bool isLinked = !app.player.socialIdentity.accessToken.empty();
  const auto onAnswer = [&app, &plugin, isLinked](int button) {
    if (button == kDecline) return;
    if (isLinked) return showDialog(app, plugin);
    plugin.login(app.session, {.publishing = true}, [&app, &plugin](bool loggedIn) {
      if (loggedIn) showDialog(app, plugin);
    });
  };
  const data::Texts& texts = app.texts();
  app.session.alert({texts.titles.playWithFriends,
                     isLinked ? texts.messages.inviteForCoins : texts.messages.socialLoginFirst,
                     {isLinked ? texts.buttons.cancel : texts.buttons.no, texts.buttons.ok},
                     onAnswer,
                     kDecline});
}

void inviteFromFriendList(App& app, engine::Scope& scope, services::SocialPlugin& plugin) {
  // The response is not read for names, so these invitations enter no record and claim no reward.
  plugin.showAppRequests(
      scope, {.title = app.texts().titles.inviteFriends, .message = app.texts().messages.comeAndPlay},
      [&app](const DialogEvent& event) { event.isError ? showFailure(app) : thankForInviting(app); });
}

}  // namespace quillori
