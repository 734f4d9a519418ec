#include "match/board/CardSprite.hpp"

#include "data/Constants.hpp"
#include "match/board/BoardGeometry.hpp"

namespace quillori::match {

namespace INGAME = data::INGAME;

namespace {

constexpr engine::TextStyle kCornerStyle{.size = data::DEFAULT_FONT_BOLD.SIZE - 8, .color = engine::kBlack};
constexpr engine::TextStyle kLetterStyle{.size = data::DEFAULT_FONT_BOLD.SIZE + 18, .color = engine::kBlack};
constexpr float kCornerY = -0.46F * kCardSize.height;

}  // namespace

CardSprite::CardSprite(const engine::Group& parent, const rules::Card& card, const engine::Placement& at)
    : group_(parent.addGroup(at)),
      picture_(group_.addImage(INGAME::FRONTCARD.IMG.front(), kCardSize)),
      textGroup_(group_.addGroup()),
      textSmall_(textGroup_.addText(
          "", kCornerStyle, {.x = -0.34F * kCardSize.width, .y = kCornerY, .anchor = engine::kTopLeft})),
      textScore_(textGroup_.addText("", kCornerStyle,
                                    {.x = 0.4F * kCardSize.width, .y = kCornerY, .anchor = {1, 0}})),
      textBig_(textGroup_.addText("", kLetterStyle, {.y = 0.1F * kCardSize.height})) {
  show(card);
}

void CardSprite::show(const rules::Card& card) {
  isBlank_ = card.isBlank();
  textBig_.setText(isBlank_ ? "" : card.letter);
  textSmall_.setText(isBlank_ ? "?" : card.letter);
  textScore_.setText(card.point == 0 ? "" : std::to_string(card.point));
  setFace(face_);
}

void CardSprite::setFace(Face face) {
  face_ = face;
  const auto& faces = isBlank_ ? INGAME::QUILCARD : INGAME::FRONTCARD;
  picture_.setPicture(face == Face::Down ? INGAME::MIDDLECARD.IMG : faces.IMG[static_cast<int>(face)]);
  textGroup_.setVisible(face != Face::Down);
}

}  // namespace quillori::match
