#include "match/panels/Ending.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
Ending::Ending(Table& table) : table_(table) {}

void Ending::ShowQuilloriLetterAnim(std::function<void()> onClosed) { table_.scope.after(0ms, std::move(onClosed)); }
void Ending::CheckResultWhoWin() {}
void Ending::onRecovered() {}
bool Ending::isCelebrating() const { return false; }
bool Ending::isLastEndGameShow() const { return false; }

}  // namespace quillori::match
