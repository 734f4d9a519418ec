#pragma once

// What each read costs among 200 players and among 200,000, each with a social identity, and what the dearest
// of them, sent back to back from many addresses, costs a normal player.
namespace quillori::test {

bool readsMeetTargets();

}  // namespace quillori::test
