/*
 * Turns a share, follow or rating into a sheet or page on the device and, where the deed earns
 * coins, into a claimReward call. The score shares build their Reward first and claim it from the
 * sheet's callback, once the sheet reports how it ended. Following opens a page that reports
 * nothing, so a timer stands in for the callback. The flags in player.social and hasRated mark
 * deeds already done, and saveRecord follows each change made to them here.
 */
#include "social/SocialSharing.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Notices.hpp"
#include "app/Settings.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Progress.hpp"
#include "data/Achievements.hpp"
#include "data/ShareTexts.hpp"
#include "data/Texts.hpp"
#include "social/Invitations.hpp"
#include "social/Rewards.hpp"

namespace quillori {
namespace {

using services::Action;
using services::ShareService;

/// For a deed whose end the game cannot see, the reward is asked for this long after its start.
constexpr auto kUnseenDeedDelay = 30'000ms;

constexpr std::string_view kGameIcon = "images/icon-512x512.png";

// Serves the three score shares, which differ in action, alert number and what follows the answer;
// the room id travels as the roomid parameter.
Reward scoreReward(Action action, int site, const std::string& roomId, std::function<void()> onAnswered) {
  return {.action = action,
          .site = site,
          .tag = FromTag::ScoreShare,
          .params = {{"roomid", roomId}},
          .onAnswered = std::move(onAnswered)};
}

}  // namespace

SocialSharing::SocialSharing(App& app, services::SocialPlugin& plugin,
                             std::unique_ptr<services::ShareSheets> sheets)
    : Sharing(app), plugin_(plugin), sheets_(std::move(sheets)) {}

void SocialSharing::inviteFriends() {
  inviteForCoins(app_, plugin_);
}

void SocialSharing::shareScoreOnSocialNetwork(const std::string& roomId, std::function<void()> onRewarded) {
  // Without a token the player is asked to link an account first, and the share goes on only if
  // that succeeds. roomId and onRewarded are copied into both callbacks, because they may run
  // after this call has returned.
  if (app_.player.socialIdentity.accessToken.empty()) {
    const data::Texts& texts = app_.texts();
    return ask(texts.titles.playWithFriends, texts.messages.socialLoginFirst, [this, roomId, onRewarded] {
      app_.socialSignIn->link(app_.session, LinkEntry::ScoreShare, [this, roomId, onRewarded](bool linked) {
        if (linked) sharePlayerScore(roomId, onRewarded);
      });
    });
  }
  // With a token already there, the sheet opens only during an online or bot match; in other
  // states the call does nothing, and onRewarded is not called.
  const bool isInMatch =
      app_.navigator().state() == GameState::OnlineMatch || app_.navigator().state() == GameState::BotMatch;
  if (isInMatch) sharePlayerScore(roomId, std::move(onRewarded));
}

void SocialSharing::sharePlayerScore(const std::string& roomId, std::function<void()> onRewarded) {
  const Reward reward = scoreReward(
      Action::PayScoreShareOnNetwork, alertNumbers::kNetworkShareReward, roomId, [this, onRewarded] {
        // onRewarded must hold a function here, as it is called without a test; in the other two
        // score shares claimReward tests it.
        app_.achievementChecks->checkAchievement(data::achievements::kShareScore);
        onRewarded();
      });
  sheets_->show(app_.session, {.service = ShareService::SocialNetwork, .picture = scorePicture()},
                [this, reward](bool sent) {
                  // Android's sheet does not tell whether the post went out.
                  if (sent || app_.isAndroid()) claimReward(app_, reward);
                });
}

void SocialSharing::shareScoreOnMicroblog(const std::string& roomId, std::function<void()> onRewarded) {
  const Reward reward = scoreReward(Action::PayScoreShareOnMicroblog, alertNumbers::kMicroblogShareReward,
                                    roomId, std::move(onRewarded));
  sheets_->show(app_.session,
                {.service = ShareService::Microblog,
                 .message = data::microblogPost(app_.settings.storeLink),
                 .picture = scorePicture()},
                [this, reward](bool sent) {
                  // A post that was not sent earns nothing, and onRewarded is then never called.
                  if (sent) claimReward(app_, reward);
                });
}

void SocialSharing::shareScoreByMail(const std::string& roomId, std::function<void()> onRewarded) {
  const Reward reward =
      scoreReward(Action::PayScoreShareByMail, alertNumbers::kMailShareReward, roomId, std::move(onRewarded));
  sheets_->show(app_.session,
                {.service = ShareService::Mail,
                 .subject = std::string(data::kMailSubject),
                 .message = data::scoreMail(app_.settings.storeLink),
                 .picture = scorePicture()},
                [this, reward](bool sent) {
                  // The mail form tells a sent mail from a cancelled one: only a sent one is paid for.
                  if (sent) claimReward(app_, reward);
                });
}

void SocialSharing::showMail(std::string_view to, std::string_view subject) {
  sheets_->show(app_.session,
                {.service = ShareService::Mail, .to = std::string(to), .subject = std::string(subject)},
                [](bool) {});
}

// No reward is asked for here; opening the page is enough to close a match's offer.
void SocialSharing::shareGameOnSocialNetwork() {
  app_.engine.openUrl(app_.settings.socialPage);
  app_.saveRecord();
  closeMatchOffer(app_);
}

void SocialSharing::followGameOnMicroblog() {
  // A player who already follows is not asked again; openMicroblogPage then shows the page and a
  // note, without a claim.
  if (app_.player.social.followedOnMicroblog) return openMicroblogPage();
  const data::Texts& texts = app_.texts();
  ask(texts.titles.follow, texts.messages.followForCoins, [this] { openMicroblogPage(); });
}

void SocialSharing::openMicroblogPage() {
  app_.engine.openUrl(app_.settings.microblogPage);
  if (app_.player.social.followedOnMicroblog) return notify(app_.texts().messages.alreadyFollowing);
  // The claim comes 30 seconds after the page was opened, whether or not the player followed,
  // since the page gives no answer.
  app_.session.after(kUnseenDeedDelay, [this] {
    claimReward(
        app_, {.action = Action::PayFollowing, .site = alertNumbers::kFollowingReward, .onAnswered = [this] {
                 // Set when the back-end answers, not when the page opens, so that a claim without
                 // an answer does not mark the player as a follower.
                 app_.player.social.followedOnMicroblog = true;
                 app_.saveRecord();
               }});
  });
}

void SocialSharing::shareGameOnMicroblog() {
  if (!sheets_->canShow(ShareService::Microblog)) {
    const data::AlertMessages& messages = app_.texts().messages;
    return notices::show(app_, app_.session,
                         messages.cannotShare.before + "twitter" + messages.cannotShare.after,
                         messages.checkSharing.before + "twitter" + messages.checkSharing.after);
  }
  sheets_->show(app_.session,
                {.service = ShareService::Microblog,
                 .message = data::microblogPost(app_.settings.storeLink),
                 .picture = absolute(app_.engine.areas().resources / kGameIcon)},
                [this](bool sent) {
                  if (sent) rewardRecommendation();
                });
}

void SocialSharing::rewardRecommendation() {
  if (app_.player.social.sharedOnMicroblog) return notify(app_.texts().messages.sharedAgain);
  claimReward(app_, {.action = Action::PayRecommendation,
                     .site = alertNumbers::kRecommendationReward,
                     .onAnswered = [this] {
                       app_.player.social.sharedOnMicroblog = true;
                       closeMatchOffer(app_);
                       app_.saveRecord();
                     }});
}

void SocialSharing::rateGame() {
  showRatingDialog();
  // The dialog opens on each call, but exchange returns the old value, so the count and the save
  // belong to the first rating only.
  if (std::exchange(app_.player.hasRated, true)) return;
  app_.player.matchesAtRatingAsk = app_.player.matchesPlayed;
  app_.saveRecord();
  // So that no device of the account asks again.
  app_.achievementChecks->sendCounters();
}

void SocialSharing::showRatingDialog() {
  sheets_->showRatingDialog(app_.session);
}

void SocialSharing::ask(const std::string& title, const std::string& message, std::function<void()> onYes) {
  // The values are positions in the button list below: 0 is No and 1 is Yes. Both must keep the
  // same order, or onYes would run for a No.
  enum Button { kNo, kYes };
  const data::AlertButtons& buttons = app_.texts().buttons;
  app_.session.alert({title,
                      message,
                      {buttons.no, buttons.yes},
                      [onYes = std::move(onYes)](int button) {
                        if (button == kYes) onYes();
                      },
                      kNo});
}

void SocialSharing::notify(const std::string& message) {
  notices::show(app_, app_.session, app_.texts().titles.thanks, message);
}

// Gives the path only; the picture must already have been written there before a sheet is opened.
std::filesystem::path SocialSharing::scorePicture() const {
  return absolute(app_.engine.areas().documents / kShareScorePicture);
}

}  // namespace quillori
