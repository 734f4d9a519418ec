#include "app/Notices.hpp"

#include <string>

#include "app/App.hpp"
#include "data/Texts.hpp"

namespace quillori::notices {
namespace {

constexpr int kOk = 1;
constexpr int kNo = 3;
constexpr int kYes = 5;

}  // namespace

void show(App& app, engine::Scope& scope, std::string_view title, std::string_view message,
          std::function<void()> onClose) {
  scope.alert({std::string(title), std::string(message), {app.texts().ERROR_BTN[kOk]}, [onClose](int) {
                 if (onClose) onClose();
               }});
}

void askYesNo(App& app, engine::Scope& scope, std::string_view title, std::string_view message,
              std::function<void()> onYes, std::function<void()> onNo) {
  const data::MessageList& buttons = app.texts().ERROR_BTN;
  scope.alert({std::string(title), std::string(message), {buttons[kYes], buttons[kNo]}, [=](int button) {
                 if (const auto& answer = button == 0 ? onYes : onNo) answer();
               }});
}

}  // namespace quillori::notices
