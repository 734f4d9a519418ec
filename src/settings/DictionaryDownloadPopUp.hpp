#pragma once

#include "app/screens/Settings.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// The flag of the missing dictionary over the darkened lobby. A tap on it leads to the download.
class DictionaryDownloadPopUp : public DictionaryDownload {
 public:
  explicit DictionaryDownloadPopUp(App& app);

  void offer() override;
  void hide() override { scope_.close(); }

 private:
  void download(rules::Language language);

  engine::Scope scope_;
  /// False while it pops in or out.
  bool isReady_ = false;
};

}  // namespace quillori
