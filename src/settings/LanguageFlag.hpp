#pragma once

#include "engine/widgets/Button.hpp"
#include "settings/DictionaryDownloads.hpp"

namespace quillori {

/// A match language's flag, with the ribbon or the progress bar that tells how its dictionary stands.
class LanguageFlag {
 public:
  /// Lays them over a flag of the grid.
  LanguageFlag(const App& app, const engine::Button& flag);

  /// The flag can be tapped when its dictionary is ready or missing, unless it is locked.
  void show(DictionaryStatus status, bool isLocked = false);
  DictionaryStatus::Stage stage() const { return stage_; }

 private:
  void addRibbon(const App& app);
  void addProgressBar();

  engine::Button button_;
  engine::Group downloadNow_;
  engine::Group progress_;
  engine::Image bar_;
  engine::Text percentage_;
  DictionaryStatus::Stage stage_ = DictionaryStatus::Stage::Ready;
};

}  // namespace quillori
