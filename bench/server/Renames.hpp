#pragma once

// A burst of new accounts and renames from many addresses, among 200 players and among 200,000, and what it
// costs a normal player and the writers themselves.
namespace quillori::test {

bool renamesMeetTargets();

}  // namespace quillori::test
