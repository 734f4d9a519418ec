/*
 * Draws a card as a picture with a group of texts over it, the letter large in the middle and
 * small in one corner, the points in another. show() takes the card's data and ends in setFace(),
 * because the picture depends on both the blank state and the face. setFace() can also be called
 * alone, and leaves the texts' contents as they are.
 */
#include "match/board/CardSprite.hpp"

#include "data/Constants.hpp"
#include "match/board/BoardGeometry.hpp"

namespace quillori::match {

namespace TABLE = data::TABLE;

namespace {

constexpr engine::TextStyle kCornerStyle{.size = data::kDefaultBoldFont.SIZE - 8, .color = engine::kBlack};
constexpr engine::TextStyle kLetterStyle{.size = data::kDefaultBoldFont.SIZE + 18, .color = engine::kBlack};
constexpr float kCornerY = -0.46F * kCardSize.height;
/// A called card's sprite, made after the board, has its question mark and points further in, centred.
constexpr float kInwardY = -0.35F * kCardSize.height;

}  // namespace

CardSprite::CardSprite(const engine::Group& parent, const rules::Card& card, bool isCalled,
                       const engine::Placement& at)
    : group_(parent.addGroup(at)),
      picture_(group_.addImage(TABLE::FRONTCARD.IMG.front(), kCardSize)),
      textGroup_(group_.addGroup()),
      textSmall_(textGroup_.addText(
          "", kCornerStyle,
          isCalled
              ? engine::Placement{.x = -0.24F * kCardSize.width, .y = kInwardY}
              : engine::Placement{.x = -0.34F * kCardSize.width, .y = kCornerY, .anchor = engine::kTopLeft})),
      textScore_(textGroup_.addText(
          "", kCornerStyle,
          isCalled ? engine::Placement{.x = 0.33F * kCardSize.width, .y = kInwardY}
                   : engine::Placement{.x = 0.4F * kCardSize.width, .y = kCornerY, .anchor = {1, 0}})),
      textBig_(textGroup_.addText("", kLetterStyle, {.y = 0.1F * kCardSize.height})),
      isCalled_(isCalled) {
  // The texts are made empty and get their contents here, once every member that show() uses is
  // set.
  show(card);
}

void CardSprite::show(const rules::Card& card) {
  isBlank_ = card.isBlank();
  textBig_.setText(isBlank_ ? "" : card.letter);
  // Until it has a letter, a called card's middle stands a little lower and to the right.
  if (isCalled_) textBig_.setPosition({2, (isBlank_ ? 0.2F : 0.1F) * kCardSize.height});
  textSmall_.setText(isBlank_ ? "?" : card.letter);
  // A 0 shows only on a called card. This also overwrites whatever setPointsText() has put there.
  textScore_.setText(card.value == 0 && !isCalled_ ? "" : std::to_string(card.value));
  // The face stays, but a wild card that has just gained or lost its letter needs the other set of
  // pictures.
  setFace(face_);
}

void CardSprite::setFace(Face face) {
  face_ = face;
  const auto& faces = isBlank_ ? TABLE::QUILCARD : TABLE::FRONTCARD;
  // Down has a picture of its own and must not reach the index, which is 0 for Up, 1 for Lifted
  // and 2 for LiftedOutOfTurn.
  picture_.setPicture(face == Face::Down ? TABLE::MIDDLECARD.IMG : faces.IMG[static_cast<int>(face)]);
  textGroup_.setVisible(face != Face::Down);
}

}  // namespace quillori::match
