/*
 * Describes everything the match table draws outside its pop-ups, as compile-time constants. Most
 * records stand alone, but some lists run in parallel and are matched by index, such as the main
 * buttons and their grey covers. The powers are instead matched by value: recordsOf searches
 * POWERS for a rules::Power, and a static_assert ties that table to the rules, so the two cannot
 * drift apart unnoticed. kRecords finally ties the records together by reference for code that
 * walks them all.
 */
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "data/Records.hpp"
#include "rules/Power.hpp"

/// The match table: its backgrounds, cards and bottom bar. Its pop-ups are in TablePanels.hpp.
namespace quillori::data::TABLE {

/// By background number, less one.
inline constexpr Backdrop<PictureList<12>> BG{
    {384,
     568,
     {"images/12ingame/bg_1rice.jpg", "images/12ingame/bg_2tanahlot.jpg", "images/12ingame/bg_3bamboo.jpg",
      "images/12ingame/bg_4surf.jpg", "images/12ingame/bg_5quilboy.jpg", "images/12ingame/bg_6beach.jpg",
      "images/12ingame/bg_7barong.jpg", "images/12ingame/bg_8amed.jpg", "images/12ingame/bg_9frangipani.jpg",
      "images/12ingame/bg_10sunset.jpg", "images/12ingame/bg_11boat.jpg", "images/12ingame/bg_12dance.jpg"}},
    {337.5F,
     730.8F,
     {"images/12ingame/bg_1riceX.jpg", "images/12ingame/bg_2tanahlotX.jpg", "images/12ingame/bg_3bambooX.jpg",
      "images/12ingame/bg_4surfX.jpg", "images/12ingame/bg_5quilboyX.jpg", "images/12ingame/bg_6beachX.jpg",
      "images/12ingame/bg_7barongX.jpg", "images/12ingame/bg_8amedX.jpg",
      "images/12ingame/bg_9frangipaniX.jpg", "images/12ingame/bg_10sunsetX.jpg",
      "images/12ingame/bg_11boatX.jpg", "images/12ingame/bg_12danceX.jpg"}}};

// A card's face lying, lifted, and lifted out of turn.
inline constexpr PictureList<3> FRONTCARD{
    44,
    60,
    {"images/12ingame/obj_cardfront.png", "images/12ingame/obj_cardfront_blue.png",
     "images/12ingame/obj_cardfront_red.png"}};
// In the same order as FRONTCARD (lying, lifted, lifted out of turn) and of the same size, so one
// index serves both lists.
inline constexpr PictureList<3> QUILCARD{
    44,
    60,
    {"images/12ingame/obj_cardquil.png", "images/12ingame/obj_cardquilblue.png",
     "images/12ingame/obj_cardquilred.png"}};
// The size of a card's face, 44 by 60, so swapping back and face does not shift the card.
inline constexpr Picture MIDDLECARD{44, 60, "images/12ingame/obj_cardback.png"};
// Reaches 11 beyond the card on each side: (66 - 44) / 2 = 11 and (82 - 60) / 2 = 11. The charged
// light below has the same size, so either fits the same place.
inline constexpr Picture CARDBACKLIGHT{66, 82, "images/12ingame/obj_cardbacklight.png"};
inline constexpr Picture CARDBACKLIGHTCHARGED{66, 82, "images/12ingame/obj_cardbacklight2.png"};
// A sheet with a single frame: the frame's 44 by 60 is the whole picture.
inline constexpr SheetRecord SHININGCARD{44, 60, "images/12ingame/anim_shiningcard.png", 44, 60, 1};
inline constexpr Picture SHIELDOFGOD{24, 24, "images/12ingame/obj_iconshieldofgod.png"};
// Four frames of 25 side by side make up the width of 100. The sheet's width, the frame's width
// and the count have to change together.
inline constexpr SheetRecord SHIELDBLINK{100, 25, "images/12ingame/anim_touch.png", 25, 25, 4};
// Ends in a slash, so a file name can be appended directly.
inline constexpr std::string_view SUPERCHARGEDIR = "images/12ingame/supercharge/";
// Lies in SUPERCHARGEDIR but is spelled out in full, so moving the folder means changing both.
// Both are bare paths and are left out of kRecords.
inline constexpr std::string_view SUPERCHARGESKELETON = "images/12ingame/supercharge/anim_supercharge.json";

// The submit button over a column.
inline constexpr ButtonRecord BTNDONE{44, 34, "images/12ingame/butt_submit1.png",
                                      "images/12ingame/butt_submit2.png", "btnDone"};
// Uses one grey file for both pictures, so it looks the same in either state. Its own name,
// btnDoneGray, keeps it apart from btnDone.
inline constexpr ButtonRecord BTNDONEGRAY{44, 34, "images/12ingame/butt_submitgrey.png",
                                          "images/12ingame/butt_submitgrey.png", "btnDoneGray"};

// The bottom bar.
inline constexpr Picture BARBOTTOM{384, 125, "images/12ingame/bar_ingamebottom2.png"};
inline constexpr Picture BARBOTTOMLEFT{40, 20, "images/12ingame/bar_ingamebottomLeft.png"};
inline constexpr Picture BARBOTTOMRIGHT{40, 20, "images/12ingame/bar_ingamebottomRight.png"};
inline constexpr Picture CARDCOUNTER{66, 52, "images/12ingame/bar_cardcounter.png"};
/// In the order of the language list.
inline constexpr PictureList<9> FLAGLANGUAGE{
    26,
    17,
    {"images/12ingame/obj_flag1en.png", "images/12ingame/obj_flag2nl.png", "images/12ingame/obj_flag3se.png",
     "images/12ingame/obj_flag4fr.png", "images/12ingame/obj_flag5br.png", "images/12ingame/obj_flag6it.png",
     "images/12ingame/obj_flag7de.png", "images/12ingame/obj_flag8es.png",
     "images/12ingame/obj_flag9in.png"}};
inline constexpr Picture BARNAMEPLATE{86, 28, "images/12ingame/bar_nameplate.png"};
inline constexpr Picture BARSCOREPLATE{52, 28, "images/12ingame/bar_scoreplate.png"};
inline constexpr ButtonRecord BTNHELP{30, 30, "images/12ingame/butt_help1.png",
                                      "images/12ingame/butt_help2.png", "btnHelp"};

// In the order end turn, undo, swap, resign. BTNMAINGREY follows the same order, so a button added
// or moved here must be added or moved there.
inline constexpr std::array<ButtonRecord, 4> BTNMAIN{{
    {46, 52, "images/12ingame/butt_endturn1.png", "images/12ingame/butt_endturn2.png", "btnEndTurn"},
    {46, 52, "images/12ingame/butt_undo1.png", "images/12ingame/butt_undo2.png", "btnUndo"},
    {46, 52, "images/12ingame/butt_swapcards1.png", "images/12ingame/butt_swapcards2.png", "btnSwap"},
    {46, 52, "images/12ingame/butt_resign1.png", "images/12ingame/butt_resign2.png", "btnResign"},
}};
// Index 2, for example, is the grey swap picture and belongs to BTNMAIN[2], btnSwap. The equal
// size, 46 by 52, lets it cover the button exactly.
inline constexpr PictureList<4> BTNMAINGREY{
    46,
    52,
    {"images/12ingame/butt_endturngrey.png", "images/12ingame/butt_undogrey.png",
     "images/12ingame/butt_swapcardsgrey.png", "images/12ingame/butt_resigngrey.png"}};
// Has the size and the name of the end-turn button, btnEndTurn, so it can stand in its place; a
// lookup by name does not tell the two apart.
inline constexpr ButtonRecord BTNSAVEWORD{46, 52, "images/12ingame/butt_saveword1.png",
                                          "images/12ingame/butt_saveword2.png", "btnEndTurn"};

/// Slides the powers in, in place of the main buttons.
inline constexpr ButtonRecord BTNTRIGGER{50, 52, "images/12ingame/butt_trigger1.png",
                                         "images/12ingame/butt_trigger2.png", "btnTrigger"};

/// What the table shows of a power.
struct PowerRecords {
  // The key that recordsOf searches by; it must be unique within POWERS.
  rules::Power power;
  /// Its switch in the power row.
  SwitchRecord button;
  /// What covers the switch while it is not the player's turn; a power that works out of turn has none.
  std::optional<Picture> grey;
  /// Its picture on the use button of its description.
  Picture icon;
};

// The array's length is deduced from the entries, so a new power needs only one more entry here. A
// switch's picture is 92 wide, twice the 46 of its grey cover, which matches the size of a main
// button. Only the Eye goes without a cover.
inline constexpr std::array POWERS{
    PowerRecords{.power = rules::Power::Shield,
                 .button = {92, 52, "images/12ingame/butt_shieldgod.png", "btnShieldGod"},
                 .grey = Picture{46, 52, "images/12ingame/butt_shieldgodgrey.png"},
                 .icon = {38, 38, "images/12ingame/obj_powershield.png"}},
    PowerRecords{.power = rules::Power::Eye,
                 .button = {92, 52, "images/12ingame/butt_eyegod.png", "btnEyeGod"},
                 .grey = std::nullopt,
                 .icon = {38, 38, "images/12ingame/obj_powereye.png"}},
    PowerRecords{.power = rules::Power::Word,
                 .button = {92, 52, "images/12ingame/butt_wordgod.png", "btnWordGod"},
                 .grey = Picture{46, 52, "images/12ingame/butt_wordgodgrey.png"},
                 .icon = {38, 38, "images/12ingame/obj_powerword.png"}},
    PowerRecords{.power = rules::Power::Call,
                 .button = {92, 52, "images/12ingame/butt_callgod.png", "btnQuilCaller"},
                 .grey = Picture{46, 52, "images/12ingame/butt_callgodgrey.png"},
                 .icon = {38, 38, "images/12ingame/obj_powercall.png"}},
};

// Finds a power's records by comparing the power field, so the order of POWERS does not matter to
// it: Power::Word yields the third entry. The reference points into the constant array and stays
// valid for the whole run.
constexpr const PowerRecords& recordsOf(rules::Power power) {
  // The result of the search is dereferenced without a test for the end, so the power must have a
  // record. The assertion below guarantees that for every power in rules::kPowers.
  return *std::ranges::find(POWERS, power, &PowerRecords::power);
}

// Stops the build when POWERS and the rules disagree. A missing or doubled power fails the count,
// and the comparison of sizes catches an entry for a power that kPowers does not list. The Eye has
// no grey cover, so the build also depends on the rules marking it usable out of turn. The reverse
// is not demanded: a power usable out of turn may still have a cover.
static_assert(std::ranges::all_of(rules::kPowers,
                                  [](rules::Power power) {
                                    // The count comes first because && stops there: for a power
                                    // without a record, recordsOf would dereference the end of the
                                    // array, which is not allowed in a constant expression.
                                    return std::ranges::count(POWERS, power, &PowerRecords::power) == 1 &&
                                           (recordsOf(power).grey || rules::factsOf(power).isUsableOutOfTurn);
                                  }) &&
                  POWERS.size() == rules::kPowers.size(),
              "the records name every power once, with a grey cover unless it works out of turn");

inline constexpr ButtonRecord BTNFINISHGAME{120, 52, "images/12ingame/butt_finish1.png",
                                            "images/12ingame/butt_finish2.png", "btnFinishGame"};
// Matches BTNFINISHGAME in size, 120 by 52, as MASKSHINE does, so all three can lie on one
// another.
inline constexpr Picture BTNFINISHGAMEGREY{120, 52, "images/12ingame/butt_finishgrey.png"};
// Higher than the finish button, 64 against 52, so it overhangs the button unless it is clipped.
inline constexpr Picture SHINEFINISHBUTTON{40, 64, "images/12ingame/obj_shine.png"};
inline constexpr Picture MASKSHINE{120, 52, "images/12ingame/mask_shine.png"};
inline constexpr ButtonRecord BTNGOTONEXTGAME{130, 70, "images/12ingame/butt_nextgame1.png",
                                              "images/12ingame/butt_nextgame2.png", "btnGoToNextGame"};

// std::tie keeps references, which works in a constant because the records have static storage.
// The elements differ in type: BTNMAIN is an array of buttons and POWERS an array of PowerRecords
// with an optional picture inside, so code that walks the tuple must handle each kind.
inline constexpr auto kRecords = std::tie(
    BG, FRONTCARD, QUILCARD, MIDDLECARD, CARDBACKLIGHT, CARDBACKLIGHTCHARGED, SHININGCARD, SHIELDOFGOD,
    SHIELDBLINK, BTNDONE, BTNDONEGRAY, BARBOTTOM, BARBOTTOMLEFT, BARBOTTOMRIGHT, CARDCOUNTER, FLAGLANGUAGE,
    BARNAMEPLATE, BARSCOREPLATE, BTNHELP, BTNMAIN, BTNMAINGREY, BTNSAVEWORD, BTNTRIGGER, POWERS,
    BTNFINISHGAME, BTNFINISHGAMEGREY, SHINEFINISHBUTTON, MASKSHINE, BTNGOTONEXTGAME);

}  // namespace quillori::data::TABLE
