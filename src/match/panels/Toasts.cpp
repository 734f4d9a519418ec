#include "match/panels/Toasts.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
Toasts::Toasts(Table& table) : table_(table) {}

void Toasts::showSavingInfo(rules::Action) {}
void Toasts::hideSavingInfo() {}

}  // namespace quillori::match
