/*
 * Fetches the player's friends from the social network page by page, then opens a view with two
 * tabs and the rows of friends. The requests that gather friends run in listing_, while what is on
 * the screen belongs to view_; hide() closes both, so it suits either stage. Tapping a friend
 * stores it in app_.opponent, asks the back-end for the matching player id and, if that opponent
 * may be invited, starts a game. The loading overlay raised by show() stays up until the rows
 * report their first photos or the notice for an empty list stands.
 */
#include "social/FriendList.hpp"

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Invitable.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/NewGame.hpp"
#include "data/layout/FriendList.hpp"
#include "social/FriendRows.hpp"
#include "social/Identity.hpp"
#include "social/Invitations.hpp"

namespace quillori {
namespace {

using namespace data::FRIENDLIST;

/// A tab's icon pushes its caption to the right.
constexpr float kCaptionX = 12;
// Taken off twice: on a screen 320 wide the notice's panel is 290 and its text wraps at 260, which
// leaves 15 on either side.
constexpr float kTextMargin = 30;
/// How far the tabs' bar reaches under the header bar, so that no background shows between them.
constexpr float kTuck = 4;

}  // namespace

class FriendList::View {
 public:
  View(engine::Scope& scope, App& app, services::SocialPlugin& plugin, const Friends& friends)
      : scope_(scope), app_(app), plugin_(plugin) {
    const engine::Group screen = widgets::createScreen(app, scope);
    // The lower edge of the tabs' bar, where the rows begin. With the header's bottom at 50 and a
    // bar 40 high this is 86; the bar's middle then lies at 66, and the bar spans 46 to 86, 4 of
    // it under the header.
    const float listTop = app.headerBar->bottom() + HOLEBAR.H - kTuck;
    if (friends.empty()) {
      showNoFriends(screen);
    } else {
      rows_.emplace(scope, app, screen, friends,
                    FriendRowsOptions{.area = {0, listTop, app.metrics.W, app.headerBar->screenArea().bottom},
                                      .onReady = [&app] { app.loadingOverlay->hide(); },
                                      .onPick = [this](const Opponent& picked) { playWith(picked); }});
    }
    const engine::Group tabs = screen.addGroup({.x = app.metrics.HW, .y = listTop - HOLEBAR.H / 2});
    widgets::createImage(tabs, HOLEBAR);
    friendsTab_ = addTab(tabs, BTNFRIEND, -1, app.texts().TEXT.FRIENDTABS.friends);
    inviteTab_ = addTab(tabs, BTNINVITE, 1, app.texts().TEXT.FRIENDTABS.invite);
    friendsTab_.setOn(true);
    resetHeader();
  }

  /// The field comes back only if the player had opened it.
  void showTextField(bool shown) const { app_.headerBar->showSearchField(shown && isSearching_); }

 private:
  void showNoFriends(const engine::Group& screen) {
    const float width = app_.metrics.W - kTextMargin;
    const engine::Group notice = screen.addGroup(widgets::centre(app_));
    const engine::Text text =
        notice.addText(app_.texts().TEXT.NOINVITEFRIENDS,
                       {.size = 18, .color = kOnPanel.color, .wrapWidth = width - kTextMargin});
    // The panel takes its height from the laid-out text, so it can be added only after the text
    // and then has to be sent behind it.
    notice.addRoundedRect({width, text.height() + kTextMargin}, 14, engine::Color::hex(0xFFF3D6, 0.92F))
        .toBack();
    // Without friends there are no rows to call onReady, so the overlay is taken down here.
    app_.loadingOverlay->hide();
  }

  engine::Switch addTab(const engine::Group& tabs, const data::SwitchRecord& record, float side,
                        const data::TextRecord& caption) {
    // `side` is -1 or 1. A tab 100 wide has its middle 52 from the centre of the bar, which leaves
    // a gap of 4 between the two tabs.
    const engine::Switch tab = widgets::createButtonSwitch(
        tabs, record, {.x = side * (record.WFRAME / 2 + 2)}, [this](bool) { onTab(); });
    widgets::createText(tab, caption, {.x = kCaptionX});
    return tab;
  }

  // Both tabs share this handler, and the state of friendsTab_ decides between the list and the
  // invitation dialog.
  void onTab() {
    app_.soundEffects->play(SoundEffects::kPressButton);
    // With no rows to switch, the tabs go back to their first state and no dialog opens.
    if (!rows_) {
      inviteTab_.setOn(false);
      return friendsTab_.setOn(true);
    }
    app_.engine.dismissKeyboard();
    // Emptied at a switch, so that the field agrees with the full list that filter("") brings
    // back.
    app_.headerBar->getSearchField().setText("");
    rows_->setVisible(friendsTab_.on());
    friendsTab_.on() ? rows_->filter("") : inviteFromFriendList(app_, scope_, plugin_);
  }

  void resetHeader() {
    // The list follows the text while it is being edited, so submitting has nothing left to do but
    // close the keyboard. With the invite tab on, typing leaves the hidden rows alone.
    const auto onInput = [this](engine::InputPhase phase, const std::string& text) {
      if (phase == engine::InputPhase::Submitted) app_.engine.dismissKeyboard();
      if (phase == engine::InputPhase::Editing && rows_ && friendsTab_.on()) rows_->filter(text);
    };
    // Back goes through the screen and not the view, because leaving also has to close listing_
    // and show createGame.
    app_.headerBar->setGroup(scope_, HeaderGroup::FriendList,
                             {.onBack = [this] { app_.friendList->backKey(); },
                              .onSearch = [this] { showSearch(!isSearching_); },
                              .onSearchInput = onInput});
    app_.headerBar->getSearchField().setText("");
  }

