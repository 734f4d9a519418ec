/*
 * Builds the second stage of the end panel row by row: score plates, remark, coin line, share
 * buttons and ways on. One mode trait, areWaysOnInside, picks the panel's picture, the heights of
 * the rows and the reach below the centre, so a change to one of these has to fit the others. The
 * constructor lays everything out once; later calls read the coins' position, switch buttons or
 * swap one for its spent form. An action left empty keeps its button disabled.
 */
#include "match/ending/Summary.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/Portrait.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Ending.hpp"
#include "match/Table.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace ENDING = data::ENDING;

namespace {

constexpr float kBarWidth = ENDING::BAR.W;
constexpr engine::Size kPhoto = sizeOf(ENDING::MASKPHOTO);
/// Under the icon of a button.
constexpr engine::Placement kCaption{.y = 10};

constexpr float kDoubledCoinScale = 0.9F;

constexpr TextLook kOrange{.color = {0.80F, 0.45F, 0.04F}, .embossed = false};

void setLive(const engine::Button& button, bool isLive) {
  constexpr engine::Color kDimmed{0.6F, 0.6F, 0.6F};
  button.setEnabled(isLive);
  button.setColor(isLive ? engine::kWhite : kDimmed);
}

/// Labels and all, as the computer's add-friend button, which a computer can never answer.
constexpr engine::Color kNotOffered{0.7F, 0.7F, 0.7F};

bool hasWaysOnInside(const Table& table) {
  return table.mode().traits().areWaysOnInside;
}

/// The rows, from the panel's centre. The ways on take the foot of the panel when they stand inside it.
struct Rows {
  float plates;
  float remark;
  float coins;
  float shareCaption;
  float share;
  // The rematch button's centre; the lobby and add-friend buttons follow one and two steps to the
  // right.
  engine::Point firstWayOn;
  /// From one way on to the next.
  float wayOnStep;
};

// The step is as long as the first offset, so the three ways on stand at -0.27, 0 and 0.27 of the
// bar's width.
constexpr Rows kWaysOnInside{
    -89, -33, -4, 24, 57, {-0.27F * kBarWidth, 0.35F * ENDING::BARBOT.H}, 0.27F * kBarWidth};
// A step is the rematch button's width plus 2, which puts the second way on in the middle and
// leaves a gap of 2 between buttons of that width. Half of both heights plus 2 sets the row's
// upper edge 2 below the panel's lower edge.
constexpr Rows kWaysOnBelow{-62,
                            -2,
                            30,
                            64,
                            102,
                            {-(ENDING::BTNREMATCH.W + 2), (ENDING::BAR.H + ENDING::BTNREMATCH.H) / 2 + 2},
                            ENDING::BTNREMATCH.W + 2};

const Rows& rowsOf(const Table& table) {
  return hasWaysOnInside(table) ? kWaysOnInside : kWaysOnBelow;
}

}  // namespace

const data::Picture& Summary::panelPicture(const Table& table) {
  return hasWaysOnInside(table) ? ENDING::BARBOT : ENDING::BAR;
}

// Measured to the lowest edge: half the picture when the ways on are inside it, otherwise the
// centre of their row plus half a button, which comes to BAR.H / 2 + BTNREMATCH.H + 2.
float Summary::reachBelow(const Table& table) {
  return hasWaysOnInside(table) ? ENDING::BARBOT.H / 2
                                : rowsOf(table).firstWayOn.y + ENDING::BTNREMATCH.H / 2;
}

Summary::Summary(engine::Scope& scope, Table& table, const engine::Group& panel, const Content& content,
                 Actions actions)
    : scope_(scope), table_(table), panel_(panel), actions_(std::move(actions)) {
  const Rows& rows = rowsOf(table);
  addPlate(content.contestants[0], -1.7F * ENDING::VERSUS.W, rows.plates);
  addPlate(content.contestants[1], 1.7F * ENDING::VERSUS.W, rows.plates);
  widgets::createImage(panel_, ENDING::VERSUS, {.y = rows.plates});
  addRemark(content, rows.remark);
  if (!content.coinLine.empty()) {
    const data::Picture& coinBar = ENDING::COINBAR;
    widgets::createImage(panel_, coinBar, {.y = rows.coins});
    textCoin_ = panel_.addText(content.coinLine, {.size = 17, .fitWidth = coinBar.W - 1.6F * coinBar.H},
                               {.x = 0.3F * coinBar.H, .y = rows.coins, .id = "textCoin"});
    if (content.isDoubled) textCoin_.setScale(kDoubledCoinScale);
  }
  addShareButtons(rows.shareCaption, rows.share);
  addEndButtons();
}

// Offsets inside the plate count from the plate's own position: with the row at -62, the name
// stands at -92 and the score at -34.5 from the panel's centre.
void Summary::addPlate(const Contestant& contestant, float x, float y) const {
  const engine::Group plate = panel_.addGroup({.x = x, .y = y, .id = "scorePlate"});
  widgets::createImage(plate, ENDING::SCOREBAR);
  createPortrait(table_.app, plate, contestant.picture, kPhoto, {.y = -2, .id = "fotoPlayer"})
      .setMask(maskOf(ENDING::MASKPHOTO));
  plate.addText(contestant.name, {.size = data::kDefaultFont.SIZE - 8.5F, .fitWidth = kPhoto.width - 4},
                {.y = -30, .id = "textNamePlayer"});
  plate.addText(std::to_string(contestant.score),
                {.size = data::kDefaultFont.SIZE - 7, .fitWidth = kPhoto.width},
                {.y = 27.5F, .id = "textScorePlayer"});
}

