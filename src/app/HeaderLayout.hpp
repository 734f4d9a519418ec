#pragma once

#include <array>
#include <optional>

#include "app/HeaderBar.hpp"
#include "data/Records.hpp"
#include "engine/widgets/Button.hpp"

namespace quillori {

/// The objects of one showing of the header bar, and how each group arranges them. Only HeaderBar uses it.
class HeaderLayout {
 public:
  /// `handlers` is read at every touch.
  HeaderLayout(engine::Scope& scope, App& app, const HeaderHandlers& handlers);

  void prepareForGroup(HeaderGroup group);
  void showTitle(data::HEADERBAR::Title title);
  /// Words the captions, the title and the placeholder in the current language.
  void reword();

  void showCoins(int coins) const;
  void flyCoin(engine::Point from);
  void hideFlyingCoin() const { coinLayer_.setVisible(false); }

  /// The lines that are not empty stand one above the other. `firstScale` shrinks the first.
  void showInfo(const std::array<std::string_view, 3>& lines, float firstScale) const;

  void showSearchField(bool shown) const;
  void showBadge(int count) const;
  void hideBadge() const;

  const engine::Button& back() const { return back_; }
  const engine::Button& send() const { return send_; }
  const engine::TextField& searchField() const { return searchField_; }
  const engine::TextField& chatBox() const { return chatBox_; }

 private:
  engine::Button addButton(const data::ButtonRecord& record, float x,
                           std::function<void()> HeaderHandlers::*handler,
                           std::function<void()> HeaderHandlers::*onTouched = nullptr);
  void addLobbyElements();
  void addMatchElements();
  void addChatBox();
  void addSearch();
  void showCounter(const engine::Object& counter) const;

  App& app_;
  const HeaderHandlers& handlers_;
  engine::Group root_;
  /// Holds what the groups show and hide, around the line on which the buttons stand.
  engine::Group row_;
  std::optional<HeaderGroup> group_;
  std::optional<data::HEADERBAR::Title> title_;

  engine::Button back_;
  engine::Group titleBar_;
  /// The bar under the title's lines.
  engine::Image titleImage_;
  engine::Button newGame_;
  engine::Group newGameCaption_;
  engine::Button statistics_;
  engine::Button achievements_;
  engine::Button lobbyCounter_;
  engine::Button matchCounter_;
  engine::Image storeCounter_;
  engine::Text coinText_;
  engine::Group coinLayer_;
  engine::Group infoBox_;
  std::array<engine::Text, 3> infoLines_;
  engine::Button chat_;
  engine::Group badge_;
  engine::Text badgeCount_;
  engine::Button send_;
  engine::Group sendCaption_;
  engine::TextField chatBox_;
  engine::Button search_;
  engine::TextField searchField_;
};

}  // namespace quillori
