#pragma once

#include "app/HeaderBar.hpp"
#include "data/Constants.hpp"

namespace quillori {

/// What the plain menus have in common: the background, the header bar's group, and the moment after opening
/// in which the bar and the back key do not answer yet. Making one takes the loading overlay down.
class MenuFrame {
 public:
  static constexpr engine::Duration kEntryDelay = data::kShowMenuDelay + std::chrono::milliseconds(200);

  /// The frame supplies the handlers' `accepts`.
  MenuFrame(App& app, engine::Scope& scope, HeaderGroup group, HeaderHandlers handlers,
            engine::Duration entryDelay = kEntryDelay);
  MenuFrame(const MenuFrame&) = delete;
  MenuFrame& operator=(const MenuFrame&) = delete;

  /// The moment after opening has passed, and the bar and the back key answer.
  bool isEntryOver() const { return !entry_.active(); }
  /// Does what the bar's back button does.
  void back() const;

  /// Lies at the origin, and goes when the scope closes.
  const engine::Group root;
  /// The room between the header bar and the foot of the safe area.
  const engine::Box area;

 private:
  std::function<void()> onBack_;
  engine::Task entry_;
};

}  // namespace quillori
