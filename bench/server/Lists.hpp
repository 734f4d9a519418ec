#pragma once

#include <filesystem>

#include "server/support/Client.hpp"

// What the calls that take a list cost at their longest, and with a body full of a list longer than they
// take, beside the lists that the game sends.
namespace quillori::test {

/// Players "N0" onwards, each with the social identity "S0" onwards, written to the database directly.
void addSocialPlayers(const std::filesystem::path& database, int players);

/// The store's products: the game's list of them, the longest list answered (every id of both catalogues),
/// and a body of some 250 KB naming one of them over and over.
Message gamesProducts();
Message allProducts();
Message repeatedProduct();
/// A lookup by social ids of players that there are: of one, as the game makes it, of the most that a lookup
/// may name, or of as many as a body of some 250 KB holds.
Message lookupOfOne();
Message lookupOfMost();
Message lookupFillingABody();

bool listsMeetTargets();

}  // namespace quillori::test
