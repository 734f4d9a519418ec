#include <set>

#include "base/Random.hpp"
#include "journeys/powers/PowerSteps.hpp"
#include "match/board/BoardView.hpp"
#include "match/board/Hand.hpp"
#include "match/controls/BottomBar.hpp"
#include "support/Journey.hpp"

namespace quillori::test {
namespace {

constexpr int kTouchesPerTurn = 10;

/// What would lead away from the table.
constexpr std::array<std::string_view, 4> kLeftAlone{"bHeaderBack", "bHeaderCoinInGame", "btnGoToShop",
                                                     "btnRightHelp"};
/// What closes the things that random touches can open, the topmost first. A swipe to the last help page
/// asks for a rating.
constexpr std::array<std::string_view, 10> kClosers{
    "sheetCancel",  "btnHideNotEnoughCoin", "btnHideNoSpecialAction", "btnOKWordNotFound",
    "btnHelpClose", "btnQuilClose",         "btnCancelSwap",          "btnNOCharge",
    "btnCloseInfo", "barInfoWordPointOppnt"};

std::multiset<int> cardsOf(const match::Board& board) {
  std::multiset<int> indexes;
  const auto add = [&](const rules::Pile& pile) {
    for (const rules::Card& card : pile) {
      indexes.insert(card.index);
    }
  };
  for (const match::Slot slot : match::kSlots) {
    add(board.pile(slot));
  }
  add(board.calledCards());
  add(board.selectedDeck());
  return indexes;
}

/// Plays whole matches, using a power and fumbling about the table before each proper turn.
class RandomPlay : public Journey, public testing::WithParamInterface<int> {
 protected:
  bool isOver() const { return !player.isAtTable() || !player.room().isOpen(); }

  engine::Point somePile() {
    return player.pointOf(random.pick(match::kSlots)) +
           engine::Point{static_cast<float>(random.real(-25, 25)), static_cast<float>(random.real(-25, 25))};
  }

  void dragSomething() {
    const bool takesCalledCard = !player.state().board().calledCards().empty() &&
                                 phone.canReach(match::Hand::kCentreSlotId) && random.coinFlip();
    phone.press(takesCalledCard ? phone.locate(match::Hand::kCentreSlotId) : somePile());
    phone.moveTo(player.pointOf(own(random.between(0, 2))), 40ms);
    if (random.below(6) == 0) phone.engine().cancelTouch();
    phone.release();
  }

  void tapSomething() {
    const std::vector<Touchable> touchables = phone.touchables();
    if (touchables.empty()) return;
    const Touchable touchable = random.pick(touchables);
    if (std::ranges::count(kLeftAlone, touchable.object.id()) == 0) phone.tap(touchable.point);
  }

  void decline() { phone.answerAlert(static_cast<int>(phone.alert()->buttons.size()) - 1); }

  void fumble() {
    for (int touch = 0; touch < kTouchesPerTurn && !isOver(); ++touch) {
      if (phone.alert()) {
        decline();
      } else if (random.coinFlip()) {
        dragSomething();
      } else {
        tapSomething();
      }
      phone.wait(engine::Duration(random.between(0, 200)));
      if (!isOver()) expectNoCardLostOrDoubled();
    }
  }

  /// A power that has run out is only described.
  void usePower(rules::Power power) {
    player.describe(power);
    if (phone.canReach("btnBarPowerUse")) player.press("btnBarPowerUse");
  }

  /// Always the first single card, and some of the others.
  void swapSomeCards(bool isSuper) {
    player.press("btnSwap");
    if (isSuper) player.press("btnSuperSwap");
    bool isFirst = true;
    for (int column = 0; column < rules::kColumns; ++column) {
      if (player.state().me().row[column].size() != 1) continue;
      if (std::exchange(isFirst, false) || random.coinFlip()) player.mark(column);
    }
    player.press("btnOKSwap");
  }

  /// Uses the four powers and the two swaps in turn, while there are cards enough for a swap.
  void useSomething(int turn) {
    constexpr int kPowers = rules::kPowers.size();
    if (player.state().closedCards() <= 10) return;
    const int choice = (turn + GetParam()) % (kPowers + 2);
    choice < kPowers ? usePower(rules::kPowers[choice]) : swapSomeCards(choice == kPowers);
  }

