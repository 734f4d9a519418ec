#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillori::server {

/// `players.name_key`: the display name in lower case, for the searches by name. SQLite's lower() knows A to
/// Z only; the accented Latin-1 capitals are changed here, half of them in `name_half_lowered`, since SQLite
/// cannot read thirty nested calls.
inline std::string nameKeyColumns() {
  const auto lowered = [](std::string key, int from, int to) {
    for (int capital = from; capital <= to; ++capital) {
      if (capital == 0xD7) continue;  // the multiplication sign
      key = "replace(" + key + ", char(" + std::to_string(capital) + "), char(" +
            std::to_string(capital + 0x20) + "))";
    }
    return key;
  };
  return "ALTER TABLE players ADD COLUMN name_half_lowered TEXT GENERATED ALWAYS AS (" +
         lowered("lower(display_name)", 0xC0, 0xCF) + ") VIRTUAL; " +
         "ALTER TABLE players ADD COLUMN name_key TEXT GENERATED ALWAYS AS (" +
         lowered("name_half_lowered", 0xD0, 0xDE) + ") VIRTUAL";
}

/// The searches by name: the whole key, in byte order, and every three characters of it, wherever they are.
inline constexpr const char* kNameSearch = R"sql(
CREATE INDEX IF NOT EXISTS players_by_name ON players (name_key);
CREATE VIRTUAL TABLE IF NOT EXISTS player_names
  USING fts5(name_key, content = 'players', content_rowid = 'rowid', tokenize = 'trigram case_sensitive 1');
CREATE TRIGGER IF NOT EXISTS player_names_insert AFTER INSERT ON players BEGIN
  INSERT INTO player_names (rowid, name_key) VALUES (new.rowid, new.name_key);
END;
CREATE TRIGGER IF NOT EXISTS player_names_update AFTER UPDATE OF display_name ON players BEGIN
  INSERT INTO player_names (player_names, rowid, name_key) VALUES ('delete', old.rowid, old.name_key);
  INSERT INTO player_names (rowid, name_key) VALUES (new.rowid, new.name_key);
END;
CREATE TRIGGER IF NOT EXISTS player_names_delete AFTER DELETE ON players BEGIN
  INSERT INTO player_names (player_names, rowid, name_key) VALUES ('delete', old.rowid, old.name_key);
END;
)sql";

/// How the name index is kept merged: not by each write, which would now and then merge hundreds of pages
/// while others wait, but a few pages at a time between requests (`Database::mergeNames`), where any two
/// pieces of about one size are merged. A write still merges sixteen pieces of one size when they pile
/// up, as they would if names came faster than they are merged.
inline constexpr const char* kNameMerging = R"sql(
INSERT INTO player_names (player_names, rank) VALUES ('automerge', 0);
INSERT INTO player_names (player_names, rank) VALUES ('usermerge', 2);
)sql";

/// The names written since the index above was last brought up to date, in a small index of their own
/// that the searches read beside it, so that a burst of writes merges only pieces of its own size and never
/// rewrites the index of every name. `renamed_players` holds each player whose name `player_names` no longer
/// tells: by rowid, with the key that index holds for them (NULL for none), and `recent_names` holds the
/// current name of each of those who are still there. The searches pass over what `player_names` finds of
/// them. The server folds them into `player_names` only once no request has come for a while, or once they
/// come to `Database::kMostRenamed` (`Database::foldNames`).
inline constexpr const char* kRecentNames = R"sql(
-- The current names of the players in `renamed_players` who are still there.
CREATE VIRTUAL TABLE recent_names
  USING fts5(name_key, content = 'players', content_rowid = 'rowid', tokenize = 'trigram case_sensitive 1');