void Summary::addRemark(const Content& content, float y) const {
  const data::ScreenTexts& t = table_.texts();
  if (content.isHighScore) {
    const engine::Text line = widgets::createText(panel_, t.ENDOTHERTEXT.highScore, {.y = y}, kOrange);
    // Each star's centre lies 0.75 of its width beyond the end of the line, which leaves a quarter
    // of its width clear. The line's real width is used, so the stars keep that distance in every
    // language.
    for (const float side : {-1.F, 1.F}) {
      widgets::createImage(panel_, ENDING::STAR,
                           {.x = side * (line.width() / 2 + 0.75F * ENDING::STAR.W), .y = y});
    }
  } else if (content.isOpponentQuillori) {
    widgets::createText(panel_, t.OPPONENTQUILLORI, {.y = y}, kOnPanel);
  }
}

void Summary::addShareButtons(float captionY, float y) {
  // In the order of ShareKind, because the index is cast to it, and disableShare finds its button
  // by the same number.
  constexpr std::array kRecords{ENDING::BTNSHARESOCIAL, ENDING::BTNSHAREMICROBLOG, ENDING::BTNEMAIL};
  widgets::createText(panel_, table_.texts().ENDOTHERTEXT.share, {.y = captionY}, kOrange);
  for (int i = 0; i < std::ssize(kRecords); ++i) {
    // The factor i - 1 gives -0.2, 0 and 0.2 of the bar's width. The handler reaches actions_
    // through this, so the summary must stay at its address while the buttons can be released.
    shareButtons_[i] =
        widgets::createButton(table_.app, panel_, kRecords[i], {.x = 0.2F * kBarWidth * (i - 1), .y = y},
                              {.onRelease = [this, i] { actions_.onShare(static_cast<ShareKind>(i)); }});
    shareButtons_[i].setEnabled(bool(actions_.onShare));
  }
}

void Summary::addEndButtons() {
  const Rows& rows = rowsOf(table_);
  const auto add = [this, &rows](const data::ButtonRecord& record, float place, Label caption,
                                 const std::function<void()>& action) {
    const engine::Button button = widgets::createButton(
        table_.app, panel_, record, {.x = rows.firstWayOn.x + place * rows.wayOnStep, .y = rows.firstWayOn.y},
        {.onRelease = action});
    widgets::createLines(button, caption, kCaption, {}, 0.95F);
    // The ways on wait for the coins in their own colours; only one that this match cannot offer is dimmed.
    button.setEnabled(false);
    if (!action && hasWaysOnInside(table_)) button.setColor(kNotOffered);
    return button;
  };
  const data::ScreenTexts& t = table_.texts();
  rematchButton_ = add(ENDING::BTNREMATCH, 0, t.ENDBTNREMATCH, actions_.onRematch);
  lobbyButton_ = add(ENDING::BTNLOBBY, 1, t.ENDBTNLOBBY, actions_.onLobby);
  addFriendButton_ = add(ENDING::BTNADDFAVOURITEFRIEND, 2, t.ENDBTNADDFRIEND, actions_.onAddFriend);
}

// The text is placed relative to the panel, so the point is moved 10 to the right there and only
// then converted.
engine::Point Summary::coinPoint() const {
  return panel_.toContent(textCoin_.position() + engine::Point{10, 0});
}

// Tests the actions again, so that a way on without one stays disabled.
void Summary::enableWaysOn() const {
  rematchButton_.setEnabled(bool(actions_.onRematch));
  lobbyButton_.setEnabled(bool(actions_.onLobby));
  addFriendButton_.setEnabled(bool(actions_.onAddFriend));
}

void Summary::disableShare(ShareKind kind) const {
  setLive(shareButtons_[static_cast<std::size_t>(kind)], false);
}

void Summary::showFriendAdded() {
  const data::ButtonRecord& spent = ENDING::BTNALREADYADDFAVOURITEFRIEND;
  const data::TextRecord& words = table_.texts().FRIENDADDED;
  // Read before the button is removed, since both its spent form and the notice are placed by it.
  const engine::Point place = addFriendButton_.position();
  addFriendButton_.remove();
  const engine::Button button =
      widgets::createButton(table_.app, panel_, spent, {.x = place.x, .y = place.y}, {});
  widgets::createText(button, words, kCaption);
  button.setEnabled(false);

  const engine::Text notice =
      widgets::createText(panel_, words, {.x = place.x, .y = place.y - 0.3F * spent.H, .alpha = 0},
                          {.color = {0.18F, 0.52F, 0.18F}, .embossed = false});
  // The notice climbs from 0.3 to 1 button height above the button's position while it fades in,
  // then to 2 while it fades out, one second each. The last callback does nothing but carry the
  // hold, which lasts as long as the callback is kept.
  animate(scope_, notice,
          {{.y = place.y - spent.H, .alpha = 1, .time = 1000ms},
           {.y = place.y - 2 * spent.H,
            .alpha = 0,
            .time = 1000ms,
            .onComplete = [hold = table_.gates.tableButtons.hold()] {}}});
}

}  // namespace quillori::match
