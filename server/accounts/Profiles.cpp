
#include <nlohmann/json.hpp>

#include "rules/Utf8.hpp"
#include "server/Routes.hpp"
#include "server/accounts/Players.hpp"
#include "server/economy/Wallet.hpp"

namespace quillori::server {
namespace {

constexpr std::size_t kMaxDisplayName = 100;
constexpr std::int64_t kMaxSearchResults = 50;

JsonText updateDisplayName(Call& call) {
  const auto name = call.params["displayName"].text(kMaxDisplayName);
  if (name.empty()) call.params["displayName"].fail("is empty");
  call.db.change("UPDATE players SET display_name = ? WHERE id = ?", {name, call.player});
  return Json{{"DisplayName", name}};
}

JsonText getAccountInfo(Call& call) {
  Json info = userInfoOf(profileOf(call.db, call.player));
  auto row =
      call.db.query("SELECT username, email FROM players WHERE id = ? AND username NOT NULL", {call.player});
  if (row.next()) {
    info["Username"] = row.text(0);
    info["PrivateInfo"]["Email"] = row.text(1);
  }
  return Json{{"UserInfo", info}};
}

JsonText GetUserAccountInfo(Call& call) {
  return Json{{"UserInfo", userInfoOf(namedPlayer(call))}};
}

JsonText getUserCombinedInfo(Call& call) {
  return Json{{"PlayFabId", call.player},
              {"VirtualCurrency", {{"DC", holdingsOf(call.db, call.player).coins}}}};
}

JsonText getPlayFabIDsFromFacebookIDs(Call& call) {
  Json pairs = Json::array();
  for (const rules::Field& item : call.params["FacebookIDs"].list()) {
    if (const auto player = call.db.text("SELECT id FROM players WHERE social_id = ?", {item.text()})) {
      pairs.push_back({{"FacebookId", item.text()}, {"PlayFabId", *player}});
    }
  }
  return Json{{"Data", pairs}};
}

/// Linking has already stored the one thing that others may see. The token and address in the record are not
/// kept.
JsonText storeFacebookInfo(Call& call) {
  return Json{{"isSuccess", !profileOf(call.db, call.player).socialId.empty()}};
}

/// Both searches run on indexes, so that their cost hangs on what they find and not on the number of
/// players. Names that begin with the key come first, in byte order; then, for a key of three or more
/// characters, those that hold it elsewhere.
JsonText searchPlayer(Call& call) {
  const std::string key =
      rules::lowerCase(*call.db.text("SELECT trim(?)", {call.params["searchKey"].text()}));
  Json found = Json::array();
  if (key.empty()) return Json{{"result", found}};
  // Every name that begins with `key` lies in [key, key + 0xFF), since no UTF-8 text holds the byte 0xFF.
  const std::string beyond = key + '\xFF';
  auto add = [&](Database::Rows rows) {
    while (std::ssize(found) < kMaxSearchResults && rows.next()) {
      found.push_back(userInfoOf(profileOf(call.db, rows.text(0))));
    }
  };
  add(
      call.db.query("SELECT id FROM players WHERE name_key >= ?1 AND name_key < ?2 AND id != ?3 "
                    "ORDER BY name_key, rowid LIMIT ?4",
                    {key, beyond, call.player, kMaxSearchResults}));
  const auto letters = rules::splitUtf8Letters(key);
  if (std::ssize(found) < kMaxSearchResults && letters.size() >= 3) {
    // A name that holds the key holds each of its three letters; a few of them, side by side, find the
    // names worth looking into, and fewer are quicker to find than all.
    std::string trigrams;
    for (std::size_t at = 0; at < letters.size();
         at = at + 3 < letters.size() - 3 ? at + 3 : letters.size() - 3) {
      std::string trigram = letters[at] + letters[at + 1] + letters[at + 2];
      std::string quoted = "\"";
      for (const char byte : trigram) {
        quoted += byte == '"' ? std::string("\"\"") : std::string(1, byte);
      }
      trigrams += (trigrams.empty() ? "" : " AND ") + quoted + '"';
      if (at == letters.size() - 3) break;
    }
    add(
        call.db.query("SELECT id FROM player_names JOIN players ON players.rowid = player_names.rowid "
                      "WHERE player_names MATCH ?1 AND instr(players.name_key, ?2) > 0 "
                      "AND NOT (players.name_key >= ?2 AND players.name_key < ?3) AND id != ?4 LIMIT ?5",
                      {trigrams, key, beyond, call.player, kMaxSearchResults - std::ssize(found)}));
  }
  return Json{{"result", found}};
}

JsonText getFavFriend(Call& call) {
  auto rows = call.db.query(
      "SELECT id FROM favourites JOIN players ON id = friend WHERE player = ? ORDER BY display_name COLLATE "
      "NOCASE",
      {call.player});
  Json friends = Json::array();
  while (rows.next()) {
    friends.push_back({{"UserInfo", userInfoOf(profileOf(call.db, rows.text(0)))},
                       {"statistic", statisticOf(call.db, rows.text(0))}});
  }
  return friends;
}

JsonText addFavFriend(Call& call) {
  const Profile favourite = namedPlayer(call);
  if (favourite.id == call.player) call.params["PlayFabId"].fail("must name another player");
  call.db.change("INSERT OR IGNORE INTO favourites (player, friend) VALUES (?, ?)",
                 {call.player, favourite.id});
  return Json{{"isSuccess", true}};
}

JsonText remFavFriend(Call& call) {
  call.db.change("DELETE FROM favourites WHERE player = ? AND friend = ?",
                 {call.player, call.params["PlayFabId"].text()});
  return Json{{"isSuccess", true}};
}

}  // namespace

void addProfiles(Routes& routes) {
  routes.calls["/api/updateUserTitleDisplayName1"] = {updateDisplayName, "UpdateUserTitleDisplayName"};
  routes.calls["/api/getAccountInfo"] = {getAccountInfo, "GetAccountInfo"};
  routes.calls["/api/GetUserAccountInfo"] = {GetUserAccountInfo};
  routes.calls["/api/getUserCombinedInfo"] = {getUserCombinedInfo, "GetUserCombinedInfo"};
  routes.calls["/api/getPlayFabIDsFromFacebookIDs"] = {getPlayFabIDsFromFacebookIDs,
                                                       "GetPlayFabIDsFromFacebookIDs"};
  routes.actions["storeFacebookInfo"] = storeFacebookInfo;
  routes.actions["searchPlayer"] = searchPlayer;
  routes.actions["getFavFriend"] = getFavFriend;
  routes.actions["addFavFriend"] = addFavFriend;
  routes.actions["remFavFriend"] = remFavFriend;
}

}  // namespace quillori::server
