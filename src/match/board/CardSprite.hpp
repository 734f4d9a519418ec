#pragma once

#include "engine/Display.hpp"
#include "rules/Card.hpp"

namespace quillori::match {

/// The picture of one card: ivory with its letter and points, or gold with a question mark for a wild card
/// that has no letter. It takes no touches unless its group is given a listener.
class CardSprite {
 public:
  /// The first three are in the order of the face pictures.
  enum class Face { Up, Lifted, LiftedOutOfTurn, Down };

  /// `isCalled` for a card called after the board was built: its corners are drawn further in, and it shows
  /// its points also when they are 0.
  CardSprite(const engine::Group& parent, const rules::Card& card, bool isCalled = false,
             const engine::Placement& at = {});

  /// Centred on the card. Whatever is added to it travels with the card.
  const engine::Group& group() const { return group_; }

  void show(const rules::Card& card);
  void setFace(Face face);
  /// Replaces the points in the corner, which a card made with the board leaves out when they are 0.
  void setPointsText(std::string_view text) const { textScore_.setText(text); }

 private:
  engine::Group group_;
  engine::Image picture_;
  engine::Group textGroup_;
  engine::Text textSmall_;
  engine::Text textScore_;
  engine::Text textBig_;
  Face face_ = Face::Up;
  bool isBlank_ = false;
  bool isCalled_ = false;
};

}  // namespace quillori::match
