#include "match/powers/SwapView.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
SwapView::SwapView(Table& table) : table_(table) {}

void SwapView::ShowSwapCards() {}
void SwapView::HideSwapCards() {}
void SwapView::onTurnAccepted() {}

}  // namespace quillori::match
