#include "match/powers/PowerBar.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
PowerBar::PowerBar(Table& table) : table_(table) {}

void PowerBar::refresh() {}
void PowerBar::CloseShieldEtcView() {}

}  // namespace quillori::match
