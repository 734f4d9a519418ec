#pragma once

#include <string_view>

#include "app/Widgets.hpp"
#include "engine/Scope.hpp"

namespace quillori::match {

class Table;

/// The table's three refusals. One shows at a time, and a tap anywhere closes it.
class PopUps {
 public:
  explicit PopUps(Table& table);

  void showWordNotFound();
  /// Word of God cannot be used while a wild card lies alone.
  void showNoSpecialAction();
  /// Covers the header too, and leads to the store.
  void showNotEnoughCoin();

 private:
  enum class Closes { OnPress, OnRelease };

  /// Every touch on the shade or the panel closes the pop-up under the id `closeId`. The panel stands `raise`
  /// above the screen's middle.
  void open(const engine::Group& layer, const data::Picture& bar, std::string_view closeId, float shadeAlpha,
            Closes closes, float raise = 0);
  void addCloseButton(const data::ButtonRecord& record, const engine::Placement& at, Label caption);
  void onTouch(engine::Phase phase);
  void close();
  void goToShop();

  Table& table_;
  engine::Scope scope_;
  engine::Group panel_;
  Closes closes_ = Closes::OnRelease;
  bool isClosing_ = false;
};

}  // namespace quillori::match
