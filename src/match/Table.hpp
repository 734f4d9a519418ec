#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/State.hpp"
#include "app/Widgets.hpp"
#include "engine/Scope.hpp"
#include "match/Gate.hpp"
#include "match/Mode.hpp"

namespace quillori::data {
struct ScreenTexts;
}
namespace quillori::rules {
class Dictionary;
}

namespace quillori::match {

class AdsRotation;
class Announcements;
class BoardView;
class BottomBar;
class ColumnEffects;
class Dealer;
class Ending;
class FinishButton;
class Hand;
class LetterGrid;
class Plates;
class PopUps;
class PowerBar;
class PullDown;
class RoomFlow;
class ShieldNotice;
class SuperCharge;
class SwapView;
class Toasts;
class TurnFlow;
class WordCheck;
class WordPanel;

/// The groups that a table is drawn in, from the bottom up. The first three have their origin at the header
/// bar's lower left corner, less the top inset; the last two have theirs at the content area's.
struct TableLayers {
  engine::Group board;
  engine::Group controls;
  /// Above the sheet of Gates::boardTouches, and below the header bar.
  engine::Group panels;
  engine::Group chat;
  /// Above the header bar. Hidden while the store covers the match.
  engine::Group popUps;
};

/// How far Gates::tableButtons holds a table button back in a match; in the lesson it holds back every one.
/// Whatever the gate, a button sounds and acts only where the mode allows it.
enum class Guard {
  /// It sounds on every press, and acts only while the gate is open.
  Action,
  /// While the gate is shut it neither sounds nor acts.
  Press,
  /// It sounds and acts whatever the gate: what it does keeps itself from running twice.
  None,
};

/// One opening of the match table, in any of its modes. It holds the frame, the match and the owners that
/// make up the table, which reach one another through it; see README.md. Closing its scope ends all that any
/// of them has started.
class Table {
 public:
  using ModeMaker = std::function<std::unique_ptr<Mode>(Table&)>;

  struct Opening {
    /// The cards are dealt, where those of a resumed match are laid out.
    bool isNew = false;
    /// The player's id in the room, where it is not the account's.
    std::string playerId;
  };

  /// `onward` outlives the table: it holds what leads from it to the next one.
  Table(engine::Scope& scope, App& app, engine::Scope& onward, const ModeMaker& makeMode);
  ~Table();

  /// Takes the state name and the header bar, and starts the mode.
  void start();
  /// Sets the table up for its first room. A room that was resigned or declined, or whose dictionary cannot
  /// be read, leads back to the lobby instead.
  void afterPrepare(rules::Room room, const Opening& opening);
  bool isSetUp() const { return state_ != nullptr; }

  /// Says who has resigned or declined, the opponent or the player on another device, and then leaves.
  void showRoomStatus(const rules::Room& room);
  /// Lets the player go on after a request failed for want of a connection.
  void noInternet(FromTag from);
  void resetHeader();
  void openStore(StoreChoice choice);
  /// Takes the table down and reloads the lobby, or without a connection shows it as it was.
  void backToLobby(FromTag from = FromTag::None);
  /// Takes the table down and opens nothing.
  void hide();
  /// Reloads the lobby, or without a connection shows it as it was. The table is down already.
  static void openLobby(App& app, FromTag from);

  /// The state name under which this mode's table shows.
  GameState gameState() const;
  const data::ScreenTexts& texts() const;
  /// Whether the control with this id may act now: Gates::tableButtons is open and the mode allows it.
  bool accepts(std::string_view id) const;
  /// A button held back by the gate as `guard` says, and by the mode.
  engine::Button addButton(const engine::Group& parent, const data::ButtonRecord& record,
                           const engine::Placement& at, ButtonUse use, Guard guard = Guard::Action);
  /// A black sheet that covers the screen from any unscaled parent, and takes every touch.
  engine::Object addShade(const engine::Group& parent, float alpha = 0.65F) const;
  /// Every pop-up, panel, offer, picker and banner of the table calls this as it shows: while `cover`
  /// stands in front, until `scope` closes, the back key does what `close` does (its cancel or close
  /// button) and the screen behind does not hear it. In the lesson the key leaves, whatever shows.
  void answerBackKey(engine::Scope& scope, const engine::Object& cover, std::function<void()> close) const;

  Mode& mode() const { return *mode_; }

  // These exist once the table is set up.
  MatchState& state() const { return *state_; }
  const rules::Dictionary& dictionary() const { return *dictionary_; }
  RoomFlow& rooms() const { return *rooms_; }
  TurnFlow& turns() const { return *turns_; }
  BoardView& boardView() const { return *boardView_; }
  Dealer& dealer() const { return *dealer_; }
  Hand& hand() const { return *hand_; }
  ColumnEffects& effects() const { return *effects_; }
  WordCheck& wordCheck() const { return *wordCheck_; }
  LetterGrid& letterGrid() const { return *letterGrid_; }
  PullDown& pullDown() const { return *pullDown_; }
  BottomBar& bottomBar() const { return *bottomBar_; }
  FinishButton& finishButton() const { return *finishButton_; }
  Plates& plates() const { return *plates_; }
  PopUps& popUps() const { return *popUps_; }
  PowerBar& powerBar() const { return *powerBar_; }
  SuperCharge& superCharge() const { return *superCharge_; }
  SwapView& swapView() const { return *swapView_; }
  Announcements& announcements() const { return *announcements_; }
  WordPanel& wordPanel() const { return *wordPanel_; }
  ShieldNotice& shieldNotice() const { return *shieldNotice_; }
  Toasts& toasts() const { return *toasts_; }
  Ending& ending() const { return *ending_; }
  AdsRotation& ads() const { return *ads_; }

  App& app;
  engine::Scope& scope;
  /// For the way from this table to the next, as a rematch takes it once the table is down. It closes
  /// when any table opens, and when the player leaves for the lobby.
  engine::Scope& onward;
  const TableLayers layers;
  Gates gates;

 private:
  void showBackground(int number);
  void makeOwners();
  void uncover();
  void offerDictionary(rules::Language language);

  engine::Image background_;
  /// Keeps the player's hands off until the first lay-out takes over.
  Hold entry_;
  std::unique_ptr<MatchState> state_;
  std::unique_ptr<rules::Dictionary> dictionary_;
  std::unique_ptr<RoomFlow> rooms_;
  std::unique_ptr<TurnFlow> turns_;
  std::unique_ptr<BoardView> boardView_;
  std::unique_ptr<Dealer> dealer_;
  std::unique_ptr<Hand> hand_;
  std::unique_ptr<ColumnEffects> effects_;
  std::unique_ptr<WordCheck> wordCheck_;
  std::unique_ptr<LetterGrid> letterGrid_;
  std::unique_ptr<PullDown> pullDown_;
  std::unique_ptr<BottomBar> bottomBar_;
  std::unique_ptr<FinishButton> finishButton_;
  std::unique_ptr<Plates> plates_;
  std::unique_ptr<PopUps> popUps_;
  std::unique_ptr<PowerBar> powerBar_;
  std::unique_ptr<SuperCharge> superCharge_;
  std::unique_ptr<SwapView> swapView_;
  std::unique_ptr<Announcements> announcements_;
  std::unique_ptr<WordPanel> wordPanel_;
  std::unique_ptr<ShieldNotice> shieldNotice_;
  std::unique_ptr<Toasts> toasts_;
  std::unique_ptr<Ending> ending_;
  std::unique_ptr<AdsRotation> ads_;
  std::unique_ptr<Mode> mode_;
};

}  // namespace quillori::match
