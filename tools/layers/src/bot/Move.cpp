// A mode builds on the match table, but includes it with quotes.
#include <app/App.hpp>

#include "match/Table.hpp"
#include "rules/Room.hpp"
