/*
 * Builds one match table, connects its owners with the mode, and takes it down again. The
 * constructor makes the frame and the mode, start() has the mode get a room, and afterPrepare()
 * turns that room into the match state and the owners. Until then isSetUp() is false and the
 * owners are null, so code that may run early, such as noInternet() and hide(), asks it first.
 * Buttons go through addButton(), which puts the gate and the mode between a touch and its action.
 */
#include "match/Table.hpp"

#include "app/App.hpp"
#include "app/DictionaryFile.hpp"
#include "app/Formats.hpp"
#include "app/HeaderBar.hpp"
#include "app/Lifecycle.hpp"
#include "app/Loading.hpp"
#include "app/Notices.hpp"
#include "app/SoundEffects.hpp"
#include "app/screens/Economy.hpp"
#include "app/screens/Lobby.hpp"
#include "app/screens/NewGame.hpp"
#include "app/screens/Progress.hpp"
#include "app/screens/Settings.hpp"
#include "data/Texts.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/ColumnEffects.hpp"
#include "match/board/Dealer.hpp"
#include "match/board/Hand.hpp"
#include "match/board/LetterGrid.hpp"
#include "match/board/PullDown.hpp"
#include "match/board/WordCheck.hpp"
#include "match/controls/BottomBar.hpp"
#include "match/controls/FinishButton.hpp"
#include "match/controls/Plates.hpp"
#include "match/controls/PopUps.hpp"
#include "match/flow/RoomFlow.hpp"
#include "match/flow/TurnFlow.hpp"
#include "match/panels/AdsRotation.hpp"
#include "match/panels/Announcements.hpp"
#include "match/panels/Ending.hpp"
#include "match/panels/ShieldNotice.hpp"
#include "match/panels/Toasts.hpp"
#include "match/panels/WordPanel.hpp"
#include "match/powers/PowerBar.hpp"
#include "match/powers/SuperCharge.hpp"
#include "match/powers/SwapView.hpp"
#include "rules/Dictionary.hpp"

