#include "match/panels/ShieldNotice.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
ShieldNotice::ShieldNotice(Table& table) : table_(table) {}

void ShieldNotice::ShowNotifBarShieldOfGod() {}
void ShieldNotice::ShowInfoOppntUseShield(Slot) {}
void ShieldNotice::checkShieldOfGodIcon() {}

}  // namespace quillori::match
