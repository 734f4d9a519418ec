#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "base/Utf8.hpp"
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
  refuseUnshowableName(name);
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

JsonText accountInfo(Call& call) {
  return Json{{"UserInfo", userInfoOf(namedPlayer(call))}};
}

JsonText getUserCombinedInfo(Call& call) {
  const Holdings holdings = holdingsOf(call.db, call.player);
  return Json{{"PlayFabId", call.player},
              {"VirtualCurrency", {{"DC", holdings.coins}}},
              {kFiguresOrder, holdings.order}};
}

/// Each id is a query of its own. The game looks up one friend at a time.
constexpr std::size_t kMaxSocialIds = 100;

JsonText playerIdsOfSocialIds(Call& call) {
  const base::Field sent = call.params["FacebookIDs"];
  // Before the list is taken apart, which would cost what it holds.
  if (sent.json().is_array() && sent.json().size() > kMaxSocialIds) {
    sent.fail(fmt::format("names more than {} ids", kMaxSocialIds));
  }
  const auto ids = sent.list();
  Json pairs = Json::array();
  for (const base::Field& item : ids) {
    if (const auto player = call.db.text("SELECT id FROM players WHERE social_id = ?", {item.text()})) {
      pairs.push_back({{"FacebookId", item.text()}, {"PlayFabId", *player}});
    }
  }
  return Json{{"Data", pairs}};
}

/// Linking has already stored the one thing that others may see. The token and address in the record are not
/// kept.
JsonText storeSocialProfile(Call& call) {
  return Json{{"isSuccess", !profileOf(call.db, call.player).socialId.empty()}};
}

/// Both searches run on indexes, and neither reads more than one name beyond those it gives, so that their
/// cost hangs neither on the number of players nor on how many names share pieces of the key. Names that
/// begin with the key come first, in byte order; then, for a key of three or more characters, those that
/// hold it elsewhere.
JsonText searchPlayer(Call& call) {
  const base::Field sent = call.params["searchKey"];
  const std::string key = base::lowerCase(*call.db.text("SELECT trim(?)", {sent.text()}));
  // A NUL would cut the index's query short, and no name has a control character that anyone typed.
  if (std::ranges::any_of(key, [](unsigned char c) { return c < ' ' || c == 0x7F; })) {
    sent.fail("has a control character");
  }
  Json found = Json::array();
  // No name is longer than a display name may be.
  if (key.empty() || key.size() > kMaxDisplayName) return Json{{"result", found}};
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
  if (std::ssize(found) < kMaxSearchResults && base::splitUtf8Letters(key).size() >= 3) {
    // The trigram indexes find the names that hold the key as one phrase, that is whole and in order: the
    // index of every name, for the players whose names it still tells, and that of the names written
    // since. Of those, the names found above and the caller's own are passed over: taking one result more
    // than a search gives from each is enough to fill it.
    std::string phrase = "\"";
    for (const char byte : key) {
      phrase += byte == '"' ? std::string("\"\"") : std::string(1, byte);
    }
    phrase += '"';
    add(call.db.query(
        "SELECT id FROM players WHERE rowid IN (SELECT rowid FROM (SELECT rowid FROM player_names WHERE "
        "player_names MATCH ?1 AND rowid NOT IN (SELECT player FROM renamed_players) LIMIT ?5) UNION ALL "
        "SELECT rowid FROM (SELECT rowid FROM recent_names WHERE recent_names MATCH ?1 LIMIT ?5)) "
        "AND instr(name_key, ?2) > 0 AND NOT (name_key >= ?2 AND name_key < ?3) AND id != ?4",
        {phrase, key, beyond, call.player, kMaxSearchResults + 1}));
  }
  return Json{{"result", found}};
}

JsonText getFavourites(Call& call) {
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

JsonText addFavourite(Call& call) {
  const Profile favourite = namedPlayer(call);
  if (favourite.id == call.player) call.params["PlayFabId"].fail("must name another player");
  call.db.change("INSERT OR IGNORE INTO favourites (player, friend) VALUES (?, ?)",
                 {call.player, favourite.id});
  return Json{{"isSuccess", true}};
}

JsonText removeFavourite(Call& call) {
  call.db.change("DELETE FROM favourites WHERE player = ? AND friend = ?",
                 {call.player, call.params["PlayFabId"].text()});
  return Json{{"isSuccess", true}};
}

}  // namespace

void addProfiles(Routes& routes) {
  routes.calls["/api/updateUserTitleDisplayName1"] = {updateDisplayName, "UpdateUserTitleDisplayName"};
  routes.calls["/api/getAccountInfo"] = {getAccountInfo, "GetAccountInfo"};
  routes.calls["/api/getUserAccountInfo"] = {accountInfo};
  routes.calls["/api/getUserCombinedInfo"] = {getUserCombinedInfo, "GetUserCombinedInfo"};
  routes.calls["/api/getPlayFabIDsFromFacebookIDs"] = {
      .handler = playerIdsOfSocialIds, .name = "GetPlayFabIDsFromFacebookIDs", .maxBody = kShortBody};
  routes.actions["storeFacebookInfo"] = storeSocialProfile;
  routes.actions["searchPlayer"] = searchPlayer;
  routes.actions["getFavFriend"] = getFavourites;
  routes.actions["addFavFriend"] = addFavourite;
  routes.actions["remFavFriend"] = removeFavourite;
}

}  // namespace quillori::server
