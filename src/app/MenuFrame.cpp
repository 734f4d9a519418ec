/*
 * An empty timer on the menu's scope gates both the bar, through `accepts`, and back().
 */
#include "app/MenuFrame.hpp"

#include "app/App.hpp"
#include "app/Loading.hpp"
#include "app/Widgets.hpp"

namespace quillori {

MenuFrame::MenuFrame(App& app, engine::Scope& scope, HeaderGroup group, HeaderHandlers handlers,
                     engine::Duration entryDelay)
    : root(widgets::createScreen(app, scope)), area(app.headerBar->screenArea()), onBack_(handlers.onBack) {
  if (entryDelay > 0ms) entry_ = scope.after(entryDelay, [] {});
  handlers.accepts = [this] { return isEntryOver(); };
  // onBack_ has its own copy of the back handler, as this moves the handlers into the bar.
  app.headerBar->setGroup(scope, group, std::move(handlers));
  app.loadingOverlay->hide();
}

void MenuFrame::back() const {
  if (isEntryOver()) onBack_();
}

}  // namespace quillori