  // Records the player's own choice. showTextField() reads it without changing it, so a field
  // hidden for a while can come back.
  void showSearch(bool shown) {
    isSearching_ = shown;
    app_.headerBar->showSearchField(shown);
    if (shown) app_.headerBar->getSearchField().focus();
  }

  void playWith(const Opponent& picked) {
    app_.soundEffects->play(SoundEffects::kPressButton);
    app_.analytics->report("FriendlistFB:friendBar");
    app_.loadingOverlay->show();
    // Stored without a playerId, which challenge() fills in once the back-end has answered.
    app_.opponent = picked;
    showSearch(false);
    request(app_, scope_, {},
            services::backendCalls::getPlayFabIDsFromFacebookIDs(app_.ticket(), {picked.socialId}),
            [this](const services::Reply& reply) {
              // One social id was sent, so the first entry is the answer, and an empty list means
              // that no player was found for it.
              const std::vector<base::Field> found = reply.data()["Data"].list();
              found.empty() ? showNotFound() : challenge(found.front()["PlayFabId"].text());
            });
  }

  void showNotFound() {
    app_.loadingOverlay->hide();
    notices::show(app_, scope_, app_.texts().titles.idNotFound, app_.texts().messages.matchNotOpened);
  }

  // Completes the opponent before the check and the new game, as neither of them is handed the id.
  void challenge(const std::string& playerId) {
    app_.opponent.playerId = playerId;
    checkInvitable(app_, scope_, {}, [this](Invitable answer) {
      if (answer != Invitable::Yes) return explainRefusal(app_, scope_, answer);
      app_.friendList->hide();
      app_.gameStart->newGameAgainstOpponent();
    });
  }

  engine::Scope& scope_;
  App& app_;
  services::SocialPlugin& plugin_;
  /// Absent when there are no friends.
  std::optional<FriendRows> rows_;
  engine::Switch friendsTab_;
  engine::Switch inviteTab_;
  bool isSearching_ = false;
};

FriendList::FriendList(App& app, services::SocialPlugin& plugin)
    : FriendListScreen(app), plugin_(plugin), listing_(app.session.child()), view_(app.scope) {}

void FriendList::show() {
  // Drops the requests of an earlier visit, whose pages could otherwise open the view during this
  // one. The scope is used again right away.
  listing_.close();
  app_.navigator().moveTo(GameState::FriendList);
  app_.loadingOverlay->show();
  retry(app_, listing_, {.number = alertNumbers::kFriendList, .alert = kSocialNetworkFailed},
        [this](const Attempt& attempt) {
          const auto onReply = [this, attempt](const services::GraphReply<services::FriendsPage>& reply) {
            // A reply that never arrived fails the attempt and leaves the rest to retry(). One
            // that arrived without a value ends the visit instead, and hide() then closes the
            // scope in which the attempt runs.
            if (!reply.arrived) return attempt.failed();
            if (!reply.value) return leaveWithoutFriends();
            attempt.succeeded();
            followPages({}, *reply.value);
          };
          socialNetworkClient(app_, listing_)
              .getPlayedFriends(app_.player.authentication.socialId, app_.player.socialIdentity.accessToken,
                                onReply);
        });
}

// Calls itself through the replies, handing on a growing list, until a page names no next one.
// Pages of 25, 25 and 10 friends end in a single showFriends() with 60.
void FriendList::followPages(Friends friends, const services::FriendsPage& page) {
  friends.insert(friends.end(), page.friends.begin(), page.friends.end());
  if (page.next.empty()) return showFriends(friends);
  socialNetworkClient(app_, listing_)
      .getPage(page.next, [this, friends = std::move(friends)](const auto& reply) {
        const data::Texts& texts = app_.texts();
        if (!reply.value) {
          // Tied to the session, because leaveWithoutFriends() closes listing_ straight
          // afterwards.
          notices::show(app_, app_.session, texts.titles.friendsNotLoaded, texts.messages.friendsNotLoaded);
          return leaveWithoutFriends();
        }
        // This notice does not end the walk: the friends on the page are still added below, so
        // listing_ stays open and can hold it.
        if (!reply.value->hasPaging) {
          notices::show(app_, listing_, texts.titles.socialNetwork, texts.messages.socialConnected);
        }
        followPages(friends, *reply.value);
      });
}

void FriendList::showFriends(const Friends& friends) {
  app_.navigator().enter(GameState::FriendList);
  view_.open(app_, plugin_, friends);
}

// backKey() leaves the overlay alone, so it is hidden here first.
void FriendList::leaveWithoutFriends() {
  app_.loadingOverlay->hide();
  backKey();
}

void FriendList::hide() {
  listing_.close();
  view_.close();
}

void FriendList::backKey() {
  app_.engine.dismissKeyboard();
  hide();
  app_.createGame->show();
}

void FriendList::showTextField(bool shown) {
  // The view is absent while the pages are still being gathered.
  if (view_) view_->showTextField(shown);
}

void FriendList::recover(FromTag) {
  app_.stopWaiting();
  hide();
  app_.createGame->show();
}

}  // namespace quillori
