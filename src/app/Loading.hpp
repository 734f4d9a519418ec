#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "app/Module.hpp"
#include "engine/Scope.hpp"
#include "rules/Level.hpp"

namespace quillori {

struct LoadingOptions {
  /// Shows the progress bar, at 0 to 100.
  std::optional<int> percentage;
  /// Shows that an opponent is being sought, with a button that calls this once.
  std::function<void()> onCancel;
};

/// The overlay that covers everything and takes every touch while the game waits. Showing and hiding may
/// come in any order and any number of times.
class LoadingOverlay : public Module {
 public:
  explicit LoadingOverlay(App& app);

  /// Over an overlay that is up already, the button and the bar stay as they are unless the options name
  /// them.
  void show(LoadingOptions options = {});
  void hide();
  bool isShown() const { return bool(overlay_); }
  /// Goes up at every show, so that a caller can tell whether anyone has asked for the overlay since.
  int showCount() const { return showCount_; }
  /// Only while the bar shows.
  void setLoadingProgress(int percentage);

 private:
  void addProgressBar();
  void addCancelButton(std::function<void()> onCancel);

  engine::Scope scope_;
  engine::Group overlay_;
  engine::Group search_;
  engine::Image fill_;
  engine::Text percentage_;
  int showCount_ = 0;
};

/// Dims the table, and takes every touch, while the computer thinks.
class BotThinking : public Module {
 public:
  explicit BotThinking(App& app);

  void show(rules::Level level, std::string_view botName);
  void hide() { scope_.close(); }

 private:
  engine::Scope scope_;
};

}  // namespace quillori
