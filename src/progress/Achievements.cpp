/*
 * Builds the achievements screen when it is shown and lets the back-end's replies drive it. The
 * view first asks for the player's statistics; these fill the achievement list once, and only then
 * is the first page of high scores requested. When a page arrives, its rows are opened in that
 * board's panel, its tab is shown and the waiting ends. Pressing a leaderboard's tab asks for that
 * board afresh from its start, while the achievement list is merely shown again.
 */
#include "progress/Achievements.hpp"

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Loading.hpp"
#include "app/Retry.hpp"
#include "app/SoundEffects.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Lobby.hpp"
#include "data/layout/Achievements.hpp"
#include "progress/AchievementList.hpp"
#include "progress/LeaderboardView.hpp"
#include "progress/StatisticsPopUp.hpp"

namespace quillori {
namespace {

using namespace data::ACHIEVEMENTS;
using services::Action;
using services::Reply;

/// In the order of the panels' ribbons.
enum Section : std::size_t { kHighScoresTab, kMostWinsTab, kAchievementListTab };

// Records are indexed by Section, while `place` decides where the tab stands and which caption it
// gets. High scores are section 0 with place 1: the middle tab, with caption 1 and ribbon 0.
struct TabRecord {
  std::string_view id;
  const data::PictureList<2>& pictures;
  /// From the left.
  std::size_t place;
  data::HEADERBAR::Title title;
};

constexpr std::array<TabRecord, 3> kTabs{{
    {"btnLeaderboard", BTNLEADERBOARD, 1, data::HEADERBAR::Title::Leaderboard},
    {"btnMostWin", BTNMOSTWIN, 0, data::HEADERBAR::Title::MostWins},
    {"btnAchievement", BTNACHIEVEMENT, 2, data::HEADERBAR::Title::Achievements},
}};

struct BoardRecord {
  Action action;
  int site;
  const data::ButtonRecord& pinnedRow;
};

// Indexed by Section as well, but only for the two leaderboards. The achievement list has no entry
// here, so its section must not reach requestPage or showPage.
constexpr std::array<BoardRecord, 2> kBoards{{
    {Action::GetBestScores, alertNumbers::kBestScores, BARPLAYER},
    {Action::GetMostWins, alertNumbers::kMostWins, BAR},
}};

constexpr float kMargin = 8;
constexpr float kTabStep = BTNLEADERBOARD.W + 3;
constexpr float kLabelY = -1;
constexpr float kPressedLabelY = 1;

}  // namespace

class Achievements::View {
 public:
  View(engine::Scope& scope, App& app) : scope_(scope), app_(app), page_(scope) {
    const engine::Group screen = widgets::createScreen(app, scope);
    for (const Section section : {kHighScoresTab, kMostWinsTab, kAchievementListTab}) {
      addTab(screen, section);
    }
    popUp_.emplace(scope, app, screen);

    app.headerBar->getSearchField().setText("");
    // The handler holds the app and not the view, because backKey closes the view.
    app.headerBar->setGroup(scope, HeaderGroup::Achievements,
                            {.onBack = [&app] { app.achievements->backKey(); }});
    // turnPage switches the indicator on, and the screen may close before the reply comes.
    scope.onClose([&engine = app.engine] { engine.setActivityIndicator(false); });
    // A refusal is not asked again: it only takes the waiting down.
    request(app, scope, {.number = alertNumbers::kAchievements, .alert = kSendFailed, .accepts = anyReply},
            services::backendCalls::getUserStatistics(app.ticket()), [this](const Reply& reply) {
              if (!reply.ok()) return app_.stopWaiting();
              fillAchievementList(app_.texts(), tabs_[kAchievementListTab].panel.list(),
                                  reply.data()["UserStatistics"]);
              requestPage(kHighScoresTab, 0);
            });
  }

 private:
  struct Tab {
    engine::Image chosen;
    engine::Group label;
    ListPanel panel;
  };

  // Until the first page is open, touches on the tabs do nothing. Testing `page_` first also means
  // that `popUp_` is not looked at before the constructor has filled it.
  bool accepts() const { return page_ && !popUp_->isMoving(); }

