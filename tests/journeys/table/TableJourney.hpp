#pragma once

#include <regex>

#include "app/HeaderBar.hpp"
#include "engine/core/Node.hpp"
#include "rules/Dictionary.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {

/// Plays on from the sketch in Swedish, as if that dictionary had been downloaded.
inline void startSwedishMatch(Phone& phone, TablePlayer& player, const RoomSketch& sketch) {
  rules::Room room = player.computerRoom(sketch);
  room.language = rules::Language::Swedish;
  const engine::Areas& areas = phone.engine().areas();
  create_symlink(rules::builtDictionaryPath(areas.resources, room.language),
                 areas.documents / rules::dictionaryFileName(room.language));
  player.startComputerMatch(room);
}

/// Until nothing on the player's table holds its buttons back: no pop-up, panel or slide is moving, and no
/// announcement is being read.
inline void waitForTableButtons(Driver& driver, const TablePlayer& player) {
  driver.waitFor([&] { return player.isAtTable() && player.table().gates.tableButtons.isOpen(); });
}

/// A signed-in player who is about to sit down against the computer.
class TableJourney : public Journey {
 protected:
  static constexpr const char* kGate = "writeSinglePlayerLeaderboard";

  std::string ownRow() const { return player.row(match::Side::Own); }
  std::string theirRow() const { return player.row(match::Side::Opponent); }
  std::array<std::string, 3> header() const { return phone.headerInfo(); }
  std::string textOf(std::string_view id) { return engine::Text(phone.find(id).node()).text(); }
  /// What the object, and all that it holds, is painted over with.
  engine::Color paintOf(std::string_view id) { return phone.find(id).node()->color; }

  /// The web-analytics events whose action holds `fragment`, each as "category action label".
  std::vector<std::string> webEvents(std::string_view fragment) const {
    const auto field = [](const std::string& hit, const std::string& name) {
      const std::size_t key = hit.find("&" + name + "=");
      if (key == std::string::npos) return std::string();
      const std::size_t first = key + name.size() + 2;
      static const std::regex kColon("%3A");
      return std::regex_replace(hit.substr(first, hit.find('&', first) - first), kColon, ":");
    };
    std::vector<std::string> events;
    for (const Network::Record& record : phone.network().requests("/collect")) {
      const std::string hit = record.request.url + "&" + record.request.body;
      if (field(hit, "ea").find(fragment) == std::string::npos) continue;
      events.push_back(field(hit, "ec") + " " + field(hit, "ea") + " " + field(hit, "el"));
    }
    return events;
  }

  void waitForTableButtons() { test::waitForTableButtons(phone, player); }

  /// Until the referee's answer to the player's turn is on the table.
  void waitUntilPlayed() {
    const int turns = player.state().me().turnsTaken;
    phone.waitFor([&] { return player.state().me().turnsTaken > turns; }, 60s);
  }

  Phone& phone = guest();
  const data::Texts& t = phone.t();
  TablePlayer player{phone, phone.app};
};

}  // namespace quillori::test
