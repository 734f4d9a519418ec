#include <set>

#include "match/board/BoardView.hpp"
#include "match/controls/BottomBar.hpp"
#include "rules/Random.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {
namespace {

constexpr int kTouchesPerTurn = 10;

/// What would lead away from the table.
constexpr std::array<std::string_view, 4> kLeftAlone{"bHeaderBack", "bHeaderCoinInGame", "btnGoToShop",
                                                     "btnRightHelp"};
/// What closes the things that random touches can open, the topmost first.
constexpr std::array<std::string_view, 9> kClosers{
    "btnHideNotEnoughCoin", "btnHideNoSpecialAction", "btnOKWordNotFound",
    "btnHelpClose",         "btnQuilClose",           "btnCancelSwap",
    "btnNOCharge",          "btnCloseInfo",           "barInfoWordPointOppnt"};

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

/// Plays whole matches, fumbling about the table before each proper turn.
class RandomPlay : public Journey, public testing::WithParamInterface<int> {
 protected:
  bool isOver() const { return !player.isAtTable() || !player.room().isOpen(); }

  engine::Point somePile() {
    return player.pointOf(random.pick(match::kSlots)) +
           engine::Point{static_cast<float>(random.real(-25, 25)), static_cast<float>(random.real(-25, 25))};
  }

  void dragSomething() {
    phone.press(somePile());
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

  /// Closes whatever is open and waits for the turn. False when the match is over.
  bool regainTable() {
    for (int step = 0; step < 300; ++step) {
      if (isOver()) return false;
      const auto closer = std::ranges::find_if(kClosers, [this](auto id) { return phone.canReach(id); });
      if (phone.alert()) {
        decline();
      } else if (closer != kClosers.end()) {
        phone.tap(*closer);
      } else if (player.canMove() && player.table().bottomBar().isMainButtonShow()) {
        return true;
      } else if (player.canMove()) {
        phone.tap("btnTrigger");
      }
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
    EXPECT_EQ(player.row(match::Side::Own), sketchOf(player.state().me().card));
    EXPECT_EQ(player.row(match::Side::Opponent), sketchOf(player.state().opponent().card));
    match::BoardView& view = player.table().boardView();
    const auto places = view.places();
    EXPECT_EQ(view.cardLayer().children().size(), places.size());
    for (const auto& place : places) {
      const engine::Group& sprite = view.spriteOf(place.card).group();
      EXPECT_TRUE(sprite.visible() && sprite.position() == place.point && sprite.rotation() == 0)
          << "Card " << place.card.index << " is out of place";
    }
  }

  Phone& phone = guest("Anna", {.seed = static_cast<std::uint64_t>(GetParam())});
  TablePlayer player{phone, phone.app};
  rules::Random random{static_cast<std::uint64_t>(GetParam())};
};

TEST_P(RandomPlay, KeepsBoardAndRoomTogetherAndNeverStaysLocked) {
  player.startComputerMatch(rules::kLevels[GetParam() % rules::kLevels.size()]);
  int turns = 0;
  for (; regainTable() && !HasFailure(); ++turns) {
    expectTableShowsRoom();
    fumble();
    if (!regainTable()) break;
    phone.tap("btnUndo");
    if (!regainTable()) break;
    expectTableShowsRoom();
    player.playLegalTurn();
    phone.wait(0ms);
  }
  EXPECT_GT(turns, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Range(1, 4));

}  // namespace
}  // namespace quillori::test
