#include "match/panels/Announcements.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
Announcements::Announcements(Table& table) : table_(table) {}

void Announcements::VakuStealCardAnim(std::function<void()> onClosed) { table_.scope.after(0ms, std::move(onClosed)); }
void Announcements::ShowInfoWordPointOppntAnim(std::function<void()> onClosed) { table_.scope.after(0ms, std::move(onClosed)); }
void Announcements::WaitForOppntFinishInfo(std::function<void()> onClosed) { table_.scope.after(0ms, std::move(onClosed)); }
void Announcements::HideInfoWordPointOppntAnim() {}

}  // namespace quillori::match