  void addTab(const engine::Group& screen, Section section) {
    const TabRecord& record = kTabs[section];
    const data::ScreenTexts& t = app_.texts().TEXT;
    // A copy, cut down to what is left for the panel. The tab's centre is at top + kMargin + H /
    // 2, so the new top is exactly the tab's lower edge.
    engine::Box area = app_.headerBar->screenArea();
    const engine::Group tab =
        screen.addGroup({.x = app_.metrics.HW + kTabStep * (static_cast<float>(record.place) - 1),
                         .y = area.top + kMargin + record.pictures.H / 2,
                         .id = record.id});
    tab.onTouch([this, section](const engine::Touch& touch) {
      if (touch.phase == engine::Phase::Began && accepts()) press(section);
    });
    widgets::createImage(tab, record.pictures[0]);
    area.top += kMargin + record.pictures.H;
    area.bottom -= kMargin;
    // The tabs are added in the order of Section, which lets the other methods use a section as
    // the index here.
    tabs_.push_back({widgets::createImage(tab, record.pictures[1], {.visible = false}),
                     widgets::createLines(tab, t.TABSACHIEVEMENTS[record.place], {.y = kLabelY}, {}, 1),
                     ListPanel(screen, area, section, t.RIBBONACHIEVEMENT[section])});
  }

  void press(Section section) {
    app_.soundEffects->play(SoundEffects::kPressButton);
    showTab(section);
    app_.headerBar->setTitle(kTabs[section].title);
    // The achievement list was filled in the constructor and needs no request.
    if (section != kAchievementListTab) turnPage(section, 0);
  }

  void showTab(Section section) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
      tabs_[i].chosen.setVisible(i == section);
      tabs_[i].label.setY(i == section ? kPressedLabelY : kLabelY);
      tabs_[i].panel.setVisible(i == section);
    }
  }

  void turnPage(Section board, int start) {
    app_.engine.setActivityIndicator(true);
    requestPage(board, start);
  }

  // The constructor calls this directly for the first page; later pages go through turnPage, which
  // adds the activity indicator. A refused page leaves the rows of the page before it in place.
  void requestPage(Section board, int start) {
    request(app_, scope_, {.number = kBoards[board].site, .alert = kSendFailed, .accepts = anyReply},
            kBoards[board].action,
            {{"searchStartPos", start}, {"SearchMaxResultsCount", data::kLeaderboardRows}},
            [this, board](const Reply& reply) {
              if (!reply.ok()) return app_.stopWaiting();
              showPage(board, readLeaderboardPage(reply.results()));
            });
  }

  void showPage(Section board, const LeaderboardPage& page) {
    // Positions count from 0 and `start` is a position too: after a page that ends at position 19,
    // the next one starts at 20. The test for an empty page guards back(), which needs at least
    // one element.
    const int next = page.rankings.empty() ? 0 : page.rankings.back().position + 1;
    // Opened before showTab, so the panel already has its new rows when it becomes visible.
    page_.open(app_, tabs_[board].panel, page,
               LeaderboardView::Options{
                   .pinnedRow = kBoards[board].pinnedRow,
                   .accepts = [this] { return accepts(); },
                   .onPlayer = [this](const std::string& id) { popUp_->requestOpponentStatistic(id); },
                   .onShowMore = [this, board, next] { turnPage(board, next); }});
    showTab(board);
    app_.stopWaiting();
  }

  engine::Scope& scope_;
  App& app_;
  std::vector<Tab> tabs_;
  std::optional<StatisticsPopUp> popUp_;
  /// One page exists at a time, of either board.
  engine::Showing<LeaderboardView> page_;
};

Achievements::Achievements(App& app) : AchievementsScreen(app), view_(app.scope) {}

void Achievements::show() {
  app_.navigator().enter(GameState::Achievements);
  view_.open(app_);
}

void Achievements::hide() {
  view_.close();
}

void Achievements::backKey() {
  app_.loadingOverlay->show();
  hide();
  app_.lobby->show();
}

void Achievements::recover(FromTag) {
  backKey();
}

}  // namespace quillori