INSERT INTO recent_names (recent_names, rank) VALUES ('automerge', 0);
INSERT INTO recent_names (recent_names, rank) VALUES ('usermerge', 2);
-- The players, by rowid, whose names `player_names` no longer tells, with the key it holds for them.
CREATE TABLE renamed_players (
  player       INTEGER PRIMARY KEY,
  indexed_key  TEXT
);
DROP TRIGGER player_names_insert;
DROP TRIGGER player_names_update;
DROP TRIGGER player_names_delete;
CREATE TRIGGER recent_names_insert AFTER INSERT ON players BEGIN
  INSERT OR IGNORE INTO renamed_players (player, indexed_key) VALUES (new.rowid, NULL);
  INSERT INTO recent_names (rowid, name_key) VALUES (new.rowid, new.name_key);
END;
CREATE TRIGGER recent_names_update AFTER UPDATE OF display_name ON players BEGIN
  INSERT INTO recent_names (recent_names, rowid, name_key)
    SELECT 'delete', old.rowid, old.name_key WHERE EXISTS (SELECT 1 FROM renamed_players WHERE player = old.rowid);
  INSERT OR IGNORE INTO renamed_players (player, indexed_key) VALUES (old.rowid, old.name_key);
  INSERT INTO recent_names (rowid, name_key) VALUES (new.rowid, new.name_key);
END;
CREATE TRIGGER recent_names_delete AFTER DELETE ON players BEGIN
  INSERT INTO recent_names (recent_names, rowid, name_key)
    SELECT 'delete', old.rowid, old.name_key WHERE EXISTS (SELECT 1 FROM renamed_players WHERE player = old.rowid);
  INSERT OR IGNORE INTO renamed_players (player, indexed_key) VALUES (old.rowid, old.name_key);
END;
)sql";

/// The ranks of the leaderboards, counted without reading the players ahead: a player's rank on a board is
/// how many have a higher value, and then how many of those with the same value have a lower rowid (older
/// accounts first). `rank_values` counts the players of each value, and of each block of 256 values, 256 of
/// those blocks and so on (`shift` tells how many low bits the block leaves out); the top level,
/// `kRankValueShifts.back()`, holds every value beyond. `rank_ties` counts the same way, within one value,
/// the players of each block of rowids, from blocks of 256 upwards. So a rank sums at most 255 counts a
/// level, whatever the population, and the triggers keep them as players come, go and change their values.
inline constexpr int kRankBlockBits = 8;
inline constexpr std::array kRankValueShifts = {0, 8, 16, 24};
inline constexpr std::array kRankTieShifts = {8, 16, 24};
/// The columns of `players` that have a leaderboard.
inline constexpr std::array<std::string_view, 2> kRankedColumns = {"best_score", "total_wins"};

