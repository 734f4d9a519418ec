/*
 * Turns a PlayerRecord into JSON and back, driven by the single table in forEachField(). Writing
 * passes each field through a stored() overload, and reading passes it through the matching read()
 * overload, chosen by the field's type or by a small wrapper around it. Reading also removes each
 * field of the table from a copy of the input; what is left goes into `unknown`, and toJson()
 * starts from that text, so fields that the table does not name survive a load and a save.
 */
#include "app/PlayerRecord.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/Achievements.hpp"
#include "data/layout/BackgroundSelect.hpp"

namespace quillori {
namespace {

using base::Field;
using base::Json;

// The record's arrays are indexed by background and by achievement, so their sizes must follow the
// data tables.
static_assert(kBackgroundCount == data::BACKGROUNDSELECT::BG.size());
static_assert(kAchievementCount == data::achievements::kList.size());

// Names stand in the order of their enumerators, because the enum's value is used as the position
// here.
constexpr std::array<std::string_view, 2> kMatchEntries{"new", "resume"};
constexpr std::array<std::string_view, 3> kOpponentKinds{"random", "regular", "bot"};

/// A background's position, which is stored counted from 1.
template <class Index>
struct Background {
  // `Index` is `const int` when a record is written and `int` when it is read, following the
  // record's constness. The wrapper exists to select an overload: a bare int would be stored
  // without the shift by one.
  Index& index;
};

/// The all-powers mark, which is an empty list until it has been earned.
template <class Mark>
struct SpecialMark {
  Mark& mark;
};

/// The journal, whose text is kept as the list it holds, so that each of its fields is enciphered alone.
template <class Text>
struct Listed {
  Text& text;
};

/// Calls `visit(section, name, value)` for every stored field, so that reading and writing cannot disagree.
void forEachField(auto& p, auto visit) {
  // The section and name of each entry are the storage format: after a change to either, a value
  // saved earlier is no longer found and ends up in `unknown`. A new field type needs both a
  // stored() and a read() that accept it.
  auto& a = p.authentication;
  visit("authentication", "isLogin", a.isSignedIn);
  visit("authentication", "uid", a.userName);
  visit("authentication", "pid", a.password);
  visit("authentication", "deviceID", a.isDeviceGuest);
  visit("authentication", "SessionTicket", a.ticket);
  visit("authentication", "PlayFabId", a.playerId);
  visit("authentication", "DisplayName", a.displayName);
  visit("authentication", "FBId", a.socialId);
  visit("authentication", "FotoImage", a.picture);
  visit("authentication", "URLPic", a.pictureUrl);
  visit("authentication", "DateJoin", a.joinDate);
  visit("selection", "gMode", p.selection.gameMode);
  visit("selection", "appLanguage", p.selection.appLanguage);
  visit("selection", "language", p.selection.language);
  visit("selection", "gameStat", p.selection.matchEntry);
  visit("selection", "opponentFrom", p.selection.opponentFrom);
  visit("selection", "backgroundIdx", Background{p.selection.background});
  visit("social", "likeFB", p.social.likedPage);
  visit("social", "likeTwitter", p.social.followedOnMicroblog);
  visit("social", "twitter", p.social.sharedOnMicroblog);
  visit("social", "FBInvite", p.social.recommended);
  visit("Facebook", "AccessToken", p.socialIdentity.accessToken);
  visit("Facebook", "NameOnFB", p.socialIdentity.name);
  visit("Facebook", "email", p.socialIdentity.email);
  visit("Facebook", "alreadyCallLogin", p.socialIdentity.hasSignedIn);
  visit("GameNetwork", "playerID", p.gameNetwork.playerId);
  visit("GameNetwork", "alias", p.gameNetwork.alias);
  visit("server/region", "game", p.relay.region.game);
  visit("server/region", "chat", p.relay.region.chat);
  visit("setting", "isNotif", p.switches.notificationsOn);
  visit("setting", "isMusic", p.switches.musicOn);
  visit("setting", "isSFX", p.switches.soundEffectsOn);
  visit("setting", "isMusicPlayerSet", p.switches.wantsMusic);
  visit("setting", "isSFXPlayerSet", p.switches.wantsSoundEffects);
  visit("setting", "isMusicPause", p.switches.isMusicPaused);
  visit("cbVideoReward", "last", p.rewardedVideos.since);
  visit("cbVideoReward", "marked", p.rewardedVideos.seen);
  visit("", "coin", p.coins);
  visit("figuresOrder", "coin", p.figuresTaken.coins);
  visit("figuresOrder", "holdings", p.figuresTaken.holdings);
  visit("", "background", p.unlockedBackgrounds);
  visit("", "achievement", p.achievementMarks);
  visit("", "Achv_invite_friend", p.invitedFriends);
  visit("", "Achv_win_diff_language", p.winLanguages);
  visit("", "Achv_special_action", SpecialMark{p.allPowersMark});
  visit("", "Achv_score_point", p.matchScore);
  visit("", "Achv_word_point", p.lastWordValue);
  visit("", "Achv_word_consist_letter", p.lastWordLength);
  visit("", "Achv_steal_word", p.steals);
  visit("", "Achv_play_match", p.matchesPlayed);
  visit("", "Achv_win_match", p.matchesWon);
  visit("", "Achv_use_quil_card", p.wildCardsUsed);
  visit("", "Achv_watch_tutorial", p.tutorialsWatched);
  visit("", "RateUsShowLatest", p.matchesAtRatingAsk);
  visit("", "isAlreadyRateUs", p.hasRated);
  visit("", "RateUsState", p.ratingState);
  visit("", "isInfoPushNotif", p.hasAskedPushPermission);
  visit("", "isNeedShowHelp", p.needsHelp);
  visit("", "unnamedGuest", p.unnamedGuest);
  visit("", "signedOutRecords", p.signedOutRecords);
  visit("", "journal", Listed{p.journal});
  visit("", "toldMoves", p.toldMoves);
}

/// The object at a path such as "server/region", made where it is missing or is something else.
Json& sectionOf(Json& root, std::string_view path) {
  // A value of another kind in the place of a section is dropped for an empty object, so the
  // caller can index the result by name.
  if (!root.is_object()) root = Json::object();
  if (path.empty()) return root;
  const std::string_view first = path.substr(0, path.find('/'));
  // For "server/region" the first step takes "server" and goes on with "region"; the second takes
  // "region" and goes on with an empty path, which ends the recursion. The `min` matters in that
  // second step: position 7 in a text of 6 characters would make substr() throw.
  return sectionOf(root[std::string(first)], path.substr(std::min(first.size() + 1, path.size())));
}

// Takes the types that convert to JSON directly; the overloads below win for the types they name.
Json stored(const auto& value) {
  return value;
}
Json stored(rules::GameMode mode) {
  return codeOf(mode);
}
Json stored(rules::Language language) {
  return codeOf(language);
}
Json stored(MatchEntry entry) {
  return kMatchEntries.at(static_cast<std::size_t>(entry));
}
Json stored(OpponentFrom from) {
  return kOpponentKinds.at(static_cast<std::size_t>(from));
}
Json stored(Background<const int> background) {
  return background.index + 1;
}
Json stored(SpecialMark<const int> special) {
  return special.mark != 0 ? Json(special.mark) : Json::array();
}
Json stored(Listed<const std::string> listed) {
  if (listed.text.empty()) return Json::array();
  // Parsing without exceptions gives a discarded value for a malformed text, which is tested
  // below.
  Json list = Json::parse(listed.text, nullptr, false);
  // A text that holds no list is kept as it is, for the journal's reader to say what is wrong with it.
  return list.is_discarded() ? Json(listed.text) : list;
}
Json stored(const std::array<bool, kBackgroundCount>& unlocked) {
  // Goes through int so that the list holds 1 and 0 instead of true and false.
  return std::vector<int>(unlocked.begin(), unlocked.end());
}

template <class Enum>
void readName(const Field& field, const auto& names, Enum& value) {
  // A name that is not in the list leaves the value alone. "regular", for example, is found at
  // position 1 of kOpponentKinds and becomes OpponentFrom::Known.
  const auto found = std::ranges::find(names, field.text());
  if (found != names.end()) value = static_cast<Enum>(found - names.begin());
}

void read(const Field& field, bool& value) {
  value = field.flag();
}
void read(const Field& field, int& value) {
  value = field.integer();
}
// Serves the `std::int64_t` places in `figuresTaken` too, so it relies on `std::time_t` being that
// same type.
void read(const Field& field, std::time_t& value) {
  value = field.largeInteger();
}
void read(const Field& field, std::string& value) {
  value = field.text();
}
void read(const Field& field, rules::GameMode& value) {
  value = rules::gameModeOf(field.text()).value_or(value);
}
void read(const Field& field, rules::Language& value) {
  value = rules::languageOf(field.text()).value_or(value);
}
void read(const Field& field, MatchEntry& value) {
  readName(field, kMatchEntries, value);
}
void read(const Field& field, OpponentFrom& value) {
  readName(field, kOpponentKinds, value);
}
void read(const Field& field, SpecialMark<int> special) {
  // The empty list written for an unearned mark reads as 0.
  special.mark = field.json().is_array() ? 0 : field.integer();
}
void read(const Field& field, Background<int> background) {
  // Asks for 1 to 12, so the index ends up between 0 and 11: a stored 1 is background 0.
  background.index = field.integer({1, kBackgroundCount}) - 1;
}
void read(const Field& field, Listed<std::string> listed) {
  const Json& json = field.json();
  listed.text = json.is_array() && json.empty() ? "" : base::toText(json);
}
void read(const Field& field, std::vector<std::string>& texts) {
  // Entries are added after those that the defaults already hold.
  for (const Field& entry : field.list()) {
    if (entry.present()) texts.push_back(entry.text());
  }
}
template <class Entry, std::size_t Count>
void read(const Field& field, std::array<Entry, Count>& values) {
  const std::vector<Field> entries = field.list();
  // The lengths may differ. With 10 stored entries for 12 backgrounds, positions 10 and 11 keep
  // their defaults; entries beyond `Count` are ignored.
  for (std::size_t i = 0; i < std::min(Count, entries.size()); ++i) {
    if (entries[i].present()) read(entries[i], values[i]);
  }
}

/// An earlier version kept one account's record, under a key of its own.
void takeEarlierSignedOutRecord(Json& rest, PlayerRecord& record) {
  const auto earlier = rest.find("signedOutRecord");
  if (earlier == rest.end()) return;
  if (earlier->is_string() && !earlier->get<std::string>().empty()) {
    // The list runs from the first to leave to the last, so the older single record goes to the
    // front.
    record.signedOutRecords.insert(record.signedOutRecords.begin(), earlier->get<std::string>());
  }
  // Removed even when it was empty, or it would pass into `unknown` and be written out and taken
  // in again at each load.
  rest.erase(earlier);
}

}  // namespace

PlayerRecord newPlayerRecord(std::string_view country, std::time_t now) {
  PlayerRecord record;
  record.selection.appLanguage = rules::languageOf(country).value_or(rules::Language::English);
  record.selection.language = record.selection.appLanguage;
  // Left at 0, the hour in which videos are counted would have begun in 1970.
  record.rewardedVideos.since = now;
  return record;
}

Json toJson(const PlayerRecord& record) {
  // This parse does throw, so `unknown` must be empty or valid JSON text, as readPlayerRecord()
  // leaves it. The fields of the table are then written over it.
  Json root = record.unknown.empty() ? Json::object() : Json::parse(record.unknown);
  forEachField(record, [&root](std::string_view section, const char* name, const auto& value) {
    Json& object = sectionOf(root, section);
    object[name] = stored(value);
  });
  return root;
}

PlayerRecord readPlayerRecord(const Json& stored, PlayerRecord record) {
  Json rest = stored;
  forEachField(record, [&rest](std::string_view section, const char* name, auto&& value) {
    // Works on the copy, where a missing section is created empty; such sections stay behind in
    // `unknown`.
    Json& object = sectionOf(rest, section);
    try {
      read(Field(object)[name], value);
    } catch (const base::JsonError&) {
      // One missing or damaged field is no reason to lose the others.
    }
    // Done after a failed read as well, so a damaged value does not linger in `unknown`. From
    // {"coin": 5, "extra": 1} the coins go into the record and "extra" stays in the rest.
    object.erase(name);
  });
  takeEarlierSignedOutRecord(rest, record);
  record.unknown = base::toText(rest);
  return record;
}

std::string recordText(const PlayerRecord& record) {
  return base::toText(toJson(record));
}

std::optional<PlayerRecord> readRecordText(std::string_view text, const PlayerRecord& defaults) {
  const Json stored = Json::parse(text, nullptr, false);
  // A text that does not parse gives a discarded value, which is no object either, so this one
  // test turns away damaged texts along with lists and plain numbers.
  if (!stored.is_object()) return std::nullopt;
  return readPlayerRecord(stored, defaults);
}

}  // namespace quillori
