#pragma once

#include <algorithm>
#include <cmath>

#include "support/Games.hpp"
#include "support/Journey.hpp"

namespace quillori::test {

/// Until the help pages have risen and come to rest, from when their close button and the back key act.
inline void waitForHelp(Phone& phone) {
  phone.waitFor([&] {
    const engine::Object close = phone.find("btnHelpClose");
    if (!close) return false;
    const engine::Group pages = close.parent().parent();
    return pages.scale().x == 1 && pages.y() == phone.app.metrics.HH;
  });
}

/// The help page on show, counted from 1, once the pages have slid to the one that their row of dots marks.
inline int helpPageShown(Phone& phone) {
  const auto& pages = phone.t().TEXT.HELPPAGE;
  int shown = 0;
  phone.waitFor([&] {
    const engine::Object close = phone.find("btnHelpClose");
    const engine::Object mark = phone.find("obj_page.png");
    if (!close || !mark) return false;
    const engine::Point middle = close.bounds().centre();
    const auto centred = std::ranges::find_if(pages, [&](const auto& page) {
      const engine::Object title = phone.find(page.TITLE[0].text);
      return title && std::abs(title.bounds().centre().x - middle.x) < 1;
    });
    shown = 1 + static_cast<int>(centred - pages.begin());
    const float markX = mark.bounds().centre().x;
    const float markY = mark.bounds().centre().y;
    int marked = 1;
    for (const engine::Object& dot : phone.sight().named("obj_chatbadge.png")) {
      const engine::Point at = dot.bounds().centre();
      if (std::abs(at.y - markY) < 1 && at.x < markX - 1) ++marked;
    }
    return shown == marked;
  });
  return shown;
}

/// Anna, whose lobby is looked at, and her opponents.
class LobbyJourney : public Journey {
 protected:
  Phone& lobbyOf(const Account& account, PhoneOptions options = {}) {
    Phone& phone = phoneOf(account, std::move(options));
    phone.waitForLobby();
    return phone;
  }

  /// Waits until the phone is told of what happens.
  static void listen(Phone& phone) {
    phone.waitFor([&] { return phone.app.isPushTokenSent && phone.network().listening(); });
  }

  /// Drags the page down by its top row.
  static void pull(Phone& phone, float distance) {
    const engine::Point start = phone.locate("btnFreeCoin");
    phone.press(start);
    phone.moveTo(start + engine::Point{0, distance});
  }

  const Account anna = world().newAccount("Anna");
  const Account bo = world().newAccount("Bo");
  const Account cas = world().newAccount("Cas");
};

}  // namespace quillori::test
