#include "match/powers/SuperCharge.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
SuperCharge::SuperCharge(Table& table) : table_(table) {}

void SuperCharge::ShowSuperChargeAnim(engine::Duration) {}
void SuperCharge::HideSuperChargeAnim() {}
void SuperCharge::refresh() {}

}  // namespace quillori::match
