#pragma once

#include "match/TableScreen.hpp"

namespace quillori::match {

/// The tutorial, as a screen of the App.
class Tutorial : public TableScreen<TutorialScreen> {
 public:
  using TableScreen::TableScreen;

  /// The lesson always has the first background.
  void show(int background) override;
};

}  // namespace quillori::match
