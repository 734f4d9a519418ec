/*
 * Builds rooms, listings and single players or cards from JSON, and checks the values on the way.
 * The deck is read first: its size bounds the card indexes in the piles, the effects and the
 * charge mark, and its entries settle which cards on the board are wild. Whole rooms and listings
 * take the same path, where the form decides whether a missing part is excused. A refused value
 * throws, so a caller gets a complete room or none. Members with unfamiliar names are collected
 * beside the known ones at each level.
 */
#include <algorithm>
#include <cassert>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/RoomJson.hpp"

namespace quillori::rules {

using base::Date;
using base::Field;
using base::Json;
using base::JsonError;
using base::parseJson;
using base::Range;

namespace {

/// Far beyond any match, yet small enough that no sum or product of the referee's overflows.
constexpr int kMaxCards = 1000;
constexpr Range kPoints{0, 100};
constexpr Range kCount{0, 1'000'000};
constexpr Range kScore{0, 500'000'000};

template <typename Value>
Value required(const Field& field, const std::optional<Value>& value, std::string_view problem) {
  // Failing throws, so the dereference below is reached only with a value.
  if (!value) field.fail(problem);
  return *value;
}

// Only absence gives an empty result. A field that is present but malformed still fails in its
// reader.
template <typename Reader>
auto readOptional(const Field& field, Reader read) {
  return field.present() ? std::optional(read(field)) : std::nullopt;
}

// The wire's 1 to deckSize becomes 0 to deckSize - 1: in a deck of 104, 1 becomes 0 and 104
// becomes 103. With an empty deck no index fits, so a listing without cards cannot have cards in
// its piles.
int readIndex(const Field& field, int deckSize) {
  return field.integer({1, deckSize}) - 1;
}

std::array<int, 4> readFourCounts(const Field& field) {
  const auto items = field.list(4);
  return {items[0].integer(kCount), items[1].integer(kCount), items[2].integer(kCount),
          items[3].integer(kCount)};
}

// A key read here must also stand in the membersExcept list, or it would be kept a second time
// among the unknown members. The same holds for the other readers that fill `unknown`.
Card readCardOf(const Field& field, int deckSize) {
  Card card{.index = readIndex(field["index"], deckSize),
            .letter = field["letter"].text(kWildLetter.size()),
            .value = field["point"].integer(kPoints),
            .isOpen = field["isOpen"].flag(),
            .isNew = field["isNew"].flagOr(),
            .isWild = field["isWild"].flagOr(),
            .unknown = field.membersExcept({"index", "letter", "point", "isOpen", "isNew", "isWild"})};
  if (card.letter.empty()) field["letter"].fail("is empty");
  return card;
}

std::vector<Card> readDeck(const Field& field) {
  std::vector<Card> deck;
  for (const Field& item : field.list()) {
    deck.push_back(readCard(item));
    // The card has just been appended, so the first one needs index 0 at size 1. Since index and
    // position agree from here on, `cards[card.index]` finds a card without a search. It also
    // keeps the deck within kMaxCards, the highest index that readCard takes.
    if (deck.back().index + 1 != std::ssize(deck)) item["index"].fail("must be the card's position");
  }
  return deck;
}

Row readRow(const Field& field, int deckSize) {
  Row row;
  const auto piles = field.list(kColumns);
  for (int column = 0; column < kColumns; ++column) {
    for (const Field& card : piles[column].list()) {
      row[column].push_back(readCardOf(card, deckSize));
    }
  }
  return row;
}

/// A stored room may have been written by a version that knew fewer powers: the powers that it has no count
/// for have their starting uses. More counts than there are powers, or one that is no count, is refused.
std::array<int, kPowers.size()> readUseCounts(const Field& field) {
  const auto items = field.list();
  if (items.size() > kPowers.size()) {
    field.fail("must have at most " + std::to_string(kPowers.size()) + " entries, not " +
               std::to_string(items.size()));
  }
  // The counts carry no names and are matched by position alone. Stored rooms therefore stay right
  // only while the powers keep their numbers and new ones are added at the end.
  std::array<int, kPowers.size()> counts = PowerUses::starting();
  for (std::size_t number = 0; number < items.size(); ++number) {
    counts[number] = items[number].integer(kCount);
  }
  return counts;
}

Effects readEffects(const Field& field, int deckSize) {
  // The shield's countdown, two places that nothing uses, and the called cards, as the writer puts them.
  const auto items = field.list(4);
  Effects effects{.shield = items.front().integer(kCount)};
  const auto slots = items.back().list(effects.calledCards.size());
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    // 0 marks an empty slot and has to be tested first, because readIndex starts at 1 and would
    // refuse it. A 3 becomes index 2.
    if (slots[slot].integer() != 0) effects.calledCards[slot] = readIndex(slots[slot], deckSize);
  }
  return effects;
}

AnimationMarks readAnimation(const Field& field) {
  // The names are bound by position, so their order is the wire's.
  const auto [steal, bigWord, spare, quillori] = readFourCounts(field);
  return {steal, bigWord, spare, quillori};
}

// The JSON type tells the cases apart: an absent field gives the empty alternative, a string that
// parses gives a date, and what is left is read as a number of hours.
decltype(PlayerEntry::lastPoke) readLastPoke(const Field& field) {
  if (!field.present()) return {};
  if (field.json().is_string()) {
    if (const auto date = Date::parse(field.text())) return *date;
  }
  // The clamp comes before the cast because converting a double that does not fit an int is
  // undefined. -3 becomes 0 hours, 5.7 becomes 5, and anything above a million becomes a million.
  return std::chrono::hours(static_cast<int>(std::clamp<double>(field.number(), 0, kCount.max)));
}

/// A reward that is no number is shown as none, which is better than losing the end of the match to it.
int readCoins(const Field& field) {
  // The caller runs this only for a field that is present. A bad value thus becomes 0 rather than
  // absent, and the entry still shows that the end of the match was reported.
  try {
    return field.integer();
  } catch (const JsonError&) {
    return 0;
  }
}

SocialInfo readSocialInfo(const Field& field) {
  return {field["FacebookId"].textOr(), field.membersExcept({"FacebookId"})};
}

/// A listing leaves out the cards and what only a match reads of each entry.
enum class Form { Whole, Listing };

template <typename Value, typename Reader>
Value readUnlessListed(Form form, const Field& field, Reader read) {
  return form == Form::Listing && !field.present() ? Value{} : read(field);
}

// The `isWild` of the pile cards is not settled yet when this returns. Callers must copy it from
// the deck, as readPlayers and readPlayer do.
PlayerEntry readPlayerOf(const Field& field, int deckSize, Form form = Form::Whole) {
  // A missing background reads as the wire's 1 and so becomes 0, the first one.
  return {
      .playerId = field["PlayFabId"].text(),
      .displayName = field["DisplayName"].textOr(),
      .social = readOptional(field["FacebookInfo"], readSocialInfo),
      .score = field["score"].integer(kScore),
      .turnsTaken = field["turn"].integer(kCount),
      .isInvited = field["invitation"].flag(),
      .lastMove = readDate(field["lastMove"]),
      .hoursSinceMove = field["lastMoveH"].optionalInteger(),
      .lastPoke = readLastPoke(field["lastPuff"]),
      .effects = readUnlessListed<Effects>(
          form, field["effect"], [&](const Field& effect) { return readEffects(effect, deckSize); }),
      .powerUses = {readUnlessListed<std::array<int, kPowers.size()>>(form, field["effectLeft"],
                                                                      readUseCounts)},
      .announcements = readUnlessListed<AnimationMarks>(form, field["animation"], readAnimation),
      .row = readUnlessListed<Row>(form, field["card"],
                                   [&](const Field& row) { return readRow(row, deckSize); }),
      .hasFinished = field["isFinish"].flag(),
      .hasSeenEnd = field["isFinishAnim"].flagOr(),
      .reservedCounts = readOptional(field["notification"], readFourCounts).value_or(std::array<int, 4>{}),
      .background = field["bgIdx"].integerOr(1, {1, kCount.max}) - 1,
      .unreadChats = field["unReadChat"].integerOr(0, kCount),
      .passesInRow = field["noAct"].optionalInteger(kCount),
      .coinsWon = readOptional(field["getCoins"], readCoins),
      .newBestScore = field["getHighestScore"].optionalInteger(),
      .balance = field["balance"].optionalInteger(),
      .unknown = field.membersExcept(
          {"PlayFabId", "DisplayName", "FacebookInfo",    "score",        "turn",       "invitation",
           "lastMove",  "lastMoveH",   "lastPuff",        "effect",       "effectLeft", "animation",
           "card",      "isFinish",    "isFinishAnim",    "notification", "bgIdx",      "unReadChat",
           "noAct",     "getCoins",    "getHighestScore", "balance"})};
}

WordRecord readWordRecord(const Field& field) {
  if (!field.present()) return {};
  // The value is read without a range, because a record that holds no word yet carries -1.
  return {field["word"].text(), field["point"].integer(), readOptional(field["time"], readDate),
          field.membersExcept({"word", "point", "time"})};
}

LastAction readLastAction(const Field& field) {
  if (!field.present()) return {};
  // An action this game does not know, which a newer peer may have written, stands for none, and so does one
  // without an id.
  const int id = field["id"].integerOr(static_cast<int>(Action::None));
  // The test relies on None being the lowest and SuperSwap the highest action, without gaps. An
  // action added after SuperSwap must move the upper bound, or it would be read as None. An
  // unknown id such as 9 loses only its kind: the word and the amount are kept.
  const bool isKnown = id >= static_cast<int>(Action::None) && id <= static_cast<int>(Action::SuperSwap);
  return {isKnown ? static_cast<Action>(id) : Action::None, field["value"].textOr(),
          field["point"].integerOr(0), field.membersExcept({"id", "value", "point"})};
}

SwapMark readSwapMark(const Field& field) {
  return {field["PlayFabId"].text(), field["amount"].integer({0, kColumns}), field["t"].flagOr(),
          field.membersExcept({"PlayFabId", "amount", "t"})};
}

std::optional<ChargeMark> readChargeMark(const Field& field, int deckSize) {
  // Absence is handled here because readOptional passes its reader the field alone, while the
  // index also needs the deck's size.
  if (!field.present()) return std::nullopt;
  return ChargeMark{readIndex(field["idx"], deckSize), field["PFId"].text(),
                    field.membersExcept({"idx", "PFId"})};
}

/// Reads both entries and ties the cards of their piles to the deck.
std::array<PlayerEntry, 2> readPlayers(const Field& field, const std::vector<Card>& deck, Form form) {
  std::array<PlayerEntry, 2> players;
  const auto entries = field.list(players.size());
  // One table serves both seats, so a card is refused when it lies twice with one player and also
  // when both players have it.
  std::vector<bool> isOnBoard(deck.size());
  for (std::size_t seat = 0; seat < players.size(); ++seat) {
    players[seat] = readPlayerOf(entries[seat], static_cast<int>(deck.size()), form);
    for (Pile& pile : players[seat].row) {
      for (Card& card : pile) {
        // Positions were read from 1 and checked against the deck, and are the deck's from here on.
        assert(card.index >= 0 && card.index < std::ssize(deck));
        if (isOnBoard[card.index]) entries[seat]["card"].fail("holds a card that is already on the board");
        isOnBoard[card.index] = true;
        // This replaces whatever the pile said, so a card on the board cannot disagree with the
        // deck about being wild.
        card.isWild = deck[card.index].isWild;
      }
    }
  }
  // Seats are found by id. With equal ids the second player could never be reached through
  // player().
  if (players[0].playerId == players[1].playerId) field.fail("must be two different players");
  return players;
}

Room readRoomOf(const Field& field, Form form) {
  // This has to come before the room is built, since the piles and the charge mark are checked
  // against the deck's size.
  std::vector<Card> deck = readUnlessListed<std::vector<Card>>(form, field["cards"], readDeck);
  const int deckSize = static_cast<int>(deck.size());
  // The initializers run in the order written. The players are read while the deck is still whole,
  // and only then is it moved into `cards`. The charge mark is read after that move and so uses
  // deckSize, not the deck.
  Room room{.id = field["id"].text(),
            .gameMode = readGameMode(field["gMode"]),
            .language = readLanguage(field["lang"]),
            .playerToMove = field["turn"].text(),
            .creatorId = field["admin"].text(),
            .started = readDate(field["started"]),
            .lastMove = readDate(field["lastMove"]),
            .completed = field["completed"].flag(),
            .resigned = field["resigned"].flag(),
            .rejected = field["rejected"].flag(),
            .players = readPlayers(field["players"], deck, form),
            .cards = std::move(deck),
            .closedCount = field["cardLeft"].optionalInteger(),
            .lastWord = readWordRecord(field["lastword"]),
            .longestWord = readWordRecord(field["longestword"]),
            .stolenWord = readWordRecord(field["stolenword"]),
            .savedWord = readWordRecord(field["arrangedWord"]),
            .submittedWord = readOptional(field["submitedWord"], readWordRecord),
            .lastAction = readLastAction(field["lastAction"]),
            .swapMark = readOptional(field["swapedCard"], readSwapMark),
            .chargeMark = readChargeMark(field["sc"], deckSize),
            .unknown = field.membersExcept(
                {"id",         "gMode",      "lang",        "turn",       "admin",        "started",
                 "lastMove",   "completed",  "resigned",    "rejected",   "players",      "cards",
                 "cardLeft",   "lastword",   "longestword", "stolenword", "arrangedWord", "submitedWord",
                 "lastAction", "swapedCard", "sc"})};
  // Without this check an unknown id would pass for the second player, because seatOf falls back
  // to seat 1.
  if (!room.hasPlayer(room.playerToMove)) field["turn"].fail("must name one of the players");
  return room;
}

}  // namespace

