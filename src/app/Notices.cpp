/*
 * Turns views and callbacks into alerts on a scope, copying both so that they last until a button
 * is pressed.
 */
#include "app/Notices.hpp"

#include <string>

#include "app/App.hpp"
#include "data/Texts.hpp"

namespace quillori::notices {

void show(App& app, engine::Scope& scope, std::string_view title, std::string_view message,
          std::function<void()> onClose) {
  scope.alert({std::string(title), std::string(message), {app.texts().buttons.ok}, [onClose](int) {
                 if (onClose) onClose();
               }});
}

void askYesNo(App& app, engine::Scope& scope, std::string_view title, std::string_view message,
              std::function<void()> onYes, std::function<void()> onNo) {
  enum Button { kYes, kNo };
  const data::AlertButtons& buttons = app.texts().buttons;
  // Labels and enum share one order, so index 0 is Yes; any other index takes onNo, and an empty
  // callback is skipped.
  scope.alert({std::string(title), std::string(message), {buttons.yes, buttons.no}, [=](int button) {
                 if (const auto& answer = button == kYes ? onYes : onNo) answer();
               }});
}

}  // namespace quillori::notices
