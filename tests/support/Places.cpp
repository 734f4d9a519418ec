/*
 * Holds the table of screens that tests walk through, each with the taps that open it. The table
 * is built on the first call of places() and shared from then on, while signedInPlaces() hands out
 * a filtered copy.
 */
#include "support/Places.hpp"

#include <ostream>

#include "data/layout/BackgroundSelect.hpp"
#include "data/layout/Language.hpp"

namespace quillori::test {

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Place.
// A failed test then shows the screen's name instead of its bytes.
void PrintTo(const Place& place, std::ostream* out) {
  *out << place.name;
}

const std::vector<Place>& places() {
  // The table outlives every test that uses it, and its string views own no text. Whatever they
  // name must last as long: literals or the layout's constants, not strings made here.
  static const std::vector<Place> all = [] {
    // Flags and backgrounds are tapped by the file name of their picture, so the names come from
    // the layout and follow it when it changes.
    const std::string_view english = data::LANGUAGE::FLAG.front().DEFAULTFILE;
    const std::string_view background = data::BACKGROUNDSELECT::BG.front().button.DEFAULTFILE;
    const std::vector<std::string_view> computerMatch = {"btnSinglePlayer", english, "btnEasy", background};
    std::vector<std::string_view> storeOverComputerMatch = computerMatch;
    // Continues the path to the computer match, so the store opens over a running match: four taps
    // lead to the match and two more to the store.
    storeOverComputerMatch.insert(storeOverComputerMatch.end(), {"btnNOCharge", "bHeaderCoinInGame"});
    // The values after the taps are the refuge, then isSignedOut, then needsMember. An entry that
    // sets a later one must fill those before it, which is why the signed-out places pass an empty
    // refuge.
    return std::vector<Place>{
        {"AccountMenu", GameState::AccountMenu, {}, {}, true},
        {"SignIn", GameState::SignIn, {"bPlayfabSignin"}, {}, true},
        {"SignUp", GameState::SignUp, {"bPlayfabSignup"}, {}, true},
        {"ForgottenPassword", GameState::Forgot, {"bPlayfabSignin", "bFormForgot"}, {}, true},
        {"Lobby", GameState::Lobby, {}},
        {"Languages", GameState::MatchLanguage, {"bHeaderNewGame"}},
        {"CreateGame", GameState::CreateGame, {"bHeaderNewGame", english}},
        {"Search", GameState::SearchFriend, {"bHeaderNewGame", english, "btnSearchFriend"}},
        {"Friends",
         GameState::FriendList,
         {"bHeaderNewGame", english, "btnFBFriend"},
         GameState::CreateGame,
         false,
         true},
        {"Tutorial", GameState::Tutorial, {"bHeaderNewGame", english, "btnTutorial"}},
        {"SinglePlayer", GameState::SinglePlayer, {"btnSinglePlayer", english}},
        {"Backgrounds", GameState::BackgroundSelect, {"btnSinglePlayer", english, "btnEasy"}},
        {"ComputerMatch", GameState::BotMatch, computerMatch},
        {"StoreOverComputerMatch", GameState::Store, storeOverComputerMatch, GameState::BotMatch},
        {"OnlineMatch", GameState::OnlineMatch, {"btnOpponentTurn"}},
        {"Chat", GameState::MatchChat, {"btnOpponentTurn", "bHeaderChat"}},
        {"StoreOverMatch",
         GameState::Store,
         {"btnOpponentTurn", "bHeaderCoinInGame"},
         GameState::OnlineMatch},
        {"Store", GameState::Store, {"bHeaderCoin"}, GameState::Lobby},
        {"EarnCoin", GameState::EarnCoin, {"bHeaderCoin", "btnFreeCoin"}},
        {"Statistics", GameState::Statistics, {"btnStat"}, GameState::Lobby},
        {"Leaderboards", GameState::Achievements, {"btnGC"}, GameState::Lobby},
        {"Settings", GameState::SettingsMenu, {"btnSetting"}},
        {"Credits", GameState::Credits, {"btnSetting", "btnCredits"}},
        {"AppLanguages", GameState::AppLanguage, {"btnSetting", "btnLanguageSelection"}},
    };
  }();
  return all;
}

// Keeps the order of the table. Places that need a member are included, so a caller playing as a
// guest has to leave them out.
std::vector<Place> signedInPlaces() {
  std::vector<Place> signedIn;
  for (const Place& place : places()) {
    if (!place.isSignedOut) signedIn.push_back(place);
  }
  return signedIn;
}

}  // namespace quillori::test
