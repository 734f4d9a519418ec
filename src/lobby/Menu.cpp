/*
 * Builds the buttons and the best score bar of the lobby's page and answers the header bar's taps.
 * The constructor draws the top row and sets the header, while the columns are filled by calls
 * from outside: stack() places a button under a given upper edge and returns the edge for the
 * next. The buttons are all made in addButton(), which lets the page take over a touch that turns
 * into a drag. isHeaderLive holds back the header and the create-game button alike, and a new game
 * starts only after the back-end has agreed.
 */
#include "lobby/Menu.hpp"

#include <cmath>

#include "app/AlertNumbers.hpp"
#include "app/Analytics.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/HeaderBar.hpp"
#include "app/Invitable.hpp"
#include "app/Loading.hpp"
#include "app/Ways.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/Progress.hpp"
#include "app/screens/Settings.hpp"
#include "app/screens/Social.hpp"
#include "data/layout/Lobby.hpp"
#include "rules/Knowledge.hpp"

namespace quillori {
namespace {

using namespace data::LOBBY;
using engine::Group;

constexpr float kGap = 6;
constexpr float kHandOver = 10;
constexpr TextLook kBestTitle{
    .color = {0.28F, 0.28F, 0.28F}, .font = engine::Font::Regular, .embossed = false};
constexpr TextLook kBestValue{.color = engine::kBlack, .embossed = false};

}  // namespace

// Both conditions must hold: once needsHelp is cleared, a player who has watched no tutorial is no
// newcomer either.
bool isNewcomer(const PlayerRecord& player) {
  return player.tutorialsWatched == 0 && player.needsHelp;
}

Menu::Menu(engine::Scope& scope, App& app, const engine::ScrollView& page)
    : scope_(scope), app_(app), page_(page) {
  addTopRow(page.content());
  // Needs the two buttons that addTopRow() has just stored.
  followPremium();
  resetHeader();
}

void Menu::addTopRow(const Group& page) {
  const data::ScreenTexts& t = app_.texts().TEXT;
  const Group row = page.addGroup({.x = app_.metrics.W / 2, .y = 0.75F * BTNFREECOIN.H});
  // Centres an outer button between a middle one of the same width and the screen's edge. With a
  // screen 320 wide and buttons 100 wide it is 50 + 220 / 4 = 105: the button runs from 55 to 155,
  // 5 clear of the middle one and 5 clear of the edge at 160.
  const float side = BTNFREECOIN.W / 2 + (app_.metrics.W - BTNFREECOIN.W) / 4;

  addButton(row, BTNFREECOIN, {-side, 0}, {t.BTNFREECOIN, [this] {
                                             app_.lobby->hide();
                                             app_.earnCoin->show();
                                           }});
  upgradeButton_ =
      addButton(row, BTNUPGRADE, {}, {t.BTNPREMIUM, [this] { app_.offers->showPremiumGoldOffer(); }});
  // Lies in the same place as the upgrade button and has no action of its own; followPremium()
  // shows one of the two.
  premiumButton_ = addButton(row, BTNPREMIUM, {}, {.caption = t.BTNALREADYPREMIUM, .silent = true});
  addButton(row, BTNCOOLSTUFF, {side, 0}, {t.BTNMENUSHOP, [this] { openStore(StoreChoice::None); }});
}

void Menu::followPremium() {
  upgradeButton_.setVisible(!app_.entitlements.isPremium);
  premiumButton_.setVisible(app_.entitlements.isPremium);
}

void Menu::resetHeader() {
  // The handlers below hold a copy, since this local is gone by the time a tap comes.
  const auto leave = [this] {
    app_.lobby->hide();
    app_.loadingOverlay->show();
  };
  // `accepts` reads isHeaderLive when it is called, so locking or freeing the header needs no new
  // call of setGroup().
  app_.headerBar->setGroup(scope_, HeaderGroup::Lobby,
                           {.accepts = [this] { return isHeaderLive; },
                            .onNewGame = [this] { askForNewGame(); },
                            .onNewGameTouched = [this] { forgetFirstRunHelp(); },
                            .onCoins = [this] { openStore(StoreChoice::Coin); },
                            .onStatistics =
                                [this, leave] {
                                  leave();
                                  app_.navigator().detour(GameState::Lobby);
                                  app_.statistics->show();
                                },
                            .onAchievements =
                                [this, leave] {
                                  leave();
                                  app_.achievements->show();
                                }});
}

float Menu::addTutorialButton(const Group& column, float top) {
  return stack(column, BTNTUTORIAL, top, {app_.texts().TEXT.BTNTUTORIAL, [this] { openTutorial(app_); }});
}

float Menu::addSinglePlayerButton(const Group& column, float top) {
  return stack(column, BTNSINGLEPLAYER, top,
               {app_.texts().TEXT.BTNSINGLEPLAYER, [this] { openSinglePlayer(); }});
}

float Menu::addCreateGameButton(const Group& column, float top) {
  return stack(column, BTNCREATEGAME, top,
               {.caption = app_.texts().TEXT.BTNCREATENEWGAME,
                .onRelease = [this] { askForNewGame(); },
                .accepts = [this] { return isHeaderLive; },
                .onTouch =
                    [this](const engine::Touch& touch) {
                      // Acts as the finger comes down, as the header's own new-game button does on
                      // touch. While the header is locked the mark for first-run help stays.
                      if (touch.phase == engine::Phase::Began && isHeaderLive) forgetFirstRunHelp();
                    }});
}

void Menu::addShareButtons(const Group& column, float y) {
  const data::ScreenTexts& t = app_.texts().TEXT;
  const float side = 0.265F * BOXCOMPLETEGAME.W;
  addButton(column, BTNSHAREMICROBLOG, {-side, y},
            {t.RIBBONMICROBLOG, [this] { app_.sharing->shareGameOnMicroblog(); }});
  addButton(column, BTNSOCIALLIKE, {side, y},
            {t.RIBBONLIKE, [this] { app_.sharing->shareGameOnSocialNetwork(); }});
}

void Menu::createBottomBarView(const Group& column, float top, const RoomLists::Statistic& statistic) {
  const data::ScreenTexts& t = app_.texts().TEXT;
  if (!app_.player.hasRated) {
    // Without this button `top` stays as it came, and the bar and the settings button move up into
    // its place.
    top = stack(column, BTNRATEUS, top, {t.BTNRATEUS, [this] { app_.sharing->rateGame(); }});
  }
  // The bar is no button, so the sums of stack() are done by hand: its middle here, and the edge
  // below it in the next call.
  addBestScores(column.addGroup({.y = top + BARBESTSCORE.H / 2}), statistic);
  stack(column, BTNSETTING, top + BARBESTSCORE.H + kGap, {t.BTNSETTING, [this] {
                                                            app_.lobby->hide();
                                                            app_.navigator().detour(GameState::Lobby);
                                                            app_.settingsMenu->show();
                                                          }});
}

void Menu::addBestScores(const Group& bar, const RoomLists::Statistic& statistic) {
  const data::ScreenTexts& t = app_.texts().TEXT;
  // The order must match BESTLONGEST, whose titles and widths are picked by the same index: the
  // score first, then the longest word, or a dash if there is none.
  const std::array values{
      std::to_string(statistic.score) + t.LASTACTION.points,
      statistic.word.empty() ? "-" : "''" + formats::shortenName(statistic.word, 16) + "''"};

  widgets::createImage(bar, BARBESTSCORE);
  for (std::size_t line = 0; line < values.size(); ++line) {
    const auto& [title, valueWidth] = t.BESTLONGEST[line];
    const float y = line == 0 ? -12 : 10;
    data::TextRecord value = values[line];
    value.size = title.size + 2;
    value.width = valueWidth;
    // The title is anchored by its right end at -14 and the value by its left end at -6, which
    // keeps 8 free between them however long the words are.
    widgets::createText(bar, title, {.x = -14, .y = y, .anchor = engine::kRight}, kBestTitle);
    widgets::createText(bar, value, {.x = -6, .y = y, .anchor = engine::kLeft}, kBestValue);
  }
}

engine::Button Menu::addButton(const Group& parent, const data::ButtonRecord& record, engine::Point at,
                               ButtonUse use) {
  // Taken out so that createButton() gets no caption; the words are drawn below, moved right by a
  // third of the height. On a button 48 high that is 16.
  const Label caption = std::exchange(use.caption, {});
  // A finger that slips further than this off where it pressed, in either direction, is the page's, and the
  // button does not act.
  use.onTouch = [page = page_, next = std::move(use.onTouch)](const engine::Touch& touch) {
    // The button's own listener goes first and so sees the touch that is about to pass to the page
    // as well.
    if (next) next(touch);
    const engine::Point travel = touch.travel();
    // The larger of the two distances counts, not their sum: 8 across and 9 down stays with the
    // button, 11 down goes to the page.
    if (touch.phase == engine::Phase::Moved && std::max(std::abs(travel.x), std::abs(travel.y)) > kHandOver) {
      page.takeFocus();
    }
  };
  const engine::Button button =
      widgets::createButton(app_, parent, record, {.x = at.x, .y = at.y}, std::move(use));
  // Each of these has an icon at its left end.
  widgets::createLines(button, caption, {.x = record.H / 3, .y = -2});
  return button;
}

// Buttons are placed by their middle but stacked by their upper edge. With `top` at 100 and a
// height of 40 the middle lies at 120, and 146 is returned for the next.
float Menu::stack(const Group& column, const data::ButtonRecord& record, float top, ButtonUse use) {
  addButton(column, record, {0, top + record.H / 2}, std::move(use));
  return top + record.H + kGap;
}

void Menu::openStore(StoreChoice choice) {
  app_.lobby->hide();
  // No match lies under this store.
  app_.navigator().detour(GameState::None);
  app_.store->show(choice);
}

void Menu::openSinglePlayer() {
  // The computer's word tables are made and seeded here, once, rather than at the start of a match.
  rules::Knowledge(app_.engine.areas().documents, app_.engine.areas().resources).prepare();
  app_.analytics->report("general:btnSinglePlayer");
  app_.lobby->hide();
  // Replaces the way to CreateGame that Lobby::show() sets at each showing, so the language chosen
  // next leads to a game against the computer.
  app_.navigator().leadMatchLanguageTo(AfterMatchLanguage::SinglePlayer);
  app_.matchLanguage->show();
}

void Menu::forgetFirstRunHelp() {
  app_.player.needsHelp = false;
}

void Menu::askForNewGame() {
  app_.navigator().leadMatchLanguageTo(AfterMatchLanguage::CreateGame);
  // The lobby stays on show until the reply has come; only a yes hides it.
  checkOwnInvitable(app_, scope_, alertNumbers::kLobbyNewGamePause, {.number = alertNumbers::kLobbyNewGame},
                    [this](const services::Reply& reply) { startNewGameIfInvitable(reply.results()); });
}

void Menu::startNewGameIfInvitable(const base::Field& results) {
  const Invitable answer = readOwnInvitable(results);
  // fail() throws, so an unknown answer never reaches the refusals below.
  if (answer == Invitable::Unknown) results["playerInvitable"].fail("is not a known answer");
  if (answer != Invitable::Yes) {
    // The lobby was not hidden, so after a refusal only the overlay has to go before the reason is
    // given.
    app_.loadingOverlay->hide();
    return explainRefusal(app_, scope_, answer);
  }
  app_.turnQueue.playing.reset();
  app_.lobby->hide();
  app_.matchLanguage->show();
}

}  // namespace quillori
