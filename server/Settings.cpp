/*
 * Turns a TOML file into a Settings, starting from the structs' defaults and overwriting what the
 * file gives. The file is parsed whole first; then one helper, `read`, looks up each entry and
 * stores it straight into its field, and a table of pointers sends the whole-number limits through
 * that helper and a lower bound. Failures handled here leave as a std::runtime_error that starts
 * with the file's path, so a caller gets complete settings or none. An entry that no line here
 * names is ignored: a new setting needs both its field and its line.
 */
#include "server/Settings.hpp"

#include <stdexcept>

#include <fmt/core.h>
#include <toml++/toml.h>

namespace quillori::server {

Settings readSettings(const std::filesystem::path& file) {
  toml::table table;
  try {
    // A file that cannot be opened ends in the catch below too, since toml++ reports that as a
    // parse_error.
    table = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    throw std::runtime_error(
        fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
  }

  // T is deduced from the field, so the field's type decides what the file may hold. `entry` is a
  // dotted path: "server.house_ad.kind" goes through two tables to reach `kind`.
  const auto read = [&]<typename T>(std::string_view entry, T& setting) {
    const auto node = table.at_path(entry);
    // A missing parent table ends here as well, so a file without [server.house_ad] leaves the
    // whole ad as it was built.
    if (!node) return;
    // Also empty when a whole number does not fit T: 3000000000 for an int is refused below, not
    // cut down.
    const auto value = node.value<T>();
    if (!value) throw std::runtime_error(fmt::format("{}: {} has the wrong type", file.string(), entry));
    setting = *value;
  };

  Settings settings;
  read("dictionary.key", settings.dictionaryKey);
  read("server.maintenance", settings.maintenance);
  read("server.old_version", settings.oldVersion);
  read("server.new_version", settings.newVersion);
  read("server.match_ads", settings.matchAds);
  HouseAd& ad = settings.houseAd;
  read("server.house_ad.kind", ad.kind);
  read("server.house_ad.picture", ad.picture);
  read("server.house_ad.product", ad.product);
  read("server.house_ad.ios_app_id", ad.iosAppId);
  read("server.house_ad.android_package", ad.androidPackage);
  read("server.house_ad.close_x", ad.closeX);
  read("server.house_ad.close_y", ad.closeY);
  read("server.house_ad.from", ad.from);
  read("server.house_ad.until", ad.until);
  // Every limit is a whole number of at least 1.
  Limits& limits = settings.limits;
  PlayerLimits& players = settings.playerLimits;
  // The pointers lead into `settings`, so one loop can fill and check them. chat.characters sits
  // outside both limit structs yet follows the same rule.
  const std::initializer_list<std::pair<std::string_view, int*>> entries = {
      {"server.limits.work_threads", &limits.workThreads},
      {"server.limits.queued_work", &limits.queuedWork},
      {"server.limits.address_burst", &limits.addressBurst},
      {"server.limits.address_refill_seconds", &limits.addressRefillSeconds},
      {"server.limits.address_failure_burst", &limits.addressFailureBurst},
      {"server.limits.address_failure_refill_seconds", &limits.addressFailureRefillSeconds},
      {"server.limits.address_failure_memory_seconds", &limits.addressFailureMemorySeconds},
      {"server.limits.account_burst", &limits.accountBurst},
      {"server.limits.account_refill_seconds", &limits.accountRefillSeconds},
      {"server.limits.recovery_mail_burst", &limits.recoveryMailBurst},
      {"server.limits.recovery_mail_refill_seconds", &limits.recoveryMailRefillSeconds},
      {"server.limits.recovery_codes_per_account", &limits.recoveryCodesPerAccount},
      {"server.limits.connections", &limits.connections},
      {"server.limits.connections_per_address", &limits.connectionsPerAddress},
      {"server.limits.idle_seconds", &limits.idleSeconds},
      {"server.limits.header_seconds", &limits.headerSeconds},
      {"server.limits.transfer_seconds", &limits.transferSeconds},
      {"server.limits.transfer_grace_seconds", &limits.transferGraceSeconds},
      {"server.limits.transfer_floor_kib_per_second", &limits.transferFloorKibPerSecond},
      {"server.limits.in_flight_kib", &limits.inFlightKib},
      {"server.limits.in_flight_per_address_kib", &limits.inFlightPerAddressKib},
      {"server.limits.polls_per_ticket", &limits.pollsPerTicket},
      {"chat.characters", &settings.chatCharacters},
      {"server.player_limits.chat_burst", &players.chatBurst},
      {"server.player_limits.chat_refill_seconds", &players.chatRefillSeconds},
      {"server.player_limits.write_burst", &players.writeBurst},
      {"server.player_limits.write_refill_seconds", &players.writeRefillSeconds},
      {"server.player_limits.room_burst", &players.roomBurst},
      {"server.player_limits.room_refill_seconds", &players.roomRefillSeconds},
      {"server.player_limits.read_burst", &players.readBurst},
      {"server.player_limits.read_refill_seconds", &players.readRefillSeconds},
      {"server.player_limits.answer_minutes", &players.answerMinutes},
      {"server.player_limits.owed_answer_days", &players.owedAnswerDays},
      {"server.player_limits.owed_answers_kept", &players.owedAnswersKept},
      {"server.player_limits.room_answers_kept", &players.roomAnswersKept},
      {"server.player_limits.answer_rooms_kept", &players.answerRoomsKept},
      {"server.player_limits.answer_kib_per_write", &players.answerKibPerWrite},
      {"server.player_limits.recovery_failures_per_day", &players.recoveryFailuresPerDay}};
  for (const auto& [path, limit] : entries) {
    read(path, *limit);
    // Checks a default as much as a value from the file. With queued_work = 0, read() stores 0 and
    // this throws; 1 passes.
    if (*limit < 1) throw std::runtime_error(fmt::format("{}: {} must be at least 1", file.string(), path));
  }
  return settings;
}

}  // namespace quillori::server