  /// A legal turn, but a swap where a pass would mean resigning.
  void playTurn() {
    const match::MatchState& state = player.state();
    const bool canSwap =
        state.closedCards() > 10 &&
        std::ranges::any_of(state.me().row, [](const rules::Pile& pile) { return pile.size() == 1; });
    if (state.passesInRow() >= 2 && canSwap) return swapSomeCards(false);
    player.playLegalTurn();
  }

  /// Closes whatever is open and waits for the turn. False when the match is over.
  bool regainTable() {
    for (int step = 0; step < 300; ++step) {
      if (isOver()) return false;
      const auto closer = std::ranges::find_if(kClosers, [this](auto id) { return phone.canReach(id); });
      if (phone.alert()) {
        decline();
      } else if (closer != kClosers.end()) {
        phone.tap(*closer);
      } else if (player.canMove() && player.table().bottomBar().areMainButtonsShown()) {
        return true;
      } else if (player.canMove()) {
        phone.tap("btnTrigger");
      }
      // A step of the watch, which gives up after 75 s: what was tapped has begun to move by the next look.
      phone.wait(250ms);
    }
    ADD_FAILURE() << "The table stays locked.\n" << phone.sight().describe();
    return false;
  }

  void expectNoCardLostOrDoubled() {
    const std::multiset<int> cards = cardsOf(player.state().board());
    EXPECT_EQ(cards, cardsOf(match::Board(player.room(), phone.app.playerId())));
    EXPECT_EQ(std::set(cards.begin(), cards.end()).size(), cards.size());
  }

  void expectTableShowsRoom() {
    EXPECT_EQ(player.row(match::Side::Own), sketchOf(player.state().me().row));
    EXPECT_EQ(player.row(match::Side::Opponent), sketchOf(player.state().opponent().row));
    match::BoardView& view = player.table().boardView();
    const auto places = view.places();
    ASSERT_FALSE(places.empty());
    // The cards that have left the board lie face down on the deck in the middle.
    const std::vector<engine::Object> cards = view.spriteOf(places.front().card).group().parent().children();
    const auto onDeck = std::ranges::count_if(cards, [&](const engine::Object& card) {
      const engine::Image picture(engine::Group(card.node()).children().front().node());
      return card.position() == view.geometry().stack() && picture.picture() == data::TABLE::MIDDLECARD.IMG;
    });
    EXPECT_EQ(cards.size(), places.size() + static_cast<std::size_t>(onDeck));
    for (const auto& place : places) {
      const engine::Group& sprite = view.spriteOf(place.card).group();
      EXPECT_TRUE(sprite.visible() && sprite.position() == place.point && sprite.rotation() == 0)
          << "Card " << place.card.index << " is out of place";
    }
  }

  Phone& phone = guest("Anna", {.seed = static_cast<std::uint64_t>(GetParam())});
  PowerPlayer player{phone};
  base::Random random{static_cast<std::uint64_t>(GetParam())};
};

TEST_P(RandomPlay, KeepsBoardAndRoomTogetherAndNeverStaysLocked) {
  world().sql("UPDATE players SET coins = 100000");
  player.startComputerMatch(rules::kLevels[GetParam() % rules::kLevels.size()]);
  player.press("btnOKCharge");
  int turns = 0;
  for (; regainTable() && !HasFailure(); ++turns) {
    expectTableShowsRoom();
    useSomething(turns);
    if (!regainTable()) break;
    fumble();
    if (!regainTable()) break;
    phone.tap("btnUndo");
    if (!regainTable()) break;
    expectTableShowsRoom();
    playTurn();
    phone.waitForAnswers();
  }
  EXPECT_GE(turns, 6);
  EXPECT_THAT(phone.calls(), testing::IsSupersetOf({"useSuperCharge", "useSuperSwap", "useSpecialPower1"}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Range(1, 13));

}  // namespace
}  // namespace quillori::test
