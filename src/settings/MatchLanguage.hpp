#pragma once

#include "app/screens/Settings.hpp"
#include "engine/Showing.hpp"
#include "settings/DictionaryDownloads.hpp"

namespace quillori {

/// The flags of the nine match languages. It is also where dictionaries are downloaded, which goes on after
/// the player has left.
class MatchLanguage : public MatchLanguageScreen {
 public:
  explicit MatchLanguage(App& app);

  void show() override;
  void showDownload() override;
  void hide() override;
  void backKey() override;

 private:
  class View;
  DictionaryDownloads downloads_;
  engine::Showing<View> view_;
};

}  // namespace quillori