inline std::string rankSchema() {
  std::string sql = R"sql(
CREATE TABLE rank_values (
  board    TEXT NOT NULL,
  shift    INTEGER NOT NULL,
  prefix   INTEGER NOT NULL,
  players  INTEGER NOT NULL,
  PRIMARY KEY (board, shift, prefix)
) WITHOUT ROWID;
CREATE TABLE rank_ties (
  board    TEXT NOT NULL,
  value    INTEGER NOT NULL,
  shift    INTEGER NOT NULL,
  prefix   INTEGER NOT NULL,
  players  INTEGER NOT NULL,
  PRIMARY KEY (board, value, shift, prefix)
) WITHOUT ROWID;
)sql";
  // The statements that count one player of `row` (new or old) on a board in or out.
  const auto counting = [](std::string_view board, std::string_view row, std::string_view players) {
    const std::string value = std::string(row) + "." + std::string(board);
    const std::string rowid = std::string(row) + ".rowid";
    std::string statements;
    for (const int shift : kRankValueShifts) {
      statements += "INSERT INTO rank_values VALUES ('" + std::string(board) + "', " + std::to_string(shift) +
                    ", " + value + " >> " + std::to_string(shift) + ", " + std::string(players) +
                    ") ON CONFLICT DO UPDATE SET players = players + excluded.players;\n";
    }
    for (const int shift : kRankTieShifts) {
      statements += "INSERT INTO rank_ties VALUES ('" + std::string(board) + "', " + value + ", " +
                    std::to_string(shift) + ", " + rowid + " >> " + std::to_string(shift) + ", " +
                    std::string(players) +
                    ") ON CONFLICT DO UPDATE SET players = players + excluded.players;\n";
    }
    // A tie block that is left empty goes, or they would pile up as players change their values.
    if (players.starts_with('-')) {
      for (const int shift : kRankTieShifts) {
        statements += "DELETE FROM rank_ties WHERE board = '" + std::string(board) +
                      "' AND value = " + value + " AND shift = " + std::to_string(shift) +
                      " AND prefix = " + rowid + " >> " + std::to_string(shift) + " AND players = 0;\n";
      }
    }
    return statements;
  };
  for (const std::string_view board : kRankedColumns) {
    const std::string name(board);
    sql += "CREATE TRIGGER rank_" + name + "_insert AFTER INSERT ON players BEGIN\n" +
           counting(board, "new", "1") + "END;\n";
    sql += "CREATE TRIGGER rank_" + name + "_delete AFTER DELETE ON players BEGIN\n" +
           counting(board, "old", "-1") + "END;\n";
    sql += "CREATE TRIGGER rank_" + name + "_update AFTER UPDATE OF " + name + " ON players WHEN old." +
           name + " IS NOT new." + name + " BEGIN\n" + counting(board, "old", "-1") +
           counting(board, "new", "1") + "END;\n";
    // The players that are already there.
    for (const int shift : kRankValueShifts) {
      sql += "INSERT INTO rank_values SELECT '" + name + "', " + std::to_string(shift) + ", " + name +
             " >> " + std::to_string(shift) + " AS block, count(*) FROM players GROUP BY block;\n";
    }
    for (const int shift : kRankTieShifts) {
      sql += "INSERT INTO rank_ties SELECT '" + name + "', " + name + ", " + std::to_string(shift) +
             ", rowid >> " + std::to_string(shift) + " AS block, count(*) FROM players GROUP BY " + name +
             ", block;\n";
    }
  }
  return sql;
}

/// One step of the schema: the statements that take a database from the form of the step before to its own.
struct Step {
  std::string statements;
  /// For a database from before the numbering only: a count that is above 0 when it already has this step.
  std::string takenIf;
};

inline std::string hasTable(std::string_view table) {
  return "SELECT count(*) FROM sqlite_schema WHERE name = '" + std::string(table) + "'";
}

inline std::string hasColumn(std::string_view table, std::string_view column) {
  return "SELECT count(*) FROM pragma_table_xinfo('" + std::string(table) + "') WHERE name = '" +
         std::string(column) + "'";
}

/// The versions before the numbering took the first steps without counting them: they left `user_version` 0,
/// with whichever of those steps they knew. Each of these steps either has a mark (`takenIf`) or may be taken
/// twice.
inline constexpr int kStepsBeforeNumbering = 19;

