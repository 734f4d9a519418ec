/*
 * Lays out one page of a leaderboard inside a panel that outlives it. The rows come first and give
 * the length of the content; the footer comes next and takes its height from the list; only then
 * can the view tell whether there is anything to scroll. Rows and info buttons share one button
 * helper, which reports the player's id to the options' callbacks and hands drags over to the
 * list.
 */
#include "progress/LeaderboardView.hpp"

#include <algorithm>
#include <cmath>

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/Achievements.hpp"

namespace quillori {
namespace {

using namespace data::ACHIEVEMENTS;

constexpr float kTopMargin = 10;
constexpr float kRowStep = 1.05F * BAR.H;
constexpr float kGap = 3;
constexpr float kPlaceEnd = -BAR.W / 2 + 40;
constexpr float kNameGap = 7;
constexpr float kInfoX = BAR.W / 2 - 23;
constexpr float kDragDistance = 10;
constexpr std::size_t kNameLimit = 21;
constexpr float kFontSize = data::kDefaultBoldFont.SIZE;

/// A longer place is written smaller, and ends further right by a share of the row's width.
struct PlaceStyle {
  int from;
  float size;
  float shift;
};

constexpr std::array<PlaceStyle, 6> kPlaceStyles{{
    {1'000'000, kFontSize - 7, 0.16F},
    {100'000, kFontSize - 6, 0.12F},
    {10'000, kFontSize - 5, 0.1F},
    {1'000, kFontSize - 4, 0.07F},
    {100, kFontSize - 3, 0.03F},
    {1, kFontSize - 2, 0},
}};

// The styles run from the largest `from` down, so the first match is the closest: place 1,234
// skips the three larger ones and takes kFontSize - 4 and a shift of 0.07. The last style starts
// at 1, so a place of 1 or more finds one; below that the iterator would be the end and must not
// be read.
const PlaceStyle& styleOf(int place) {
  return *std::ranges::find_if(kPlaceStyles,
                               [place](const PlaceStyle& style) { return place >= style.from; });
}

}  // namespace

LeaderboardView::LeaderboardView(engine::Scope& scope, App& app, const ListPanel& panel,
                                 const LeaderboardPage& page, Options options)
    : app_(app), list_(panel.list()), options_(std::move(options)) {
  const float length = addRows(scope.group(list_.content(), {.x = BAR.W / 2}), page.rankings);
  const float visibleHeight = panel.leaveRoomBelow(addFooter(scope.group(panel.footer()), page));
  list_.setScrollLength(length + kRowStep);
  // The list belongs to the panel and keeps the offset at which the previous page was left.
  if (list_.offset() != 0) list_.scrollTo(engine::Limit::Start, 100ms);
  // Compared without the extra step added to the scroll length, so a page whose rows fit stays
  // still.
  list_.setLocked(length <= visibleHeight);
}

float LeaderboardView::addRows(const engine::Group& parent, const std::vector<Ranking>& rankings) const {
  float top = kTopMargin;
  for (const Ranking& ranking : rankings) {
    const int place = ranking.position + 1;
    const engine::Group row = addPlayerButton(parent, ranking.playerId == app_.playerId() ? BARPLAYER : BAR,
                                              {.y = top + BAR.H / 2}, ranking.playerId);
    addTexts(row, ranking, addThousandSeparator(place), styleOf(place).size, styleOf(place).shift);
    addPlayerButton(row, BTNINFO, {.x = kInfoX}, ranking.playerId);
    top += kRowStep;
  }
  return top;
}

float LeaderboardView::addFooter(const engine::Group& parent, const LeaderboardPage& page) const {
  float height = 0;
  // Stacks upwards from the footer's origin at the lower edge and answers the centre of the next
  // piece. A piece 40 high makes the height 43 and lies at -23; one of 20 after it makes 66 and
  // lies at -56, which leaves kGap between them. The calls must therefore run from the lowest
  // piece to the highest.
  const auto stack = [&height](float next) {
    height += kGap + next;
    return engine::Placement{.y = next / 2 - height};
  };
  // The player's own place is pinned only when it is known and not already among the rows.
  if (page.me && !page.rankings.empty() && !page.lists(app_.playerId())) {
    const engine::Group row = addPlayerButton(parent, options_.pinnedRow, stack(BAR.H), app_.playerId());
    // The pinned row keeps its place where a short one stands, whatever its length.
    addTexts(row, *page.me, std::to_string(page.me->position + 1), kPlaceStyles.back().size, 0);
    widgets::createImage(parent, PLAYERLINE, stack(PLAYERLINE.H));
  }
  if (page.isFull()) {
    widgets::createButton(app_, parent, BTNSHOWMORE, stack(BTNSHOWMORE.H),
                          {.caption = app_.texts().TEXT.BTNSHOWMORE,
                           .onRelease = options_.onShowMore,
                           .accepts = options_.accepts});
    // Keeps the button off the list's lower edge; the line of a pinned row needs no such gap.
    height += kGap;
  }
  return height;
}

void LeaderboardView::addTexts(const engine::Group& row, const Ranking& ranking, const std::string& place,
                               float size, float shift) const {
  const auto& [before, after] = app_.texts().TEXT.BARTEXTACHIEVEMENT;
  // The shift moves the name along with the place, and the name's width shrinks to match. Without
  // a shift the place ends 40 from the row's left edge and may be 40 - 7 = 33 wide.
  const float placeEnd = kPlaceEnd + shift * BAR.W;
  const float nameX = placeEnd + kNameGap;
  // Name and value must end before the info button, even if the text's own width would allow more.
  const float width = std::min(before.width, kInfoX - BTNINFO.W / 2 - kGap - nameX);
  row.addText(place + ".",
              {.size = size, .color = kOnPanel.color, .fitWidth = placeEnd + BAR.W / 2 - kNameGap},
              {.x = placeEnd, .y = -1, .anchor = engine::kRight});
  row.addText(formats::shortenPlayerName(ranking.displayName, kNameLimit),
              {.size = size, .color = kOnPanel.color, .fitWidth = width},
              {.x = nameX, .y = -10, .anchor = engine::kLeft});
  row.addText(before.text + addThousandSeparator(ranking.value) + after,
              {.size = before.size, .color = kOnPanel.color, .fitWidth = width},
              {.x = nameX, .y = 10, .anchor = engine::kLeft});
}

engine::Group LeaderboardView::addPlayerButton(const engine::Group& parent, const data::ButtonRecord& record,
                                               const engine::Placement& at,
                                               const std::string& playerId) const {
  // The rows cover the list, so a drag that begins on one has to be handed over for the list to
  // scroll. Either direction counts: a travel of 6 across and 11 down is a drag, while exactly 10
  // is still a press.
  const auto passDragToList = [list = list_](const engine::Touch& touch) {
    const engine::Point travel = touch.travel();
    const bool isDrag = std::max(std::abs(travel.x), std::abs(travel.y)) > kDragDistance;
    if (touch.phase == engine::Phase::Moved && isDrag) list.takeFocus();
  };
  // The id is copied into the handler, since the page it came from does not outlast the
  // constructor.
  return widgets::createButton(app_, parent, record, at,
                               {.onRelease = [this, playerId] { options_.onPlayer(playerId); },
                                .accepts = options_.accepts,
                                .onTouch = passDragToList});
}

}  // namespace quillori
