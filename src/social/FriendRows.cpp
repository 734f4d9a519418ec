/*
 * Builds a row for each friend in sorted order, narrows the rows by typed text and fetches photos
 * in pages. A row keeps its index in rows_ for good: the pick handlers and photo requests use it,
 * while listed_ turns a place on show into that index. Gestures and wheel movements lead to
 * requestNextPhotoPage(), a search to requestPhotosInView(), and both end in requestPhoto(), which
 * skips photos already asked for.
 */
#include "social/FriendRows.hpp"

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Portrait.hpp"
#include "app/Widgets.hpp"
#include "data/layout/FriendList.hpp"
#include "data/layout/Lobby.hpp"
#include "social/FriendOrder.hpp"
#include "social/Identity.hpp"

namespace quillori {
namespace {

using namespace data::FRIENDLIST;
using data::LOBBY::MASKPHOTO;

constexpr float kRowStep = 1.1F * BAR.H;
/// The middle of the first row, as a share of the screen's height.
constexpr float kFirstRowY = 0.075F;
constexpr float kEndPadding = 20;
// Places within a bar count from its middle, so this lies 42 in from the left edge.
constexpr float kPhotoX = 42 - BAR.W / 2;
constexpr float kNameX = kPhotoX + 36;
constexpr float kPlayX = BAR.W / 2 - 30;
constexpr float kFrameMargin = 14;
constexpr float kMaskScale = 0.49F;
constexpr engine::Size kPhotoSize{46, 46};
constexpr std::size_t kNameLimit = 17;
// A name may reach from kNameX to 6 short of the play button's left edge; fitWidth is that span.
constexpr engine::TextStyle kName{
    .size = 16, .color = kOnPanel.color, .fitWidth = kPlayX - BARBTNPLAY.W / 2 - 6 - kNameX};

constexpr int kPhotoPage = 5;
constexpr int kFirstPhotos = 2 * kPhotoPage;

}  // namespace

FriendRows::FriendRows(engine::Scope& scope, App& app, const engine::Group& parent,
                       const std::vector<services::SocialFriend>& friends, FriendRowsOptions options)
    : scope_(scope), app_(app), options_(std::move(options)) {
  list_ = engine::ScrollView::create(parent,
                                     {.size = options_.area.size(),
                                      .friction = 0.95F,
                                      .showBar = false,
                                      .onTouch = [this](const engine::Touch& touch) { onDrag(touch); },
                                      // A wheel makes no gesture of touches.
                                      .onScroll = [this](float) { requestNextPhotoPage(); }},
                                     {.x = options_.area.left, .y = options_.area.top, .id = "friendList"});
  for (const services::SocialFriend& person : sortedFriends(friends)) {
    addRow(person);
  }
  // An empty text matches every name. filter("") would also scroll and ask for photos, before the
  // marks below exist.
  layOut("");
  // The first page's mark stands crossed from the start: its photos come with the second page's.
  crossed_.assign((rows_.size() + kPhotoPage - 1) / kPhotoPage, false);
  // Twelve rows give (12 + 4) / 5 = 3 marks, and no rows give none, hence the check.
  if (!crossed_.empty()) crossed_[0] = true;
  for (int index = 0; index < std::min<int>(kFirstPhotos, std::ssize(rows_)); ++index) {
    requestPhoto(index);
  }
}

void FriendRows::addRow(const services::SocialFriend& person) {
  const std::string shownName = formats::shortenPlayerName(person.name, kNameLimit);
  // Holds the index and not a reference, since rows_ may move its elements as it grows. The
  // opponent is read at the tap, so it includes a picture that arrived after the row was built.
  const ButtonUse pick{.onRelease = [this, index = rows_.size()] { options_.onPick(rows_[index].opponent); },
                       .silent = true};
  const engine::Group bar = widgets::createButton(app_, list_.content(), BAR, {.x = app_.metrics.HW}, pick);
  const engine::Group photoPlace = bar.addGroup({.x = kPhotoX, .y = -1});
  photoPlace.addImage(LOADINGPHOTO.IMG, {LOADINGPHOTO.W + kFrameMargin, LOADINGPHOTO.H + kFrameMargin});
  bar.addText(shownName, kName, {.x = kNameX, .y = -1, .anchor = engine::kLeft});
  widgets::createButton(app_, bar, BARBTNPLAY, {.x = kPlayX, .y = -1}, pick);
  rows_.push_back({person, {.socialId = person.id, .name = shownName}, bar, photoPlace});
}

void FriendRows::filter(std::string_view typed) {
  // Comes before the scroll, whose end triggers requestPhotosInView(); that reads both listed_ and
  // the final offset.
  layOut(typed);
  // The rows that a search leaves have their own places, which the pages do not follow.
  list_.scrollTo(engine::Limit::Start, 100ms, [this] { requestPhotosInView(); });
}

void FriendRows::layOut(std::string_view typed) {
  listed_.clear();
  float y = kFirstRowY * app_.metrics.H;
  for (int index = 0; index < std::ssize(rows_); ++index) {
    const Row& row = rows_[index];
    // Matches the full name, so a search also finds text that the shortened name on the bar leaves
    // out.
    row.group.setVisible(nameMatches(row.person.name, typed));
    if (!row.group.visible()) continue;
    row.group.setY(y);
    y += kRowStep;
    listed_.push_back(index);
  }
  // After the loop y is one step past the last row's middle. With rows at 40 and 95 and a step of
  // 55 it is 150, so the last row's space ends at 122.5 and the length is 142.5.
  list_.setScrollLength(y - kRowStep / 2 + kEndPadding);
}

void FriendRows::onDrag(const engine::Touch& touch) {
  if (touch.phase != engine::Phase::Began) return;
  app_.engine.dismissKeyboard();
  for (Row& row : rows_) {
    // This only makes the photo eligible again; it is fetched when a request next covers its row.
    if (row.photo == Photo::Failed) row.photo = Photo::Wanted;
  }
  requestNextPhotoPage();
}

void FriendRows::requestPhotosInView() {
  // With a step of 55, a top of 600 falls in row 10 and so in page 2, and a bottom of 1000 in row
  // 18 and page 3: places 10 to 19 are requested. Pulling the list past its start gives a negative
  // top, which counts as 0.
  const auto pageAt = [](float y) { return static_cast<int>(std::max(0.F, y) / kRowStep) / kPhotoPage; };
  const float top = -list_.offset();
  const int end = std::min<int>((pageAt(top + options_.area.height()) + 1) * kPhotoPage, std::ssize(listed_));
  for (int place = pageAt(top) * kPhotoPage; place < end; ++place) {
    requestPhoto(listed_[place]);
  }
}

// Each page of five rows has a mark a little above its first row. A gesture that starts below the deepest
// mark whose next page is still without photos fetches that next page; the last page stands for the one
// before it.
void FriendRows::requestNextPhotoPage() {
  // With 17 rows and bars 50 high there are 4 pages, with marks at -250, -500 and -750 for pages 2
  // to 4. An offset of -300 has passed only the first of these, so rows 10 to 14 are requested; at
  // -800 page 4 asks for its own rows, 15 and 16.
  const int pages = std::ssize(crossed_);
  const float offset = list_.offset();
  for (int page = pages; page >= 2; --page) {
    const float mark = -kPhotoPage * BAR.H * static_cast<float>(page - 1);
    if (offset > mark || crossed_[page - 1]) continue;
    const int first = kPhotoPage * (page == pages ? page - 1 : page);
    for (int index = first; index < std::min<int>(first + kPhotoPage, std::ssize(rows_)); ++index) {
      requestPhoto(index);
    }
    return;
  }
}

void FriendRows::requestPhoto(int index) {
  if (rows_[index].photo != Photo::Wanted) return;
  // Set before the download starts, so that an answer given within the call is not overwritten.
  rows_[index].photo = Photo::Asked;
  const auto onDone = [this, index](const std::optional<std::string>& picture) {
    Row& row = rows_[index];
    if (picture) {
      const int number = index + 1;
      // The last photo of a page sets the mark of the page before: number 10 sets crossed_[0],
      // number 15 crossed_[1]. Number 5 has no page before it and is left out.
      if (number % kPhotoPage == 0 && number / kPhotoPage - 1 >= 1) crossed_[number / kPhotoPage - 2] = true;
      if (number == std::ssize(rows_)) crossed_.back() = true;
      row.opponent.picture = *picture;
      createPortrait(app_, row.photoPlace, *picture, kPhotoSize, {.id = "friendPhotoReal"})
          .setMask({MASKPHOTO.IMG, {MASKPHOTO.W * kMaskScale, MASKPHOTO.H * kMaskScale}});
    } else {
      row.photo = Photo::Failed;
    }
    // With 7 friends this is index 6, with 10 or more it is index 9. A failure counts as well, or
    // the caller would wait on. Emptying onReady keeps a later retry of the same photo from
    // calling it again.
    const bool isLastOfFirst = index + 1 == std::min<int>(kFirstPhotos, std::ssize(rows_));
    if (isLastOfFirst && options_.onReady) std::exchange(options_.onReady, {})();
  };
  downloadPortrait(app_, scope_, socialNetworkClient(app_, scope_).pictureUrl(rows_[index].person.id),
                   fmt::format("playedFriend{}", index + 1), onDone);
}

}  // namespace quillori
