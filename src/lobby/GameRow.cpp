/*
 * Draws one game of a lobby list: a face that is itself a button, and on it the opponent's
 * portrait, the language, the lines of text and a chat badge. The constructor makes the face
 * first, as the other parts are its children. The owner then adds the lines, the count and further
 * buttons as the game needs. Callbacks of the buttons and the badge keep a pointer to the row, so
 * it must not move or go away while they can still fire.
 */
#include "lobby/GameRow.hpp"

#include <cmath>

#include "app/App.hpp"
#include "app/Portrait.hpp"
#include "app/SoundEffects.hpp"
#include "data/Texts.hpp"
#include "data/layout/Default.hpp"

namespace quillori {
namespace {

using namespace data::LOBBY;

constexpr engine::Size kPhoto{52, 52};
constexpr float kMaskScale = 0.53F;
constexpr float kPhotoX = -0.314F * BTNGAMEROW_SMALL.W;
/// From the row's upper edge.
constexpr float kPhotoDrop = 32;
constexpr float kLinesX = -54;
constexpr float kLineStep = 17;
constexpr TextLook kLineLook{.color = engine::kBlack, .font = engine::Font::Regular, .embossed = false};

/// A touch becomes a drag of the list once it has gone this far up or down, unless it went this far sideways.
constexpr engine::Point kDragLimit{40, 5};

}  // namespace

GameRow::GameRow(engine::Scope& scope, App& app, const engine::ScrollView& list, rules::Room room,
                 const Look& look, std::function<void(GameRow&)> onTap)
    : scope_(scope), app_(app), list_(list), room_(std::move(room)), isStill_(look.isStill) {
  // look.top is the upper edge, but the group's origin is the row's centre: a top of 102 and a
  // height of 100 give y = 152.
  group_ = list.content().addGroup({.x = kListWidth / 2, .y = look.top + look.face.H / 2});
  face_ = addButton(look.face, {}, {}, std::move(onTap));
  face_.setId(look.id);

  // Measured from the upper edge, so the photo stays equally far from the top in a higher row.
  // With a height of 100 it lies at 32 - 50 = -18.
  const engine::Point photo{kPhotoX, kPhotoDrop - look.face.H / 2};
  addPortrait(photo);
  // The language's number is used as the index, so BARLANG has to follow the order of the
  // languages.
  widgets::createImage(face_, BARLANG[static_cast<std::size_t>(room_.language)],
                       {.x = photo.x - 31, .y = photo.y + 17, .scale = 0.8F});

  // Hidden until showChatCount() gets a count above 0.
  badge_ = face_.addGroup({.x = photo.x + 21, .y = photo.y - 18, .visible = false, .id = "chatNotif"});
  widgets::createImage(badge_, CHATBADGE);
  count_ = badge_.addText(
      {}, {.font = engine::Font::Regular, .size = data::kDefaultFont.SIZE - 4, .fitWidth = 15});
}

void GameRow::addPortrait(engine::Point at) {
  widgets::createImage(face_, data::DEFAULT::PHOTOFRAME, {.x = at.x, .y = at.y});
  const rules::PlayerEntry& opponent = room_.opponentOf(app_.playerId());
  // An opponent without a social account gets the empty frame alone.
  if (!opponent.social) return;

  createPortrait(app_, scope_, face_, {opponent.playerId, opponent.social->socialId}, kPhoto,
                 {.x = at.x, .y = at.y})
      .setMask({MASKPHOTO.IMG, {MASKPHOTO.W * kMaskScale, MASKPHOTO.H * kMaskScale}});
}

std::string GameRow::picture() const {
  return storedPortrait(app_, room_.opponentOf(app_.playerId()).playerId);
}

// The three lines stand at -19, -2 and 15. spare is kept free at the end of the last one only.
void GameRow::write(const RowLines& lines, float spare) {
  addLine(lines[0], -2 - kLineStep);
  addLine(lines[1], -2);
  addLine(lines[2], -2 + kLineStep, spare);
}

void GameRow::writeInvitation(const RowLines& lines) {
  constexpr float kNameScale = 1.2F;
  const float width = app_.texts().TEXT.INFOBARTURN.playingWith.width;
  addLine(lines[0], -29);
  // The line is made narrower by as much as the scaling will widen it: a width of 120 is set as
  // 100, and 1.2 times that is 120 again.
  addLine(lines[1], -9, width - width / kNameScale).setScale(kNameScale);
}

engine::Text GameRow::addLine(const std::string& words, float y, float spare) {
  // A copy, so that narrowing it leaves the shared texts as they are.
  data::TextRecord record = app_.texts().TEXT.INFOBARTURN.playingWith;
  record.width -= spare;
  return widgets::createText(face_, words, record, {.x = kLinesX, .y = y, .anchor = engine::kLeft},
                             kLineLook);
}

engine::Button GameRow::addButton(const data::ButtonRecord& record, const engine::Placement& at,
                                  Label caption, std::function<void(GameRow&)> onTap) {
  const auto act = [this, onTap = std::move(onTap)] {
    // Comes before the sound, so a button without an action makes none. That is why the button
    // itself is silent and the sound is played here.
    if (!onTap) return;
    app_.soundEffects->play(SoundEffects::kPressButton);
    onTap(*this);
  };
  return widgets::createButton(app_, group_, record, at,
                               {.caption = caption,
                                .onRelease = act,
                                .onTouch = [this](const engine::Touch& touch) { yieldToDrag(touch); },
                                .silent = true});
}

void GameRow::yieldToDrag(const engine::Touch& touch) const {
  // Even a list too short to scroll takes the drag, so that a finger that moves along it opens no game.
  if (touch.phase != engine::Phase::Moved) return;
  const engine::Point travel = touch.travel();
  // Moving 6 up or down and 10 sideways hands the touch to the list, while exactly 5, or 6 with 45
  // sideways, leaves it with the button. A still row gives way at the first movement.
  if (isStill_ || (std::abs(travel.y) > kDragLimit.y && std::abs(travel.x) < kDragLimit.x)) list_.takeFocus();
}

void GameRow::showChatCount(int count) {
  unreadChats_ = count;
  count_.setText(std::to_string(count));
  badge_.setVisible(count > 0);
}

void GameRow::onBadgeTap(std::function<void()> listener) {
  badge_.onTap([this, listener = std::move(listener)] {
    app_.soundEffects->play(SoundEffects::kPressButton);
    listener();
  });
}

// Only animates the size, so showChatCount() has to make the badge visible first.
void GameRow::popChatBadge() {
  // Ends a pop that is still running, so that a second message starts it afresh.
  scope_.cancel(badge_);
  badge_.setScale(0.001F);
  // Grows to double size in 300 ms, and only when that is done shrinks to normal in another 200.
  scope_.transition(badge_, {.scale = 2, .time = 300ms, .onComplete = [this] {
                               scope_.transition(badge_, {.scale = 1, .time = 200ms});
                             }});
}

}  // namespace quillori
