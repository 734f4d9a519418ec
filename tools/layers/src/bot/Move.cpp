// A mode builds on the match table: allowed.
#include "match/Table.hpp"
#include "rules/Room.hpp"
