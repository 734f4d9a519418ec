#pragma once

#include <algorithm>
#include <cmath>

#include "support/Games.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {

/// Until the help pages have risen and come to rest, from when their close button and the back key act.
inline void waitForHelp(Phone& phone) {
  phone.waitFor([&] {
    const engine::Object close = phone.find("btnHelpClose");
    if (!close) return false;
    // The button lies on the book, which lies in the group that rises from below and grows.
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

/// Until a match's table is open and its header and the back key act.
inline void waitForTable(Phone& phone) {
  const TablePlayer player(phone, phone.app);
  phone.waitFor([&] { return player.isAtTable() && player.table().gates.headerButtons.isOpen(); });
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

  /// How many of the phone's polls have been answered: those before the first still open.
  static int answeredPolls(Phone& phone) {
    const auto polls = phone.network().requests("/push/poll");
    return static_cast<int>(
        std::ranges::find_if(polls, [](const Network::Record& poll) { return !poll.reply; }) - polls.begin());
  }

  /// Until a reply to one of the phone's polls after the first `answered` has brought news of this match, or
  /// word that news was lost, and the phone has it.
  static void waitForNews(Phone& phone, const std::string& match, int answered) {
    phone.waitFor([&] {
      const auto polls = phone.network().requests("/push/poll");
      return std::any_of(polls.begin() + std::min<std::ptrdiff_t>(answered, std::ssize(polls)), polls.end(),
                         [&](const Network::Record& poll) {
                           return poll.reply &&
                                  (poll.reply->body.find(match) != std::string::npos ||
                                   poll.reply->body.find(R"("missed":true)") != std::string::npos);
                         });
    });
    phone.waitForAnswers();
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