/// Every table of the server, as the steps that made it what it is. Times are seconds since 1970 unless a
/// comment says otherwise.
///
/// A database keeps in `PRAGMA user_version` how many of these steps it has taken. On opening, it takes the
/// rest, in order, all in one transaction with the new count: a failure leaves the database as it was. A new
/// database takes them all; a database with a count beyond the last step was made by a newer version, and is
/// not opened.
///
/// To change the tables, add a step at the end (a step's number is its place, which the comment before it
/// says), and never change one that has been released, since databases have taken it. A step is plain SQL
/// (CREATE TABLE, ALTER TABLE, an UPDATE that fills a new column from the old ones), with no IF NOT EXISTS
/// and no mark: it only ever runs on a database that has taken every step before it. Each table and column
/// that it makes gets its comment here, beside its statement. Then give the cases of
/// tests/server/DatabaseUpgradeTest.cpp the step's old database: rows as the step before keeps them, and what
/// they read as once the step is taken.
inline const std::vector<Step>& schemaSteps() {
  static const std::vector<Step> steps = {
      // 1: the first tables.
      {R"sql(
-- The accounts, and what each has bought, played and won.
CREATE TABLE players (
  id                    TEXT PRIMARY KEY,
  display_name          TEXT NOT NULL DEFAULT '',
  created               INTEGER NOT NULL DEFAULT 0,  -- in milliseconds
  last_sign_in          INTEGER NOT NULL DEFAULT 0,
  device_digest         TEXT UNIQUE,
  username              TEXT UNIQUE COLLATE NOCASE,
  email                 TEXT UNIQUE COLLATE NOCASE,
  password_digest       TEXT,
  social_id             TEXT UNIQUE REFERENCES social_users,
  push_enabled          INTEGER NOT NULL DEFAULT 0,

  coins                 INTEGER NOT NULL DEFAULT 0 CHECK (coins >= 0),
  premium               INTEGER NOT NULL DEFAULT 0,
  ad_free               INTEGER NOT NULL DEFAULT 0,
  backgrounds           INTEGER NOT NULL DEFAULT 0,
  hundred_games         INTEGER NOT NULL DEFAULT 0,
  doubler               INTEGER NOT NULL DEFAULT 0,

  total_games           INTEGER NOT NULL DEFAULT 0,
  total_wins            INTEGER NOT NULL DEFAULT 0,
  best_score            INTEGER NOT NULL DEFAULT 0,
  highest_word          TEXT NOT NULL DEFAULT '',
  highest_word_score    INTEGER NOT NULL DEFAULT 0,
  longest_word          TEXT NOT NULL DEFAULT '',
  longest_word_score    INTEGER NOT NULL DEFAULT 0,
  achievement_counters  TEXT
);
CREATE INDEX players_by_score ON players (best_score DESC);
CREATE INDEX players_by_wins ON players (total_wins DESC);

-- The session tickets, by their digests.
CREATE TABLE tickets (
  digest   TEXT PRIMARY KEY,
  player   TEXT NOT NULL REFERENCES players,
  expires  INTEGER NOT NULL
) WITHOUT ROWID;

-- An account's recovery code, which the next one replaced; step 7 keeps one for each mailing.
CREATE TABLE recovery_codes (
  player      TEXT PRIMARY KEY REFERENCES players,
  digest      TEXT NOT NULL,
  expires     INTEGER NOT NULL,
  tries_left  INTEGER NOT NULL
) WITHOUT ROWID;

-- The answers to requests that changed something, by a digest of the request; step 2 keys them anew.
CREATE TABLE answers (
  request_digest  TEXT PRIMARY KEY,
  expires         INTEGER NOT NULL,
  data            TEXT NOT NULL
);

-- `stage` is 'unannounced' (the invited player cannot see it yet), 'open', 'completed' (neither player has seen
-- the result yet), 'seen by creator' or 'seen by invited' (the other has yet to), 'over', or 'withdrawn' (over
-- before the invited player heard of it). `record` is the room as JSON.
CREATE TABLE rooms (
  id         TEXT PRIMARY KEY,
  creator    TEXT NOT NULL REFERENCES players,
  invited    TEXT NOT NULL REFERENCES players,
  stage      TEXT NOT NULL,
  last_move  INTEGER NOT NULL,
  record     TEXT NOT NULL
);
CREATE INDEX rooms_by_creator ON rooms (creator);
CREATE INDEX rooms_by_invited ON rooms (invited);

-- The chat messages of a room, each for the player who receives it, and whether that player has fetched it.
CREATE TABLE chats (
  room      TEXT NOT NULL REFERENCES rooms,
  time      INTEGER NOT NULL,
  receiver  TEXT NOT NULL REFERENCES players,
  text      TEXT NOT NULL,
  fetched   INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (room, time)
) WITHOUT ROWID;

-- What a player got for a match, online or against the computer. The latest has the highest rowid.
CREATE TABLE match_rewards (
  player      TEXT NOT NULL REFERENCES players,
  room        TEXT NOT NULL,
  coins       INTEGER NOT NULL,
  best_score  INTEGER NOT NULL,  -- -1 unless the match set one
  PRIMARY KEY (player, room)
);

-- Rewards that are paid once: for an account, or for the match named in `room`.
CREATE TABLE claimed_rewards (
  player  TEXT NOT NULL REFERENCES players,
  reward  TEXT NOT NULL,
  room    TEXT NOT NULL,
  PRIMARY KEY (player, reward, room)
) WITHOUT ROWID;

-- A 'charge' or 'swap' that is paid for and not yet played.
CREATE TABLE boosts (
  player  TEXT NOT NULL REFERENCES players,
  boost   TEXT NOT NULL,
  PRIMARY KEY (player, boost)
) WITHOUT ROWID;

-- The store's purchases that have been paid out, so that none is paid twice.
CREATE TABLE purchases (
  player          TEXT NOT NULL REFERENCES players,
  transaction_id  TEXT NOT NULL,
  product         TEXT NOT NULL,
  PRIMARY KEY (player, transaction_id)
) WITHOUT ROWID;

-- The players that a player has marked as favourites.
CREATE TABLE favourites (
  player  TEXT NOT NULL REFERENCES players,
  friend  TEXT NOT NULL REFERENCES players,
  PRIMARY KEY (player, friend)
) WITHOUT ROWID;

-- A player's achievement values, by key.
CREATE TABLE achievements (
  player  TEXT NOT NULL REFERENCES players,
  key     TEXT NOT NULL,
  value   INTEGER NOT NULL,
  PRIMARY KEY (player, key)
) WITHOUT ROWID;

-- The identities of the social network, by which players sign in and find their friends.
CREATE TABLE social_users (
  id               TEXT PRIMARY KEY,
  name             TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_digest  TEXT NOT NULL DEFAULT ''
) WITHOUT ROWID;

-- The social network's access tokens, by their digests.
CREATE TABLE social_tokens (
  digest   TEXT PRIMARY KEY,
  user     TEXT NOT NULL REFERENCES social_users,
  expires  INTEGER NOT NULL
) WITHOUT ROWID;

-- The social network's invitations, one from each sender to each receiver.
CREATE TABLE social_requests (
  receiver  TEXT NOT NULL REFERENCES social_users,
  sender    TEXT NOT NULL REFERENCES social_users,
  message   TEXT NOT NULL,
  PRIMARY KEY (receiver, sender)
) WITHOUT ROWID;
)sql",
       hasTable("players")},
      // 2: the answers of before were kept under another key, and serve no re-send any more.
      {R"sql(
DROP TABLE answers;
-- The answers to requests that changed something, for their re-sends. `key_digest` is the digest of the
-- Idempotency-Key, and `fingerprint` that of the request's path, action, sender and body.
CREATE TABLE answers (
  key_digest   TEXT PRIMARY KEY,
  fingerprint  TEXT NOT NULL,
  expires      INTEGER NOT NULL,
  data         TEXT NOT NULL
);
)sql",
       hasColumn("answers", "fingerprint")},
      // 3.
      {R"sql(
-- Wrong guesses at a recovery code, each counted for a day (step 8 counts them for each address).
CREATE TABLE recovery_failures (
  player   TEXT NOT NULL REFERENCES players,
  expires  INTEGER NOT NULL
);
CREATE INDEX recovery_failures_by_player ON recovery_failures (player, expires);
)sql",
       hasTable("recovery_failures")},
      // 4: the searches by name, and the names that are already there in their index.
      {nameKeyColumns() + ";\n" + kNameSearch +
           "INSERT INTO player_names (player_names) VALUES ('rebuild');\n",
       hasColumn("players", "name_key")},
      // 5.
      {R"sql(
-- One row: a random name of this database, by which a game tells whether the services at an address keep
-- the database that it would keep itself.
CREATE TABLE IF NOT EXISTS identity (
  id  TEXT NOT NULL
);
INSERT INTO identity (id) SELECT lower(hex(randomblob(16))) WHERE NOT EXISTS (SELECT 1 FROM identity);
)sql",
       {}},
      // 6: the boosts of before belong to no match, and so serve any.
      {R"sql(
-- The match that a boost was bought in: an online match's id, 'against the computer', or '' when that was
-- not known.
ALTER TABLE boosts ADD COLUMN room TEXT NOT NULL DEFAULT '';
)sql",
       hasColumn("boosts", "room")},
      // 7: an account kept one code, which the next one replaced; those waiting are forgotten.
      {R"sql(
DROP TABLE recovery_codes;
-- The recovery codes mailed for an account. Each is good until it or another of the account's is used, or it
-- expires. `digest` is an HMAC of the account and the code under the key kept beside the database.
CREATE TABLE recovery_codes (
  player   TEXT NOT NULL REFERENCES players,
  digest   TEXT NOT NULL,
  mailed   INTEGER NOT NULL,
  expires  INTEGER NOT NULL
);
CREATE INDEX recovery_codes_by_player ON recovery_codes (player, expires);
)sql",
       hasColumn("recovery_codes", "mailed")},
      // 8: the failures counted for the account alone are forgotten: they were counted whoever sent them.
      {R"sql(
DROP TABLE recovery_failures;
-- Wrong guesses at a mailed recovery code, each counted for a day against the address it came from.
CREATE TABLE recovery_failures (
  player   TEXT NOT NULL REFERENCES players,
  address  TEXT NOT NULL,
  expires  INTEGER NOT NULL
);
CREATE INDEX recovery_failures_by_address ON recovery_failures (player, address, expires);
)sql",
       hasColumn("recovery_failures", "address")},
      // 9.
      {R"sql(
-- The players from whom random opponents are drawn, each in a place numbered from 0 without a gap, so that a
-- draw is one look-up of a random place. `address` is where they last signed in from.
CREATE TABLE IF NOT EXISTS random_pool (
  player   TEXT PRIMARY KEY REFERENCES players,
  place    INTEGER NOT NULL UNIQUE,
  address  TEXT NOT NULL,
  joined   INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS random_pool_by_address ON random_pool (address, joined);

-- The open matches that a random draw made: the player drawn, whether they have moved in it, and on whose
-- move it has waited since when. A match is forgotten when it ends (`ended` 1 kept, until step 19, one that
-- ended while it waited on a drawn player who had never moved in it, with `since` the time it ended).
CREATE TABLE IF NOT EXISTS random_rooms (
  room        TEXT PRIMARY KEY REFERENCES rooms,
  drawn       TEXT NOT NULL REFERENCES players,
  answered    INTEGER NOT NULL,
  waiting_on  TEXT NOT NULL REFERENCES players,
  since       INTEGER NOT NULL,
  ended       INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS random_rooms_by_drawn ON random_rooms (drawn, answered);
CREATE INDEX IF NOT EXISTS random_rooms_by_waiting ON random_rooms (waiting_on, since);
)sql",
       {}},
      // 10.
      {R"sql(
-- `has_account` is 1 while a player has linked the identity, which the triggers below keep.
ALTER TABLE social_users ADD COLUMN has_account INTEGER NOT NULL DEFAULT 0;
UPDATE social_users SET has_account = 1 WHERE id IN (SELECT social_id FROM players);
-- The `friends` edge: those who play, by name.
CREATE INDEX social_users_with_accounts ON social_users (name) WHERE has_account;
CREATE TRIGGER social_account_insert AFTER INSERT ON players WHEN new.social_id IS NOT NULL BEGIN
  UPDATE social_users SET has_account = 1 WHERE id = new.social_id;
END;
CREATE TRIGGER social_account_update AFTER UPDATE OF social_id ON players
WHEN old.social_id IS NOT new.social_id BEGIN
  UPDATE social_users SET has_account = 0 WHERE id = old.social_id;
  UPDATE social_users SET has_account = 1 WHERE id = new.social_id;
END;
CREATE TRIGGER social_account_delete AFTER DELETE ON players WHEN old.social_id IS NOT NULL BEGIN
  UPDATE social_users SET has_account = 0 WHERE id = old.social_id;
END;
)sql",
       hasColumn("social_users", "has_account")},
      // 11.
      {R"sql(
-- `sender_name` is the sender's name, which never changes, so that a receiver's requests come by name.
ALTER TABLE social_requests ADD COLUMN sender_name TEXT NOT NULL DEFAULT '' COLLATE NOCASE;
UPDATE social_requests SET sender_name = (SELECT name FROM social_users WHERE id = sender);
CREATE INDEX social_requests_by_name ON social_requests (receiver, sender_name);
)sql",
       hasColumn("social_requests", "sender_name")},
      // 12.
      {R"sql(
-- What the lobby shows of a room, as JSON, with each player's `lastPuff` the time from which its hours are
-- counted. Left NULL, as in the rooms of before, the start makes it from the room's record.
ALTER TABLE rooms ADD COLUMN listing TEXT;
-- A player's rooms by stage, newest last.
DROP INDEX IF EXISTS rooms_by_creator;
DROP INDEX IF EXISTS rooms_by_invited;
CREATE INDEX rooms_of_creator ON rooms (creator, stage, last_move);
CREATE INDEX rooms_of_invited ON rooms (invited, stage, last_move);
-- The rooms whose listings the start is yet to make.
CREATE INDEX rooms_without_listing ON rooms (id) WHERE listing IS NULL;
)sql",
       hasColumn("rooms", "listing")},
      // 13: the ranks of the players who are already there are counted.
      {rankSchema(), hasTable("rank_values")},
      // 14.
      {R"sql(
-- Each device that has registered for notifications, by the token that it made up: whose it is, whether it
-- takes them, and the code of the language that it reads. The latest registration has the highest rowid;
-- an account keeps its latest few.
CREATE TABLE IF NOT EXISTS push_devices (
  token     TEXT NOT NULL UNIQUE,
  player    TEXT NOT NULL REFERENCES players,
  enabled   INTEGER NOT NULL,
  language  TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS push_devices_by_player ON push_devices (player);
)sql",
       {}},
      // 15.
      {R"sql(
-- A record written by another hand leaves its listing out of date, so it goes, and the lobby lists the room from
-- its record. (The server writes both at once; when the listing stays the same, this costs the same.)
CREATE TRIGGER IF NOT EXISTS rooms_listing_outdated AFTER UPDATE OF record ON rooms
WHEN new.record IS NOT old.record AND new.listing IS old.listing BEGIN
  UPDATE rooms SET listing = NULL WHERE rowid = new.rowid;
END;
)sql",
       {}},
      // 16: the matches drawn before count for no address.
      {R"sql(
-- The address that the drawn player was drawn from.
ALTER TABLE random_rooms ADD COLUMN address TEXT NOT NULL DEFAULT '';
CREATE INDEX random_rooms_by_address ON random_rooms (address, answered);
)sql",
       hasColumn("random_rooms", "address")},
      // 17: the requests of before all count as sent first, in no order among them.
      {R"sql(
-- `sent` numbers a sender's invitations, the latest highest; a request sent again takes the new number.
ALTER TABLE social_requests ADD COLUMN sent INTEGER NOT NULL DEFAULT 0;
DROP INDEX IF EXISTS social_requests_by_sender;
CREATE INDEX social_requests_by_sending ON social_requests (sender, sent);
)sql",
       hasColumn("social_requests", "sent")},
      // 18.
      {kNameMerging, {}},
      // 19: the matches kept once they had ended, which held their drawn players out of the pool for a week
      // whoever ended them, are forgotten.
      {R"sql(
DELETE FROM random_rooms WHERE ended = 1;
ALTER TABLE random_rooms DROP COLUMN ended;
)sql",
       "SELECT (" + hasColumn("random_rooms", "ended") + ") = 0"},
      // 20: a player held one of each boost, for whichever match bought it last, and now holds one of each
      // for a match; those held count as bought before any other.
      {R"sql(
-- `bought` orders the boosts of matches that ended before they were played: the oldest is handed on first.
CREATE TABLE held_boosts (
  player  TEXT NOT NULL REFERENCES players,
  boost   TEXT NOT NULL,
  room    TEXT NOT NULL,
  bought  INTEGER NOT NULL,
  PRIMARY KEY (player, boost, room)
) WITHOUT ROWID;
INSERT INTO held_boosts SELECT player, boost, room, 0 FROM boosts;
DROP TABLE boosts;
ALTER TABLE held_boosts RENAME TO boosts;
)sql",
       {}},
      // 21: the answers kept before are each kept for its hour.
      {R"sql(
-- `owner` is the player, or 'address ...' for a call without a ticket, of an answer to what a device may owe
-- and send again days later, which is kept for days; empty for an answer kept an hour.
ALTER TABLE answers ADD COLUMN owner TEXT NOT NULL DEFAULT '';
CREATE INDEX answers_kept_long ON answers (owner, expires) WHERE owner != '';
)sql",
       {}},
      // 22: the names written since are kept apart from the index of every name until folded into it.
      {kRecentNames, {}},
      // 23: the uses of powers answered before are kept as before, for their days.
      {R"sql(
-- The room of an answer to a power's use, which is kept for as long as that room is open, whatever its age
-- and however many of its owner's answers came since, and an hour after the room ends; empty for any other.
ALTER TABLE answers ADD COLUMN room TEXT NOT NULL DEFAULT '';
CREATE INDEX answers_of_rooms ON answers (owner, room) WHERE room != '';
)sql",
       {}},
      // 24: the figures that the services answer carry their place in the order of the player's changes.
      {R"sql(
-- Grows with every change of the player's coins or holdings, in the change's own transaction. It is answered
-- beside them, so that a device takes no figure older than one it has taken.
ALTER TABLE players ADD COLUMN figures_order INTEGER NOT NULL DEFAULT 0;
CREATE TRIGGER figures_order_update
AFTER UPDATE OF coins, premium, ad_free, backgrounds, hundred_games, doubler ON players BEGIN
  UPDATE players SET figures_order = figures_order + 1 WHERE rowid = new.rowid;
END;
)sql",
       {}},
      // 25: the order of figures goes on across a start of the services on an earlier copy of the database.
      {R"sql(
-- One row: where this run of the services begins the order of figures. As they start, it is set beyond every
-- place answered before (the time of the start in microseconds, and at least one beyond the last run's), and
-- no figure is answered, nor any change counted, below it. So a database put back from an earlier copy,
-- whose players' counts went back with it, still answers its figures later than those of the runs that it
-- forgot, and a device that took those takes these.
CREATE TABLE figures_run (
  base INTEGER NOT NULL
);
INSERT INTO figures_run (base) VALUES (0);
DROP TRIGGER figures_order_update;
CREATE TRIGGER figures_order_update
AFTER UPDATE OF coins, premium, ad_free, backgrounds, hundred_games, doubler ON players BEGIN
  UPDATE players SET figures_order = max(figures_order, (SELECT base FROM figures_run)) + 1
  WHERE rowid = new.rowid;
END;
)sql",
       {}},
      // 26: a chat message is stored once for its mark, however late a re-send of it comes.
      {R"sql(
-- The writer's phone's mark of the message, empty for one sent without; its re-sends under the mark are
-- answered with the message stored.
ALTER TABLE chats ADD COLUMN mark TEXT NOT NULL DEFAULT '';
CREATE INDEX chats_by_mark ON chats (room, mark) WHERE mark != '';
)sql",
       {}},
  };
  return steps;
}

}  // namespace quillori::server
