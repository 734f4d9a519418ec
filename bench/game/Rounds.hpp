#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "rules/Level.hpp"
#include "support/Journey.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::bench {

/// What the game holds while it stands in the lobby.
struct Census {
  int displayObjects = 0;
  int timers = 0;
  int textures = 0;
  std::size_t textureBytes = 0;
  /// Of the whole process, which also holds the services, once the allocator has given back the freed memory
  /// that the engine has it keep: what the game and the services hold.
  std::size_t residentBytes = 0;
  /// Resident just before, with that freed memory still kept.
  std::size_t keptBytes = 0;
  std::size_t heapBytes = 0;
};

/// A player of the social network, with a match against Bo in which she is to move, who goes round the game
/// by touches against the real services, on the virtual clock, with every step drawn.
class Rounds : public test::Journey {
 public:
  Rounds();
  void TestBody() override {}

  /// From the lobby to the lobby, against the computer.
  void playMatch(rules::Level level);
  /// Opens each screen that the lobby leads to, and comes back.
  void visitEveryScreen();
  /// In the lobby, once it has settled.
  Census census();

  int matches() const { return matches_; }
  /// The longest that a single handler has held the thread since the last call.
  std::chrono::steady_clock::duration takeLongestHandler();
  std::vector<std::string> takeErrors();

 private:
  /// Anna, in the lobby.
  test::Phone& member();
  /// From the account menu, with the social network.
  void signIn();
  void arrive(GameState state);
  /// Taps the thing once it has been within reach for a while, and waits.
  void tapOnceSettled(std::string_view id);
  /// Closes what is in the way. False once the match is over.
  bool awaitTurn();
  void backToLobby();

  test::Phone& phone_;
  test::TablePlayer player_;
  int matches_ = 0;
};

}  // namespace quillori::bench
