#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace quillori::rules {

/// The Shield, Eye, Word and Call of God, in the order of the power bar and of a player's `powerUses`.
enum class Power { Shield, Eye, Word, Call };

inline constexpr std::array kPowers = {Power::Shield, Power::Eye, Power::Word, Power::Call};

/// The power's number, from 0: its `idx` on the wire and its place among a player's uses.
constexpr int numberOf(Power power) {
  return static_cast<int>(power);
}

/// What the services and the game both hold true of a power.
struct PowerFacts {
  Power power;
  /// In coins, for each use.
  int price;
  /// How many uses each player has at the start of a match.
  int startingUses;
  /// It may be used on the opponent's turn.
  bool isUsableOutOfTurn;
  /// It may be bought again once its uses are spent.
  bool isBoughtAgain;
  /// The analytics event of a use.
  std::string_view event;
};

inline constexpr std::array kPowerFacts = {
    PowerFacts{.power = Power::Shield,
               .price = 50,
               .startingUses = 1,
               .isUsableOutOfTurn = false,
               .isBoughtAgain = false,
               .event = "gameplay:useSOD"},
    PowerFacts{.power = Power::Eye,
               .price = 25,
               .startingUses = 1,
               .isUsableOutOfTurn = true,
               .isBoughtAgain = true,
               .event = "gameplay:useEOG"},
    PowerFacts{.power = Power::Word,
               .price = 150,
               .startingUses = 1,
               .isUsableOutOfTurn = false,
               .isBoughtAgain = false,
               .event = "gameplay:useWOG"},
    PowerFacts{.power = Power::Call,
               .price = 75,
               .startingUses = 1,
               .isUsableOutOfTurn = false,
               .isBoughtAgain = false,
               .event = "gameplay:useCOG"},
};

constexpr const PowerFacts& factsOf(Power power) {
  return *std::ranges::find(kPowerFacts, power, &PowerFacts::power);
}

static_assert(std::ranges::all_of(kPowers,
                                  [](Power power) {
                                    return std::ranges::count(kPowerFacts, power, &PowerFacts::power) == 1;
                                  }) &&
                  kPowerFacts.size() == kPowers.size(),
              "the table of facts names every power once");
static_assert(
    [] {
      for (std::size_t number = 0; number < kPowers.size(); ++number) {
        if (numberOf(kPowers[number]) != static_cast<int>(number)) return false;
      }
      return true;
    }(),
    "kPowers lists the powers by number");

/// A raised shield lasts through the end of this many turns: its owner's, then the opponent's.
inline constexpr int kShieldTurns = 2;

/// What a super-charged card is worth.
inline constexpr int kChargedPoints = 6;

}  // namespace quillori::rules
