#include "match/board/BoardView.hpp"

#include <algorithm>
#include <set>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "match/Table.hpp"

namespace quillori::match {

namespace {

/// A few backs, each a little higher than the one below, stand for the whole deck.
constexpr int kStackCards = 3;
constexpr float kStackStep = 1.5F;

}  // namespace

BoardView::BoardView(Table& table)
    : table_(table),
      geometry_(
          table.app.metrics, table.app.headerBar->getHeight(),
          table.mode().traits().isLesson ? BoardGeometry::kLessonLongPileStep : BoardGeometry::kLongPileStep),
      boardGroup_(table.layers.board.addGroup()),
      glowLayer_(boardGroup_.addGroup()),
      stack_(boardGroup_.addGroup({.x = geometry_.stack().x, .y = geometry_.stack().y, .visible = false})),
      slotLayer_(boardGroup_.addGroup()),
      cardLayer_(boardGroup_.addGroup()),
      shieldLayer_(boardGroup_.addGroup()),
      builtCards_(std::ssize(table.state().room().cards)) {
  for (int below = kStackCards - 1; below >= 0; --below) {
    widgets::createImage(stack_, data::TABLE::MIDDLECARD, {.y = below * kStackStep});
  }
}

std::vector<BoardView::Place> BoardView::places() const {
  const Board& board = table_.state().board();
  std::vector<Place> places;
  for (const Slot slot : kSlots) {
    const rules::Pile& pile = board.pile(slot);
    for (std::size_t i = 0; i < pile.size(); ++i) {
      places.push_back({pile[i], geometry_.placeInPile(slot, i, pile.size()), slot});
    }
  }
  // Two called cards keep their sides of the centre slot while one of them is on the board, and when it comes
  // back.
  const auto& calledSlots = table_.state().me().effects.calledCards;
  const auto calledCount = static_cast<std::size_t>(
      std::ranges::count_if(calledSlots, [](const auto& index) { return index.has_value(); }));
  const rules::Pile& called = board.calledCards();
  for (std::size_t i = 0; i < called.size(); ++i) {
    const auto slot = std::ranges::find(calledSlots, std::optional(called[i].index));
    const bool isPaired = calledCount == 2 && slot != calledSlots.end();
    const engine::Point point =
        isPaired ? geometry_.placeOnCentreSlot(static_cast<std::size_t>(slot - calledSlots.begin()), 2)
                 : geometry_.placeOnCentreSlot(i, called.size());
    places.push_back({called[i], point, std::nullopt});
  }
  return places;
}

CardSprite& BoardView::spriteOf(const rules::Card& card) {
  laidAside_.erase(card.index);
  return sprites_.try_emplace(card.index, cardLayer_, card, card.index >= builtCards_).first->second;
}

CardSprite* BoardView::findSprite(int cardIndex) {
  const auto found = sprites_.find(cardIndex);
  return found == sprites_.end() || laidAside_.contains(cardIndex) ? nullptr : &found->second;
}

void BoardView::refreshFaces() {
  std::set<int> present;
  for (const Place& place : places()) {
    spriteOf(place.card).show(place.card);
    present.insert(place.card.index);
  }
  for (const rules::Card& card : table_.state().board().selectedDeck()) {
    present.insert(card.index);
  }
  // A card that has left the board, in a word or a swap, goes face down onto the deck in the middle.
  for (auto& [index, sprite] : sprites_) {
    if (present.contains(index) || !laidAside_.insert(index).second) continue;
    const engine::Group& group = sprite.group();
    sprite.setFace(CardSprite::Face::Down);
    group.setPosition(geometry_.stack());
    group.setScale(1);
    group.setRotation(0);
    group.setVisible(true);
    group.toBack();
  }
}

}  // namespace quillori::match
