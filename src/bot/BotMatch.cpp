#include "bot/BotMatch.hpp"

#include "app/Loading.hpp"
#include "bot/BotMode.hpp"

namespace quillori::match {

void BotMatch::show(int background) {
  open<BotMode>(background);
}

// The match lives on the device, so there is nothing to fetch.
void BotMatch::manualRefresh() {
  app_.loadingOverlay->setLoadingProgress(100);
  if (table_) table_->scope.after(500ms, [this] { app_.loadingOverlay->hide(); });
}

}  // namespace quillori::match
