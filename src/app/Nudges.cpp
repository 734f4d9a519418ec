/*
 * Writes and reads the short notices that the two screens of an online match exchange through a
 * relay property. Both senders go through send(), which adds the updating player and the time and
 * puts the whole notice under one property name, so a new notice takes the place of the one
 * before. readNudge() is the receiving side and turns that property back into a typed Nudge.
 */
#include "app/Nudges.hpp"

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/screens/NewGame.hpp"
#include "services/Call.hpp"

namespace quillori {
namespace {

constexpr const char* kProperty = "data";

void send(App& app, services::Params notice, std::time_t time, std::function<void()> onAnswered = {}) {
  notice.emplace_back("updater", app.playerId());
  notice.emplace_back("time", formats::formatLocalTime(time, "%Y-%m-%d %H:%M:%S"));
  app.relayConnection->relayClient().setProperty(kProperty, services::objectText(notice),
                                                 std::move(onAnswered));
}

}  // namespace

void sendTurnNotice(App& app, const std::string& opponentId, std::function<void()> onAnswered) {
  send(app, {{"key", "turn"}, {"turn", opponentId}}, app.engine.wallTime(), std::move(onAnswered));
}

void sendChatNotice(App& app, std::time_t time, const std::string& mark) {
  send(app, {{"key", "chat"}, {"sender", app.playerId()}, {"mark", mark}}, time);
}

Nudge readNudge(const services::RelayProperties& changed) {
  const auto data = changed.find(kProperty);
  if (data == changed.end()) return {};
  try {
    const base::Json document = base::parseJson(data->second);
    const base::Field notice(document);
    const std::string key = notice["key"].text();
    if (key == "turn") return TurnNotice{notice["turn"].text(), notice["updater"].text()};
    // A chat notice without a mark is still taken, with an empty one.
    if (key == "chat") return ChatNotice{notice["sender"].text(), notice["mark"].textOr("")};
    // An unknown `key` is passed over like an unreadable text.
    return {};
  } catch (const base::JsonError&) {
    return {};
  }
}

}  // namespace quillori
