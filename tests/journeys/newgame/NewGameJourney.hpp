/*
 * Takes a phone from the lobby through the language screen to the single-player or create-game
 * menu, waiting after each tap for the next screen to arrive. The two routes share openLanguages
 * and differ in the lobby button they pass to it, so both must start from the lobby. The other
 * helpers add a favourite through a service action or script one reply ahead of the request that
 * it answers.
 */
#pragma once

#include <fmt/format.h>

#include "app/MenuFrame.hpp"
#include "data/layout/BackgroundSelect.hpp"
#include "data/layout/Language.hpp"
#include "support/Games.hpp"
#include "support/Journey.hpp"

namespace quillori::test {

/// The steps from the lobby to a match.
class NewGameJourney : public Journey {
 protected:
  // The numeric value of the language is the index into the flag table, so enum and table must
  // keep the same order.
  static std::string_view flagOf(rules::Language language) {
    return data::LANGUAGE::FLAG[static_cast<std::size_t>(language)].DEFAULTFILE;
  }
  static std::string_view tileOf(std::size_t background) {
    return data::BACKGROUNDSELECT::BG[background].button.DEFAULTFILE;
  }

  /// Until the screen is on show and its header bar answers.
  static void arriveAt(Phone& phone, GameState state) { phone.arriveAt(state); }

  static void openLanguages(Phone& phone, std::string_view lobbyButton = "bHeaderNewGame") {
    arriveAt(phone, GameState::Lobby);
    phone.tap(lobbyButton);
    arriveAt(phone, GameState::MatchLanguage);
  }

  static void openSinglePlayer(Phone& phone) {
    openLanguages(phone, "btnSinglePlayer");
    phone.tap(flagOf(rules::Language::English));
    arriveAt(phone, GameState::SinglePlayer);
  }

  static void openCreateGame(Phone& phone) {
    openLanguages(phone);
    phone.tap(flagOf(rules::Language::English));
    arriveAt(phone, GameState::CreateGame);
  }

  /// From the create-game screen.
  static void searchFor(Phone& phone, std::string_view name) {
    phone.tap("btnSearchFriend");
    arriveAt(phone, GameState::SearchFriend);
    phone.type(name);
    phone.tap("bHeaderSearch");
    phone.waitForState(GameState::SearchFriend);
  }

  Account favouriteOf(const Phone& phone, std::string_view name) {
    const Account favourite = world().newAccount(name);
    world().run(phone.account(), services::Action::AddFavourite, {{"PlayFabId", favourite.id}});
    return favourite;
  }

  /// Has the next request for an action answered with these results.
  static void answer(Phone& phone, std::string_view action, std::string_view results) {
    // The results go in as raw JSON, without quotes or escaping: "searchPlayer" with [] ends the
    // body in "request":"searchPlayer","data":{"Results":[]}}.
    phone.network().answer(
        action, {.status = 200,
                 .body = fmt::format(R"({{"status":"OK","code":200,"request":"{}","data":{{"Results":{}}}}})",
                                     action, results)});
  }
};

}  // namespace quillori::test
