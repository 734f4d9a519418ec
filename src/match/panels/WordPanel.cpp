#include "match/panels/WordPanel.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
WordPanel::WordPanel(Table& table) : table_(table) {}

void WordPanel::ShowWordPanelAnim(const std::string&, int, std::function<void()> onClosed) { table_.scope.after(0ms, std::move(onClosed)); }

}  // namespace quillori::match
