// A mode may include the match table and the rules, but the App only in quotes.
#include <app/App.hpp>

#include "match/Table.hpp"
#include "rules/Room.hpp"
