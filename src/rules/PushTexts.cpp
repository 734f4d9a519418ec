/*
 * Holds the wording of the notifications, one constant table for each language that the game is
 * written in, and picks the table for a given language. The texts are only patterns: whoever sends
 * one fills in the name, the word and the numbers. Since the placeholders are numbered, a
 * translation may put them in another order without a change to the code that fills them.
 */
#include "rules/PushTexts.hpp"

namespace quillori::rules {
namespace {

// Also the fallback for languages without a table. Every pattern starts with {0}, which is why
// `yourOpponent` has a capital. With no name, the word HOUSE and 2 points, `played` reads "Your
// opponent played HOUSE for 2 points. It's your turn!"
constexpr PushTexts kEnglish{.yourOpponent = "Your opponent",
                             .invitation = "{0} challenges you to a game of Quillori!",
                             .saved = "{0} saved the word {1}. It's your turn!",
                             .played = "{0} played {1} for {2} points. It's your turn!",
                             .swappedOne = "{0} swapped {1} card. It's your turn!",
                             .swappedMany = "{0} swapped {1} cards. It's your turn!",
                             .passed = "{0} passed. It's your turn!",
                             .finishedLastTurn = "{0} has finished. One last turn for you!",
                             .finishedCompleted = "{0} has finished. See who won!",
                             .chat = "{0} sent you a message.",
                             .poke = "{0} poked you. It's your turn!",
                             .resigned = "{0} resigned.",
                             .declined = "{0} declined your invitation."};

// The initialisers must follow the order of the struct's fields. A field left out would still
// compile and give an empty text, so a field added to `PushTexts` has to be filled in each table
// by hand.
constexpr PushTexts kDutch{.yourOpponent = "Je tegenstander",
                           .invitation = "{0} daagt je uit voor een potje Quillori!",
                           .saved = "{0} bewaarde het woord {1}. Jouw beurt!",
                           .played = "{0} speelde {1} voor {2} punten. Jouw beurt!",
                           .swappedOne = "{0} ruilde {1} kaart. Jouw beurt!",
                           .swappedMany = "{0} ruilde {1} kaarten. Jouw beurt!",
                           .passed = "{0} sloeg de beurt over. Jouw beurt!",
                           .finishedLastTurn = "{0} is klaar. Nog één laatste beurt voor jou!",
                           .finishedCompleted = "{0} is klaar. Kijk wie er gewonnen heeft!",
                           .chat = "{0} stuurde je een bericht.",
                           .poke = "{0} porde je. Jouw beurt!",
                           .resigned = "{0} heeft dit spel opgegeven.",
                           .declined = "{0} heeft je uitnodiging geweigerd."};

// "Kort" is the same for one card and for several, so the two swap texts are equal. Both are still
// filled, since the choice between them is made by field and not by language.
constexpr PushTexts kSwedish{.yourOpponent = "Din motståndare",
                             .invitation = "{0} utmanar dig till en omgång Quillori!",
                             .saved = "{0} sparade ordet {1}. Din tur!",
                             .played = "{0} spelade {1} för {2} poäng. Din tur!",
                             .swappedOne = "{0} bytte {1} kort. Din tur!",
                             .swappedMany = "{0} bytte {1} kort. Din tur!",
                             .passed = "{0} stod över sin tur. Din tur!",
                             .finishedLastTurn = "{0} har gått ut. En sista tur för dig!",
                             .finishedCompleted = "{0} har gått ut. Se vem som vann!",
                             .chat = "{0} skickade ett meddelande till dig.",
                             .poke = "{0} knuffade dig. Din tur!",
                             .resigned = "{0} har gett upp matchen.",
                             .declined = "{0} har tackat nej till din inbjudan."};

// The noun does not change with the number here either, hence the equal swap texts. A pattern may
// use only the placeholders that its field has in the other tables: {2}, for one, belongs to
// `played` alone.
constexpr PushTexts kIndonesian{.yourOpponent = "Lawanmu",
                                .invitation = "{0} menantangmu bermain Quillori!",
                                .saved = "{0} menyimpan kata {1}. Giliranmu!",
                                .played = "{0} memainkan {1} untuk {2} poin. Giliranmu!",
                                .swappedOne = "{0} menukar {1} kartu. Giliranmu!",
                                .swappedMany = "{0} menukar {1} kartu. Giliranmu!",
                                .passed = "{0} melewatkan giliran. Giliranmu!",
                                .finishedLastTurn = "{0} sudah selesai. Satu giliran terakhir untukmu!",
                                .finishedCompleted = "{0} sudah selesai. Lihat siapa yang menang!",
                                .chat = "{0} mengirimimu pesan.",
                                .poke = "{0} mencolekmu. Giliranmu!",
                                .resigned = "{0} menyerah dalam permainan ini.",
                                .declined = "{0} menolak ajakanmu."};

}  // namespace

// The reference is to a constant with static storage, so it and the views inside it may be kept.
const PushTexts& pushTextsFor(Language language) {
  switch (language) {
    case Language::Dutch: return kDutch;
    case Language::Swedish: return kSwedish;
    case Language::Indonesian: return kIndonesian;
    // Takes in English itself and also French, Brazilian, Italian, German and Spanish. A new table
    // does nothing until it has a case above; until then its language silently gets English.
    default: return kEnglish;
  }
}

}  // namespace quillori::rules
