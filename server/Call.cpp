/*
 * Sets up the state that calls share, opens dictionaries on demand, and hands a call its slow
 * results or ends it until they are there.
 */
#include "server/Call.hpp"

#include "server/Secrets.hpp"
#include "server/economy/Wallet.hpp"
#include "server/matches/Rooms.hpp"

namespace quillori::server {

// `options` is declared first and so is filled before databaseFile() and the other initializers
// read it; `chosen` is moved from by then.
State::State(Options chosen)
    : options(std::move(chosen)),
      db(databaseFile(), options.onNewStatement),
      recoveryKey(keyIn(options.dataDirectory / "recovery.key")),
      chance(options.seed) {
  fillMissingListings(db);
  beginFiguresRun(db, options.clock());
}

const rules::Dictionary& State::dictionary(rules::Language language) {
  const auto file = rules::builtDictionaryPath(options.resourceDirectory, language);
  // Constructs a dictionary only for a language not yet in the map, whose references stay valid as
  // others are added.
  return dictionaries_.try_emplace(language, file, options.settings.dictionaryKey).first->second;
}

const std::string& Call::slowly(const std::string& key, const std::string& account,
                                std::function<std::string()> work) const {
  // Null or without this key, the call ends below. A repeated call must ask with the same key, or
  // it is postponed again.
  if (slowResults) {
    if (const auto done = slowResults->find(key); done != slowResults->end()) return done->second;
  }
  throw Postponed{key, std::move(work), account};
}

}  // namespace quillori::server
