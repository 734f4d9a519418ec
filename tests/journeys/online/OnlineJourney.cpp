/*
 * Puts ready-made matches into the test world and works the phones of the people who play them. A
 * match is begun with runningGame and its stored record then overwritten with the sketched room,
 * so it has to be arranged before a phone opens it. From there Contender acts by touch: it taps or
 * drags, and waits on the table's gates, the relay's state or the phone's requests before the next
 * step. MatchJourney's sitDown joins the two halves and seats both players in one room.
 */
#include "journeys/online/OnlineJourney.hpp"

#include "app/screens/NewGame.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "match/panels/Ending.hpp"
#include "rules/Coins.hpp"
#include "rules/RoomJson.hpp"
#include "services/Relay.hpp"

namespace quillori::test {

// The row is named by its object, such as btnYourTurn, or by the text on it, which tells apart
// several matches that wait for the same player.
void Contender::enter(std::string_view row) {
  phone.waitForLobby();
  phone.tap(row);
  waitUntilSeated();
}

// Both waits count: the relay's state shows that news of the other player can arrive, the answers
// that no request from the opening of the table is still out.
void Contender::waitUntilSeated() {
  phone.waitFor([this] { return isListening(); });
  phone.waitForAnswers();
}

// The table is asked first, so away from it this is false whatever the relay's state.
bool Contender::isListening() const {
  return isAtTable() && phone.app.relayConnection->relayClient().state() == services::RelayState::InRoom;
}

// The condition runs again at every look and only while the table is up, so it must bear being
// called many times.
void Contender::waitForRoom(const std::function<bool(const rules::Room&)>& condition) {
  phone.waitFor([&] { return isAtTable() && condition(room()); });
}

void Contender::pullDown() {
  // Halfway between the heights of the two first piles, so the press falls on neither: with piles
  // at 200 and 400 it lands at 300.
  const engine::Point betweenTheRows{40, (pointOf(own(0)).y + pointOf(theirs(0)).y) / 2};
  phone.press(betweenTheRows);
  phone.moveTo(betweenTheRows + engine::Point{0, 100});
  // A pull asks for a refresh only once it has been held for two seconds.
  phone.wait(2100ms);
  phone.release();
}

void Contender::refresh() {
  // Counted before the pull, so that earlier requests cannot pass for this one: after three of
  // them, the wait below is for the fourth.
  const int looks = phone.network().count("getRoomLastmove");
  pullDown();
  // A pull that asked nothing has refreshed nothing, however still the table then is.
  phone.waitForRequests("getRoomLastmove", looks + 1, 0ms);
  // The board is let go as the reload that a changed room needs begins, under the activity indicator.
  phone.waitFor(
      [this] { return table().gates.boardTouches.isOpen() && !phone.engine().activityIndicator(); });
  phone.waitForAnswers();
}

void Contender::waitForNextMatchButton() {
  phone.waitFor("btnGoToNextGame");
  phone.waitFor([this] { return table().gates.tableButtons.isOpen(); });
}

void Contender::waitUntilPowerPanelClosed() {
  phone.waitFor([this] {
    const match::Gates& gates = table().gates;
    // All three have to hold at the same look. A panel that was never opened also counts as out of
    // reach, so call this after the step that opens it.
    return !phone.canReach("btnBarPowerUse") && gates.tableButtons.isOpen() && gates.headerButtons.isOpen();
  });
}

void Contender::swap(int column, bool isSuper) {
  press("btnSwap");
  // When btnSuperSwap is not in sight, the swap goes on without this press.
  if (isSuper && phone.sees("btnSuperSwap")) press("btnSuperSwap");
  mark(column);
  phone.tap("btnOKSwap");
}

void Contender::openChat() {
  // The header's buttons take no tap while their gate is closed, and a lost tap would leave the
  // wait for the chat below unanswered.
  phone.waitFor([this] { return table().gates.headerButtons.isOpen(); });
  phone.tap("bHeaderChat");
  phone.waitForState(GameState::MatchChat);
}

// A test that has to act while the message is still on its way fills the box and taps bSend
// itself, since this waits for the answers.
void Contender::say(std::string_view text) {
  phone.fill("chatBox", text);
  phone.tap("bSend");
  phone.waitForAnswers();
}

// Each part of a bubble with text in it gives a line, and parts without text are passed over. A
// bubble whose id is not ownBubble counts as the other player's.
std::vector<std::string> Contender::bubbles() const {
  std::vector<std::string> lines;
  for (const engine::Object& bubble : engine::ScrollView(phone.find("SVChat").node()).content().children()) {
    for (const engine::Object& part : engine::Group(bubble.node()).children()) {
      const std::string text = engine::Text(part.node()).text();
      if (!text.empty()) lines.push_back((bubble.id() == "ownBubble" ? "me: " : "them: ") + text);
    }
  }
  return lines;
}

std::string Contender::badge() const {
  return engine::Text(phone.find("chatBadge").node()).text();
}

void Contender::collectReward() {
  phone.waitFor("btnEndContinueClick");
  // The button is tapped only once it is at rest, as a tap aimed at a moving one could miss.
  phone.waitUntilStill("btnEndContinueClick");
  phone.tap("btnEndContinueClick");
  phone.waitFor([this] { return table().ending().isEndScreenReady(); });
}

// Asks the services with the phone's own ticket, so it gives the stored balance and not what the
// screen shows.
int Contender::storedCoins(World& world) const {
  return world.call(services::backendCalls::getUserCombinedInfo(phone.app.ticket()))
      .data()["VirtualCurrency"]["DC"]
      .integer();
}

std::vector<Network::Record> Contender::requests(std::string_view action) const {
  // The quotes keep the match to the whole name: "sendChat" in quotes is not found in a longer
  // action that merely begins with it.
  return phone.network().requests(fmt::format("\"{}\"", action));
}

int rewardOf(const rules::Room& room, const std::string& playerId) {
  // Scores of 120 against 95 give this player a lead of 25, a win; asked for the opponent, the
  // same room gives -25, a loss.
  const int lead = room.player(playerId).score - room.opponentOf(playerId).score;
  if (lead == 0) return rules::coins::kOnlineDraw;
  return lead > 0 ? rules::coins::kOnlineWin : rules::coins::kOnlineLoss;
}

Account OnlineJourney::newPlayer(std::string_view name) {
  const Account account = world().newAccount(name);
  world().sql(fmt::format("UPDATE players SET ad_free = 1, backgrounds = 1 WHERE id = '{}'", account.id));
  return account;
}

std::string OnlineJourney::arrange(const Account& first, const Account& second, const RoomSketch& sketch,
                                   const std::function<void(rules::Room&)>& change) {
  // The order of the accounts decides who is to move in the game that is begun, while the sketch
  // below keeps the first account at players[0] either way.
  const std::string id =
      sketch.isPlayersTurn ? runningGame(world(), first, second) : runningGame(world(), second, first);
  const rules::Room dealt = storedRoom(world(), first, id);
  rules::Room room = roomOf(sketch, first.id, second.id);
  room.id = id;
  // The creator, the times and the last action come from the game really begun, so the sketched
  // room still fits it.
  room.creatorId = dealt.creatorId;
  room.started = room.lastMove = dealt.lastMove;
  room.lastAction = dealt.lastAction;
  room.players[0].displayName = first.name;
  room.players[1].displayName = second.name;
  // Runs after everything else is filled in, so a test's change has the last word on the record.
  if (change) change(room);
  // Only the record is replaced; the row's other columns stay as runningGame left them, which is
  // why the turn had to be right from the start.
  world().sql(fmt::format("UPDATE rooms SET record = '{}' WHERE id = '{}'", rules::roomToText(room), id));
  return id;
}

Contender OnlineJourney::launch(const Account& account) {
  Phone& phone = phoneOf(account);
  phone.waitForLobby();
  return Contender(phone);
}

void OnlineJourney::pickBackground(Contender& player, std::size_t background) {
  player.phone.waitForState(GameState::BackgroundSelect);
  player.phone.tap(tileOf(background));
  player.waitUntilSeated();
}

void OnlineJourney::accept(Contender& player) {
  player.phone.tap("btnAccept");
  pickBackground(player, 0);
}

// The phones are still at their splash, so their lobbies will list the match.
void MatchJourney::sitDown(const RoomSketch& sketch, const std::function<void(rules::Room&)>& change) {
  roomId = arrange(annasAccount, bosAccount, sketch, change);
  anna.refusePushes();
  bo.refusePushes();
  // These rows exist only if the sketch has Anna to move, so a sketch for this method must leave
  // the turn with her.
  anna.enter("btnYourTurn");
  bo.enter("btnOpponentTurn");
  anna.waitForTurn();
}

}  // namespace quillori::test