namespace quillori::match {

namespace {

// The first three groups start below the header: with a header of 120 and a top inset of 40 their
// y is 80. A braced list is evaluated from left to right, so the groups are added in the order in
// which TableLayers declares them.
TableLayers makeLayers(engine::Scope& scope, const App& app) {
  const engine::Group screen = scope.group(app.layers.screens);
  const engine::Placement belowHeader{.y = app.headerBar->getHeight() - app.metrics.topInset};
  return {screen.addGroup(belowHeader), screen.addGroup(belowHeader), screen.addGroup(belowHeader),
          screen.addGroup(), scope.group(app.layers.popUps)};
}

/// Null when the file is missing or damaged.
std::unique_ptr<rules::Dictionary> openDictionary(const App& app, rules::Language language) {
  const auto file = dictionaryFile(app, language);
  if (!file) return nullptr;
  try {
    auto dictionary = std::make_unique<rules::Dictionary>(*file, app.dictionaryKey);
    // SQLite finds out that a file is no database only when it is first read.
    dictionary->contains("QUILL");
    return dictionary;
  } catch (const rules::DictionaryError& error) {
    // A damaged file is logged and then counts as a missing one, so afterPrepare() offers the
    // download in both cases.
    app.engine.log(error.what());
    return nullptr;
  }
}

}  // namespace

// The mode is made last, so makeMode finds the layers, the gates and a background, but no match
// state and no owners; mode() must not be used before it returns.
Table::Table(engine::Scope& scope, App& app, engine::Scope& onward, const ModeMaker& makeMode)
    : app(app), scope(scope), onward(onward), layers(makeLayers(scope, app)) {
  showBackground(0);
  const engine::Object sheet = addShade(layers.panels, data::kTouchAlpha);
  sheet.setId("disableGameRect1");
  // This replaces the default gate, which has no cover, and must come before hold(): assigning a
  // new gate afterwards would forget the hold and leave the sheet hidden.
  gates.boardTouches = Gate(sheet);
  entry_ = gates.boardTouches.hold();
  mode_ = makeMode(*this);
}

// Defined here, where the owners' types are complete, as unique_ptr needs in order to delete them.
// Members go in reverse order of declaration: the mode first, then the owners from last to first,
// then the dictionary and the state.
Table::~Table() = default;

void Table::start() {
  app.navigator().enter(gameState());
  resetHeader();
  app.headerBar->setCoins(app.player.coins);
  app.headerBar->setInfo("");
  mode_->start();
}

void Table::afterPrepare(rules::Room room, const Opening& opening) {
  if (room.resigned || room.rejected) return showRoomStatus(room);
  dictionary_ = openDictionary(app, room.language);
  if (!dictionary_) return offerDictionary(room.language);

  // Copied before the next statement moves the room away; the other way round, app.room would get
  // a moved-from room.
  app.room = room;
  state_ = std::make_unique<MatchState>(std::move(room),
                                        opening.playerId.empty() ? app.playerId() : opening.playerId);
  showBackground(state_->me().background);
  makeOwners();
  uncover();
  rooms_->open(opening.isNew);
  // Let go only after open() has had its chance to take a hold of its own. Holds overlap, so the
  // sheet then stays up without a gap in which a touch could reach the board.
  entry_.reset();
}

// An owner's constructor may use those that are made before it.
void Table::makeOwners() {
  rooms_ = std::make_unique<RoomFlow>(*this);
  turns_ = std::make_unique<TurnFlow>(*this);
  boardView_ = std::make_unique<BoardView>(*this);
  dealer_ = std::make_unique<Dealer>(*this);
  hand_ = std::make_unique<Hand>(*this);
  effects_ = std::make_unique<ColumnEffects>(*this);
  wordCheck_ = std::make_unique<WordCheck>(*this);
  letterGrid_ = std::make_unique<LetterGrid>(*this);
  // Takes the background, so showBackground() has to run before makeOwners().
  pullDown_ = std::make_unique<PullDown>(*this, background_);
  bottomBar_ = std::make_unique<BottomBar>(*this);
  finishButton_ = std::make_unique<FinishButton>(*this);
  plates_ = std::make_unique<Plates>(*this);
  popUps_ = std::make_unique<PopUps>(*this);
  powerBar_ = std::make_unique<PowerBar>(*this);
  superCharge_ = std::make_unique<SuperCharge>(*this);
  swapView_ = std::make_unique<SwapView>(*this);
  announcements_ = std::make_unique<Announcements>(*this);
  wordPanel_ = std::make_unique<WordPanel>(*this);
  shieldNotice_ = std::make_unique<ShieldNotice>(*this);
  toasts_ = std::make_unique<Toasts>(*this);
  ending_ = std::make_unique<Ending>(*this);
  ads_ = std::make_unique<AdsRotation>(*this);
}

void Table::showBackground(int number) {
  const auto& pictures = data::TABLE::BG.on(app.metrics.isNotched);
  // A number outside the list falls back to the first picture: of five, 4 gives the last, while 5
  // and -1 both give number 0.
  const data::Picture picture = pictures[number >= 0 && number < std::ssize(pictures) ? number : 0];
  background_.remove();
  background_ = widgets::createBackground(app, layers.board, picture);
  // Takes the layer's own offset off again: in a layer at y 80, a picture meant for 0 goes to -80
  // and so lands at 0 on the screen.
  background_.setY(background_.y() - layers.board.y());
  background_.setId("BG");
}

/// Takes away whatever covered the table while its room was on the way.
void Table::uncover() {
  app.stopWaiting();
  app.matchIntro->hide();
}

void Table::offerDictionary(rules::Language language) {
  app.player.selection.language = language;
  backToLobby();
  app.dictionaryDownload->offer();
}

void Table::showRoomStatus(const rules::Room& room) {
  const data::Texts& t = app.texts();
  // The one who quit is the one not to move: the player too, on another device.
  const bool isOwnDoing = room.playerToMove != app.playerId();
  // If the opponent is to move and the room is resigned, the player reads YOURESIGNED; if the
  // player is to move and it is declined, the opponent's short name comes before opponentDeclined.
  // Resigned wins should both flags be set.
  const std::string message =
      isOwnDoing ? (room.resigned ? t.TEXT.YOURESIGNED : t.TEXT.YOUDECLINED)
                 : Plates::shortName(room.opponentOf(app.playerId())) +
                       (room.resigned ? t.messages.opponentResigned : t.messages.opponentDeclined);
  app.engine.setActivityIndicator(false);
  // Needed again for a table that was already set up, whose entry_ was let go in afterPrepare().
  // Nothing here releases it, as the notice only leads to the lobby.
  entry_ = gates.boardTouches.hold();
  notices::show(app, scope, t.titles.gameName, message, [this] { backToLobby(); });
}

void Table::noInternet(FromTag from) {
  // Without a match there is no turn to give back and nothing to go on with, so the lobby is the
  // only way.
  if (!isSetUp()) return backToLobby(FromTag::NoInternetConnection);
  app.stopWaiting();
  // Gives the finish button back too.
  turns_->giveUp();
  if (from == FromTag::None || from == FromTag::NoInternetConnection) swapView_->hideSwapCards();
  // The computer was held up on its way to its turn.
  if (from == FromTag::BotTurn && !state_->isPlayersTurn()) mode_->onOpponentsTurn();
  ending_->onRecovered();
}

void Table::resetHeader() {
  // The header works before the owners exist, hence the question to isSetUp() first. The callbacks
  // capture this lambda by value, because they outlive this call.
  const auto isCelebrating = [this] { return isSetUp() && ending_->isCelebrating(); };
  layers.popUps.setVisible(true);
  app.headerBar->setGroup(scope, mode_->traits().header,
                          {.accepts = [this] { return gates.headerButtons.isOpen(); },
                           .onBack =
                               [this, isCelebrating] {
                                 // Back is held only when all three agree: the mode wants it held,
                                 // the celebration is running and the end screen is not ready yet.
                                 if (!mode_->traits().isBackHeldWhileCelebrating || !isCelebrating() ||
                                     ending_->isEndScreenReady())
                                   mode_->onBack();
                               },
                           .onCoins =
                               [this, isCelebrating] {
                                 if (isCelebrating() || !mode_->allows("bHeaderCoinInGame")) return;
                                 openStore(mode_->traits().store);
                               },
                           .onChat = [this] { mode_->onChat(); }});
}

void Table::openStore(StoreChoice choice) {
  layers.popUps.setVisible(false);
  app.navigator().detour(gameState());
  app.store->show(choice);
}

void Table::backToLobby(FromTag from) {
  // The alert that leads here may have come up over the store, whose way back ends with the match.
  if (app.navigator().state() == GameState::Store) {
    app.store->hide();
    app.navigator().detour(GameState::None);
  }
  uncover();
  app.loadingOverlay->show();
  // gameState() is still asked after this has closed the scope, so the mode must outlive the
  // closing.
  hide();
  app.navigator().moveTo(gameState());
  openLobby(app, from);
}

void Table::openLobby(App& app, FromTag from) {
  app.room.reset();
  if (from == FromTag::NoInternetConnection) {
    // backToLobby() has put the overlay up, and with no load to wait for it is taken down here.
    app.loadingOverlay->hide();
    app.lobby->show();
  } else {
    app.lobby->loadLobby();
  }
}

void Table::hide() {
  // The mode hears of the end while the scope is still open and the owners can still be used;
  // closing the scope comes last.
  mode_->onClose();
  // Whatever the match counted goes to the services as the table closes, however the match ended or was left.
  if (isSetUp()) app.achievementChecks->sendCounters();
  app.engine.setActivityIndicator(false);
  app.headerBar->hideFlyingCoin();
  scope.close();
}

GameState Table::gameState() const {
  return mode_->traits().state;
}

const data::ScreenTexts& Table::texts() const {
  return app.texts().TEXT;
}

bool Table::accepts(std::string_view id) const {
  return gates.tableButtons.isOpen() && mode_->allows(id);
}

engine::Button Table::addButton(const engine::Group& parent, const data::ButtonRecord& record,
                                const engine::Placement& at, ButtonUse use, Guard guard) {
  // A string of its own, since the callbacks below keep the id after this call has returned. An id
  // in the placement wins over the record's, so one record can serve several buttons.
  const std::string id(at.id.empty() ? record.ID : at.id);
  // The lesson leads from one control to the next, and holds each of them back while anything moves.
  if (mode_->traits().isLesson) guard = Guard::Press;
  const auto acts = [this, guard] { return guard == Guard::None || gates.tableButtons.isOpen(); };
  const auto sounds = [this, guard] { return guard != Guard::Press || gates.tableButtons.isOpen(); };
  // The gate and the mode are asked whenever this is called, not once now, so a button follows
  // them as they change.
  use.accepts = [this, id, acts] { return mode_->allows(id) && acts(); };
  // The press sound is the table's to play, as the gate may let a button sound where it may not act.
  use.onTouch = [this, id, acts, sounds, silent = std::exchange(use.silent, true),
                 next = std::move(use.onTouch)](const engine::Touch& touch) {
    // Sound and mode are dealt with once per press, at its start. With the gate shut, a
    // Guard::Action button still sounds here but the mode gets no onPressed(); a press that the
    // mode refuses makes no sound at all.
    if (touch.phase == engine::Phase::Began) {
      if (!mode_->allows(id)) {
        mode_->onRefused(id);
      } else {
        if (!silent && sounds()) app.soundEffects->play(SoundEffects::kPressButton);
        if (acts()) mode_->onPressed(id);
      }
    }
    // The caller's handler gets the touch in each phase, even when the press was refused above.
    if (next) next(touch);
  };
  // An empty action is left empty: wrapped, it would throw std::bad_function_call when called.
  if (use.onRelease) {
    use.onRelease = [this, id, act = std::move(use.onRelease)] {
      // The mode is told before the action runs, and so finds the table as it was when the button
      // was released.
      mode_->onUsed(id);
      act();
    };
  }
  return widgets::createButton(app, parent, record, at, std::move(use));
}

engine::Object Table::addShade(const engine::Group& parent, float alpha) const {
  const engine::Object shade = widgets::createShade(app, parent, alpha);
  // Turns the shade's position into the parent's terms, so that a parent set below the header does
  // not shift the sheet off the top or bottom of the screen.
  shade.setPosition(parent.toLocal(shade.position()));
  return shade;
}

void Table::answerBackKey(engine::Scope& scope, const engine::Object& cover,
                          std::function<void()> close) const {
  // The lesson still registers the cover, but with an empty action in place of the caller's, so
  // the key does not close it.
  if (mode().traits().isLesson) close = {};
  app.lifecycle->answerBackKey(scope, cover, std::move(close));
}

}  // namespace quillori::match
