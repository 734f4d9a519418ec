#include "server/Settings.hpp"

#include <stdexcept>

#include <fmt/core.h>
#include <toml++/toml.h>

namespace quillori::server {

Settings readSettings(const std::filesystem::path& file) {
  toml::table table;
  try {
    table = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    throw std::runtime_error(
        fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
  }

  const auto read = [&]<typename T>(std::string_view entry, T& setting) {
    const auto node = table.at_path(entry);
    if (!node) return;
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
  Limits& limits = settings.limits;
  const std::initializer_list<std::pair<std::string_view, int*>> entries = {
      {"work_threads", &limits.workThreads},
      {"queued_work", &limits.queuedWork},
      {"address_burst", &limits.addressBurst},
      {"address_refill_seconds", &limits.addressRefillSeconds},
      {"account_burst", &limits.accountBurst},
      {"account_refill_seconds", &limits.accountRefillSeconds},
      {"connections", &limits.connections},
      {"connections_per_address", &limits.connectionsPerAddress},
      {"idle_seconds", &limits.idleSeconds},
      {"header_seconds", &limits.headerSeconds},
      {"transfer_seconds", &limits.transferSeconds},
      {"polls_per_ticket", &limits.pollsPerTicket}};
  for (const auto& [entry, limit] : entries) {
    const auto path = fmt::format("server.limits.{}", entry);
    read(path, *limit);
    if (*limit < 1) throw std::runtime_error(fmt::format("{}: {} must be at least 1", file.string(), path));
  }
  read("chat.characters", settings.chatCharacters);
  PlayerLimits& players = settings.playerLimits;
  read("server.player_limits.chat_burst", players.chatBurst);
  read("server.player_limits.chat_refill_seconds", players.chatRefillSeconds);
  read("server.player_limits.write_burst", players.writeBurst);
  read("server.player_limits.write_refill_seconds", players.writeRefillSeconds);
  read("server.player_limits.room_burst", players.roomBurst);
  read("server.player_limits.room_refill_seconds", players.roomRefillSeconds);
  read("server.player_limits.answer_minutes", players.answerMinutes);
  read("server.player_limits.recovery_failures_per_day", players.recoveryFailuresPerDay);
  for (const auto& [entry, value] :
       {std::pair{"chat.characters", settings.chatCharacters},
        {"server.player_limits.chat_burst", players.chatBurst},
        {"server.player_limits.chat_refill_seconds", players.chatRefillSeconds},
        {"server.player_limits.write_burst", players.writeBurst},
        {"server.player_limits.write_refill_seconds", players.writeRefillSeconds},
        {"server.player_limits.room_burst", players.roomBurst},
        {"server.player_limits.room_refill_seconds", players.roomRefillSeconds},
        {"server.player_limits.answer_minutes", players.answerMinutes}}) {
    if (value < 1) throw std::runtime_error(fmt::format("{}: {} must be at least 1", file.string(), entry));
  }
  return settings;
}

}  // namespace quillori::server
