#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/Scope.hpp"
#include "engine/widgets/Button.hpp"

namespace quillori {

class App;

struct SheetOptions {
  std::string_view title;
  /// The room between the title and the buttons.
  float height = 100;
  /// The button that goes ahead, with the id "sheetConfirm". Without a caption there is none.
  std::string_view confirm;
  std::function<void()> onConfirm;
  /// For the cancel button, "sheetCancel", and for the back key.
  std::function<void()> onCancel;
  /// The cancel button's caption, when it is not the usual one.
  std::string_view cancel;
};

/// The frame of a dialog that stands in for an outside service, and says so. It is plainer than the game's
/// own panels, covers everything but alerts, and stays until its scope closes, which is left to the handlers.
/// The object is only a handle and need not be kept.
class Sheet {
 public:
  static constexpr float kInnerWidth = 256;
  static constexpr engine::Color kInk = engine::Color::hex(0x1F2A33);
  static constexpr engine::Color kAccent = engine::Color::hex(0x2A68C4);
  static constexpr engine::TextStyle kHeading{.size = 19, .color = kInk, .fitWidth = kInnerWidth};
  static constexpr engine::TextStyle kBody{
      .font = engine::Font::Regular, .size = 15, .color = kInk, .wrapWidth = kInnerWidth, .fitHeight = 60};

  Sheet(engine::Scope& scope, App& app, SheetOptions options);

  /// Its origin is the middle of the upper edge of the room asked for.
  engine::Group body() const { return body_; }
  engine::Button confirmButton() const { return confirm_; }

  /// A button in the sheets' look.
  static engine::Button addButton(const engine::Group& parent, std::string_view caption, engine::Size size,
                                  const engine::Placement& at, std::function<void()> onRelease,
                                  engine::Color face = kAccent);

 private:
  engine::Group body_;
  engine::Button confirm_;
};

/// Keeps what a sheet has "sent" as a new file in the folder "outbox" of the documents area, and a copy of
/// any attachment beside it. False when they cannot be written.
bool writeToOutbox(const App& app, std::string_view kind, std::string_view contents,
                   const std::filesystem::path& attachment = {});

}  // namespace quillori
