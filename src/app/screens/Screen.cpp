/*
 * Supplies the default answers to a login renewal and a lost connection, mainly by hiding the text
 * field and restoring it.
 */
#include "app/screens/Screen.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/screens/Economy.hpp"

namespace quillori {

void Screen::prepareForResume() {
  showTextField(false);
}

void Screen::resume() {
  app_.loadingOverlay->hide();
  if (!app_.houseAd->isAdShown()) showTextField(true);
}

void Screen::recover(FromTag) {
  app_.stopWaiting();
  showTextField(true);
}

}  // namespace quillori
