#pragma once

#include <cstddef>

#include "data/TextRecord.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori {

/// A frame of any height with a title on a ribbon, a scrolling list, and room for things that stay put below
/// the list. It starts hidden.
class ListPanel {
 public:
  /// `index` chooses the ribbon. The panel is centred across `area` and as high.
  ListPanel(const engine::Group& parent, const engine::Box& area, std::size_t index,
            const data::TextRecord& title);

  void setVisible(bool visible) const { root_.setVisible(visible); }
  const engine::ScrollView& list() const { return list_; }
  /// Its origin is the middle of the frame's inner lower edge.
  const engine::Group& footer() const { return footer_; }
  /// Shortens the list by this much, and answers the height that it is left with.
  float leaveRoomBelow(float room) const;

 private:
  engine::Group root_;
  engine::ScrollView list_;
  engine::Group footer_;
  float listHeight_;
};

}  // namespace quillori