Room readRoom(const Field& field) {
  return readRoomOf(field, Form::Whole);
}

Room readListing(const Field& field) {
  return readRoomOf(field, Form::Listing);
}

PlayerEntry readPlayer(const Field& field, const Room& room) {
  PlayerEntry player = readPlayerOf(field, static_cast<int>(room.cards.size()));
  for (Pile& pile : player.row) {
    for (Card& card : pile) {
      assert(card.index >= 0 && card.index < std::ssize(room.cards));
      // The entry came without its deck, so the flag is taken from the room's, by the index
      // checked while reading.
      card.isWild = room.cards[card.index].isWild;
    }
  }
  return player;
}

Room roomFromText(std::string_view text) {
  const Json document = parseJson(text, "room");
  return readRoom(Field(document, "room"));
}

Card readCard(const Field& field) {
  // Without a deck to measure against, kMaxCards is the limit: the wire's 1 to 1000 is taken as 0
  // to 999.
  return readCardOf(field, kMaxCards);
}

Date readDate(const Field& field) {
  return required(field, Date::parse(field.text()), "must be a date such as Wed, 04 Nov 2015 04:41:30 GMT");
}

Language readLanguage(const Field& field) {
  return required(field, languageOf(field.text()), "must be a language code");
}

GameMode readGameMode(const Field& field) {
  return required(field, gameModeOf(field.text()), "must be N or F");
}

}  // namespace quillori::rules
