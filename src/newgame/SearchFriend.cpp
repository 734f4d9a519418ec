/*
 * Searches for players by the text typed in the header bar, lists them as rows and starts a match
 * with the one tapped. The text goes from the header's field through the request to the list
 * builder, which replaces the rows of the search before. A tap sets the App's opponent and checks
 * whether they can be invited. The field belongs to the header bar and not to the view, so
 * requests hide it while they run, and it has to be shown again on the ways that keep the player
 * here.
 */
#include "newgame/SearchFriend.hpp"

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/HeaderBar.hpp"
#include "app/Invitable.hpp"
#include "app/Loading.hpp"
#include "app/MenuFrame.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/FriendList.hpp"
#include "data/layout/SearchFriend.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "newgame/UserInfo.hpp"

namespace quillori {
namespace {

using namespace data::SEARCHFRIEND;
using data::DEFAULT::PHOTOFRAME;
using data::FRIENDLIST::HOLEBAR;

// Rows are a tenth of a bar apart: with a bar 100 high, the first three lie at 66, 176 and 286.
constexpr float kRowStep = 1.1F * BAR.H;
constexpr float kFirstRowY = 0.66F * BAR.H;
// The x positions in a row count from the middle of the bar, whose left edge is therefore at
// -BAR.W / 2.
constexpr float kPhotoX = 0.7F * PHOTOFRAME.W - BAR.W / 2;
constexpr float kNameX = kPhotoX + 0.65F * PHOTOFRAME.W;
constexpr float kPlayX = BAR.W / 2 - 0.5F * PHOTOFRAME.W;
// A name may fill the space from its own start to the left edge of the play button, less a gap of
// 4.
constexpr engine::TextStyle kNameStyle{
    .size = 16, .color = kOnPanel.color, .fitWidth = kPlayX - BARBTNPLAY.W / 2 - kNameX - 4};
constexpr std::size_t kNameLength = 20;

}  // namespace

class SearchFriend::View {
 public:
  View(engine::Scope& scope, App& app, engine::Duration entryDelay)
      : frame(app, scope, HeaderGroup::SearchFriend,
              {.onBack = [this] { leave(); },
               .onSearch = [this] { onSearch(); },
               .onSearchInput = [this](engine::InputPhase phase, const std::string&) { onInput(phase); }},
              entryDelay),
        scope_(scope),
        app_(app) {
    const float top = frame.area.top + HOLEBAR.H;
    // The list runs past the frame's area by the bottom inset, so that rows scroll right down to
    // the screen's edge.
    const float height = frame.area.bottom + app.metrics.bottomInset - top;
    list_ = engine::ScrollView::create(
        frame.root,
        {.size = {app.metrics.W, height}, .friction = 0.95F, .showBar = false, .endPadding = kRowStep},
        {.y = top});
    // It reaches up behind the header bar, whose lower edge is not quite opaque.
    widgets::createImage(frame.root, HOLEBAR, {.x = app.metrics.HW, .y = top, .anchor = engine::kBottom})
        .setHeight(HOLEBAR.H + 4);
    // The field outlives the view, so text left from an earlier visit is cleared before the player
    // types.
    field().setText("");
    field().focus();
  }

  const MenuFrame frame;

 private:
  engine::TextField field() const { return app_.headerBar->getSearchField(); }

  void onInput(engine::InputPhase phase) {
    if (phase == engine::InputPhase::Submitted || phase == engine::InputPhase::Ended) {
      app_.engine.dismissKeyboard();
    }
  }

  void onSearch() {
    // An empty field sends no request; the cursor just goes back to it.
    if (field().text().empty()) return field().focus();
    requestSearchPlayer(field().text());
  }

  void wait() {
    app_.headerBar->showSearchField(false);
    app_.loadingOverlay->show();
  }

  void requestSearchPlayer(const std::string& searchKey) {
    wait();
    request(app_, scope_, {.number = alertNumbers::kSearchPlayer, .accepts = anyReply},
            services::Action::SearchPlayer, {{"searchKey", searchKey}}, [this](const services::Reply& reply) {
              // A reply without a list clears the rows, since listOrEmpty() then yields nothing to
              // add.
              createSearchFriendList(reply.results()["result"]);
              app_.headerBar->showSearchField(true);
              app_.loadingOverlay->hide();
            });
  }

  void createSearchFriendList(const base::Field& result) {
    std::vector<Opponent> players;
    for (const base::Field& entry : result.listOrEmpty()) {
      players.push_back(readUserInfo(entry));
    }
    list_.content().clear();
    float y = kFirstRowY;
    for (Opponent& player : players) {
      player.name = formats::shortenPlayerName(player.name, kNameLength);
      addRow(player, y);
      y += kRowStep;
    }
    // The list may have been scrolled down for the last search, so the new one is shown from its
    // first row.
    list_.scrollTo(engine::Limit::Start);
  }

  void addRow(const Opponent& player, float y) {
    // The player is captured by value because the vector the row is built from is gone once the
    // list has been made. The bar and its play button share this action, so a tap on either does
    // the same.
    const auto play = [this, player] { challenge(player); };
    const engine::Button row = widgets::createButton(app_, list_.content(), BAR,
                                                     {.x = app_.metrics.HW, .y = y}, {.onRelease = play});
    // The row's face lies above its shadow.
    const engine::Group face = row.addGroup({.y = -2});
    addPhoto(app_, scope_, face, player, kPhotoX);
    face.addText(player.name, kNameStyle, {.x = kNameX, .anchor = engine::kLeft});
    widgets::createButton(app_, face, BARBTNPLAY, {.x = kPlayX}, {.onRelease = play});
  }

  void challenge(const Opponent& player) {
    wait();
    app_.analytics->report("SearchFriend:barFriend");
    // The check below is not handed an opponent, so the App's has to be set first.
    chooseOpponent(app_, player);
    checkInvitable(app_, scope_, {.number = alertNumbers::kSearchChallenge}, [this](Invitable answer) {
      if (answer == Invitable::Yes) {
        // The overlay raised by wait() is not taken down here, so it still covers the change from
        // this screen to the match.
        app_.searchFriend->hide();
        return app_.gameStart->newGameAgainstOpponent();
      }
      // Only a refusal on the opponent's side brings the field back: the player's own full list or free limit
      // leaves it hidden.
      if (answer == Invitable::OpponentFull || answer == Invitable::Unknown)
        app_.headerBar->showSearchField(true);
      explainRefusal(app_, scope_, answer);
    });
  }

  void leave() {
    app_.loadingOverlay->show();
    app_.engine.dismissKeyboard();
    app_.searchFriend->hide();
    app_.createGame->show();
  }

  engine::Scope& scope_;
  App& app_;
  engine::ScrollView list_;
};

SearchFriend::SearchFriend(App& app) : SearchFriendScreen(app), view_(app.scope) {}

void SearchFriend::show() {
  app_.navigator().enter(GameState::SearchFriend);
  // The exchange hands back the old value and clears the flag in one step: the first show() waits
  // for kEntryDelay, later ones for 0 ms.
  view_.open(app_, std::exchange(isFirstVisit_, false) ? MenuFrame::kEntryDelay : 0ms);
}

void SearchFriend::hide() {
  // The header's field is touched only while this screen is open, so a second hide() leaves the
  // header bar as it is.
  if (view_) showTextField(false);
  view_.close();
}

void SearchFriend::backKey() {
  if (view_) view_->frame.back();
}

void SearchFriend::showTextField(bool shown) {
  app_.headerBar->showSearchField(shown);
}

}  // namespace quillori
